/*
 * Polls touch 0 once a frame and turns its phase into static events, which listeners can subscribe
 * to without a reference to this component. Began stores the start point that later Moved and
 * Stationary frames subtract.
 */
#include "game/aiming/slide_controller.h"

#include "engine/core/input.h"

ENGINE_REGISTER_COMPONENT(SlideController, engine::Component)

void SlideController::Reflect(engine::TypeBuilder<SlideController>& t) {
    t.Field("m_MoveSensitivity", &SlideController::m_MoveSensitivity)
        .Field("m_TouchMultiplier", &SlideController::m_TouchMultiplier);
}

void SlideController::Update() {
    // A frame without touches raises nothing, so the finish event comes solely from a frame that
    // still reports the ended touch.
    if (engine::Input::TouchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    // Both axes count in screen widths, so a slide of a given length means the same
    // whichever way it goes.
    const engine::Vec2 p = touch.position / static_cast<float>(engine::Screen::Width());
    switch (touch.phase) {
    case engine::TouchPhase::Began:
        m_InitialTouchPosition = p;
        SetStartTouch();
        break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
        // With a multiplier of 3, a finger that went down at x 0.5 and is now at 0.7 raises about
        // 0.6.
        SlideDisplacement(m_TouchMultiplier * (p - m_InitialTouchPosition));
        break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
        SetFinishTouch();
        break;
    }
}

void SlideController::SetStartTouch() { OnStartTouch.Raise(); }

void SlideController::SlideDisplacement(engine::Vec2 _Displacement) { OnSlide.Raise(_Displacement); }

void SlideController::SetFinishTouch() { OnFinishTouch.Raise(); }
