#include "game/ui/ui_pulse_animation.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/util/designer_seconds.h"

ENGINE_REGISTER_COMPONENT(UIPulseAnimation, engine::Component)

void UIPulseAnimation::Reflect(engine::TypeBuilder<UIPulseAnimation>& t) {
    t.Field("m_PulseTime", &UIPulseAnimation::m_PulseTime)
        .Operation("InitiatePulse", &UIPulseAnimation::InitiatePulse)
        .Operation("StopPulse", &UIPulseAnimation::StopPulse)
        .Operation("ResumePulse", &UIPulseAnimation::ResumePulse);
}

void UIPulseAnimation::Awake() { m_RectTransform = GetComponent<engine::RectTransform>(); }

void UIPulseAnimation::OnEnable() { InitiatePulse(); }

void UIPulseAnimation::OnDisable() { StopPulse(); }

void UIPulseAnimation::InitiatePulse() {
    // A paused pulse left behind would wake again on the next release and fight the new
    // one over the element's scale.
    m_PulseSequence.Kill();
    // An element without its rect, or a swing too quick to make progress, does not pulse.
    if (!m_RectTransform || !IsPlayableSeconds(m_PulseTime)) return;
    m_PulseSequence = engine::Tweens::Sequence(this);
    m_PulseSequence.Append(engine::Tweens::Scale(*m_RectTransform->GetTransform(), engine::Vec3(kPulseScale), m_PulseTime)
                               .SetEase(engine::Ease::InOutSine));
    m_PulseSequence.SetLoops(-1, engine::LoopType::Yoyo);
}

void UIPulseAnimation::StopPulse() { m_PulseSequence.Pause(); }

void UIPulseAnimation::ResumePulse() { m_PulseSequence.Play(); }
