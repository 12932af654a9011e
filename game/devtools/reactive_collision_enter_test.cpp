#include "game/devtools/reactive_collision_enter_test.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/rx/contact_observers.h"

ENGINE_REGISTER_COMPONENT(ReactiveCollisionEnterTest, engine::Component)

void ReactiveCollisionEnterTest::Reflect(engine::TypeBuilder<ReactiveCollisionEnterTest>& t) {
    t.Field("bulletRigidbody", &ReactiveCollisionEnterTest::bulletRigidbody)
        .Field("cubeRigidbody", &ReactiveCollisionEnterTest::cubeRigidbody)
        .Field("speedX", &ReactiveCollisionEnterTest::speedX);
}

void ReactiveCollisionEnterTest::Start() {
    // Without the body to watch there is nothing to log.
    if (!cubeRigidbody)
        return;
    // Always a new observer, even where the object has one: each script watches on its own.
    auto* observer = cubeRigidbody->GetGameObject()->AddComponent<engine::CollisionObserver>();
    // The subscription lasts as long as the observer.
    observer->CollisionEnters().Subscribe(
        [](const engine::Collision& collision) {
            if (collision.transform)
                engine::Debug::Log(collision.transform->GetObjectName());
        },
        [] { engine::Debug::Log("destroy"); });
}

void ReactiveCollisionEnterTest::FixedUpdate() {
    if (!bulletRigidbody)
        return;
    bulletRigidbody->SetVelocity(engine::Vec3(speedX * engine::Time::FixedDeltaTime(), 0.0f, 0.0f));
}
