// Turns the first touch of each frame into three events: down, slide (the displacement
// from where it went down, in screen widths) and up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/math/conventions.h"

class SlideController : public engine::Component {
public:
    static inline engine::Event<engine::Vec2> OnSlide;
    static inline engine::Event<> OnStartTouch;
    static inline engine::Event<> OnFinishTouch;

    float m_MoveSensitivity = 200.0f;
    float m_TouchMultiplier = 3.0f;

    static void Reflect(engine::TypeBuilder<SlideController>& t);

    void Update() override;

private:
    engine::Vec2 m_InitialTouchPosition{0.0f};
};
