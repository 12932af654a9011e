#include "game/gates/gate.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/util/designer_seconds.h"

ENGINE_REGISTER_COMPONENT(Gate, engine::Component)

namespace {
constexpr const char* kEndMarkerName = "EndPositionTransform";
}

void Gate::Reflect(engine::TypeBuilder<Gate>& t) {
    t.Field("m_isMovable", &Gate::m_isMovable)
        .Field("mMovalableDoor", &Gate::mMovalableDoor)
        .Field("m_collider", &Gate::m_collider)
        .Field("m_Gate", &Gate::m_Gate)
        .Operation("IsMovableValueChanged", &Gate::IsMovableValueChanged)
        .Operation("Initialize", &Gate::Initialize)
        .Operation("PauseMoving", &Gate::PauseMoving)
        .Operation("ResumeMoving", &Gate::ResumeMoving);
}

void Gate::Initialize() {
    if (!m_isMovable) return;
    // A door without its part or its marker has nowhere to go.
    if (!m_Gate || !mMovalableDoor.EndPositionTransform) return;
    // Nor does one too quick to make progress; it stays where it stands.
    if (!IsPlayableSeconds(mMovalableDoor.MoveDuration)) return;
    const engine::Vec3 end = mMovalableDoor.EndPositionTransform->GetPosition();
    m_doorMoveTween = engine::Tweens::Move(*m_Gate, end, mMovalableDoor.MoveDuration);
    m_doorMoveTween.SetLoops(-1, engine::LoopType::Yoyo).SetEase(mMovalableDoor.Ease);
}

void Gate::PauseMoving() { m_doorMoveTween.Pause(); }

void Gate::ResumeMoving() { m_doorMoveTween.Play(); }

void Gate::IsMovableValueChanged() {
    if (!m_isMovable) return;
    // Taking an existing child first keeps a repeated change of the flag from adding a second
    // marker, and leaves the duration and ease already set as they are.
    if (engine::Transform* marker = GetTransform()->Find(kEndMarkerName)) {
        mMovalableDoor.EndPositionTransform = marker;
        return;
    }
    mMovalableDoor = MovalableDoor{};
    // In the gate's own scene, which need not be the active one while a designer works.
    engine::Scene* scene = GetGameObject()->GetScene();
    engine::GameObject* marker = scene ? scene->CreateObject(kEndMarkerName) : engine::GameObject::Create(kEndMarkerName);
    marker->GetTransform()->SetParent(GetTransform(), false);
    // A local position counts from the parent, so zero means the gate's origin only once the
    // marker hangs under the gate.
    marker->GetTransform()->SetLocalPosition(engine::Vec3(0.0f));
    mMovalableDoor.EndPositionTransform = marker->GetTransform();
}
