/*
 * Keeps the list of enemies still alive and turns their single deaths into one "all dead" event.
 * Initialize must fill the list before InitializeEnemy, which sets up each enemy and subscribes to
 * its death. Each death then comes back through OnEnemyDied, which shrinks the list until it is
 * empty.
 */
#include "game/enemies/enemy_manager.h"

#include <algorithm>

#include "engine/core/find.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_enums.h"
#include "engine/physics/rigidbody.h"
#include "engine/rx/contact_observers.h"
#include "game/enemies/enemy.h"

ENGINE_REGISTER_COMPONENT(EnemyManager, engine::Component)

void EnemyManager::Reflect(engine::TypeBuilder<EnemyManager>& t) {
    t.Field("UseRagdoll", &EnemyManager::UseRagdoll)
        .Field("m_enemies", &EnemyManager::m_enemies)
        .Field("m_hittingAreaObserverList", &EnemyManager::m_hittingAreaObserverList)
        .Operation("Initialize", &EnemyManager::Initialize)
        .Operation("InitializeEnemy", &EnemyManager::InitializeEnemy);
}

void EnemyManager::Initialize() {
    m_enemies.clear();
    for (Enemy* enemy : engine::FindObjectsOfType<Enemy>()) m_enemies.emplace_back(enemy);
}

void EnemyManager::InitializeEnemy(::WeaponType weaponType) {
    // The loop walks a copy, so a change to m_enemies during an enemy's setup cannot invalidate
    // the iteration.
    for (const engine::Handle<Enemy>& handle : std::vector<engine::Handle<Enemy>>(m_enemies)) {
        Enemy* enemy = handle.Get();
        if (!enemy) continue;
        enemy->Initialize(weaponType, UseRagdoll);
        // The handler holds handles instead of raw pointers, so it can tell when the manager is
        // gone. Every call subscribes anew, and nothing in this class unsubscribes.
        engine::Handle<EnemyManager> self(this);
        engine::Handle<Enemy> dying(enemy);
        enemy->OnEnemyDead.Add([self, dying] {
            if (self) self->OnEnemyDied(dying.Get());
        });
    }
}

void EnemyManager::HitReaction(Enemy* enemy, const engine::Collision& collision, std::int32_t force) {
    // The enemy's own UseRagdoll decides here, not the manager's field.
    if (!enemy || enemy->IsDestroyed() || !enemy->UseRagdoll) return;
    engine::Rigidbody* body = collision.rigidbody.Get();
    if (!body) return;
    body->AddForce(-engine::axis::kForward * static_cast<float>(force), engine::ForceMode::Impulse);
}

void EnemyManager::OnEnemyDied(Enemy* enemy) {
    auto it = std::find_if(m_enemies.begin(), m_enemies.end(),
                           [enemy](const engine::Handle<Enemy>& h) { return h.Get() == enemy; });
    if (it != m_enemies.end()) m_enemies.erase(it);
    // With three enemies, the first two deaths stop here and the third raises the event. A
    // repeated report of the last enemy erases nothing but raises it again, so listeners must cope
    // with more than one call.
    if (!m_enemies.empty() || OnAllEnemyDead.HandlerCount() == 0) return;
    OnAllEnemyDead.Raise(enemy ? enemy->m_EndCameraLook.Get() : nullptr);
}
