/*
 * Works out a canvas's scale and rect from the screen size passed in, and lists the canvas with
 * the UI system while it is enabled. Nothing is cached, so changed settings count from the next
 * query.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/detail/ui_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas, engine::Component)

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("m_RenderMode", &Canvas::m_RenderMode)
        .Field("m_ScaleMode", &Canvas::m_ScaleMode)
        .Field("m_ReferenceResolution", &Canvas::m_ReferenceResolution)
        .Field("m_MatchWidthOrHeight", &Canvas::m_MatchWidthOrHeight)
        .Field("m_ScaleFactor", &Canvas::m_ScaleFactor)
        .Field("m_SortOrder", &Canvas::m_SortOrder);
}

float Canvas::GetPixelsPerUnit(Vec2 screenSize) const {
    if (IsWorldSpace()) return 1.0f;
    if (m_ScaleMode == CanvasScaleMode::ConstantPixelSize) return m_ScaleFactor > 0.0f ? m_ScaleFactor : 1.0f;
    // Written as negated comparisons so that NaN, like zero or a negative size, falls back to 1
    // instead of reaching the divisions.
    if (!(m_ReferenceResolution.x > 0.0f && m_ReferenceResolution.y > 0.0f) ||
        !(screenSize.x > 0.0f && screenSize.y > 0.0f))
        return 1.0f;
    const float m = Clamp01(m_MatchWidthOrHeight);
    // With a 1080x1920 reference, a 1440x1920 screen gives 1.333 by width and 1 by height; a match
    // of 0.5 gives about 1.155.
    const float byWidth = screenSize.x / m_ReferenceResolution.x;
    const float byHeight = screenSize.y / m_ReferenceResolution.y;
    // Blending on a log scale keeps a half-way match symmetric: a screen twice as wide
    // and half as tall as the reference scales by 1.
    return std::pow(byWidth, 1.0f - m) * std::pow(byHeight, m);
}

Rect Canvas::GetCanvasRect(Vec2 screenSize) const {
    if (!IsWorldSpace()) return {Vec2(0.0f), screenSize / GetPixelsPerUnit(screenSize)};
    const auto* rt = GetComponent<RectTransform>();
    if (!rt) return {};
    const Vec2 size = rt->GetSizeDelta();
    // A 200x100 rect with its pivot at (0.5, 0.5) runs from (-100, -50) to (100, 50).
    return {-rt->GetPivot() * size, (Vec2(1.0f) - rt->GetPivot()) * size};
}

void Canvas::OnEnable() { detail::UiSystem::Current().AddCanvas(*this); }

void Canvas::OnDisable() {
    // Find may return null, in which case there is no list to leave.
    if (auto* ui = detail::UiSystem::Find()) ui->RemoveCanvas(*this);
}

}  // namespace engine
