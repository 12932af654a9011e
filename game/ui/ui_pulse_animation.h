// Makes a UI element pulse endlessly between its scale at the pulse's start and 1.15,
// pausing while the element is held or disabled.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween.h"

namespace engine {
class RectTransform;
}

class UIPulseAnimation : public engine::Component {
public:
    static constexpr float kPulseScale = 1.15f;

    // Seconds for one swing, out to the pulse scale or back.
    float m_PulseTime = 1.0f;

    static void Reflect(engine::TypeBuilder<UIPulseAnimation>& t);

    // Ends the current pulse where it stands and starts a new one from the scale the
    // element has now.
    void InitiatePulse();
    // Holds the pulse where it stands.
    void StopPulse();
    // Plays the held pulse on.
    void ResumePulse();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::RectTransform> m_RectTransform;
    engine::SequenceHandle m_PulseSequence;
};
