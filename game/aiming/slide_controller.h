// Turns the first touch of each frame into three events: down, slide (the displacement
// from where it went down, in screen widths) and up. The only reader of the touch screen;
// it knows nothing of the game.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/math/conventions.h"

class SlideController : public engine::Component {
public:
    // The scaled displacement, while the finger is on the screen (also when it rests).
    static inline engine::Event<engine::Vec2> OnSlide;
    static inline engine::Event<> OnStartTouch;
    // The finger was lifted, or the touch cancelled.
    static inline engine::Event<> OnFinishTouch;

    // Read by nothing.
    float m_MoveSensitivity = 200.0f;
    // Applied to the displacement before OnSlide is raised.
    float m_TouchMultiplier = 3.0f;

    static void Reflect(engine::TypeBuilder<SlideController>& t);

    void Update() override;

private:
    void SetStartTouch();
    void SlideDisplacement(engine::Vec2 _Displacement);
    void SetFinishTouch();

    // Where the current (or last) touch went down, in screen widths.
    engine::Vec2 m_InitialTouchPosition{0.0f};
};
