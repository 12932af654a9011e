/*
 * Answers where an element lies, asking the layout helpers on every call and storing no result
 * here. The rect and hit queries go through GetPlacement and turn its false into an empty rect or
 * a miss.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/ui_layout.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform, engine::Component)

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("m_AnchorMin", &RectTransform::m_AnchorMin)
        .Field("m_AnchorMax", &RectTransform::m_AnchorMax)
        .Field("m_Pivot", &RectTransform::m_Pivot)
        .Field("m_AnchoredPosition", &RectTransform::m_AnchoredPosition)
        .Field("m_SizeDelta", &RectTransform::m_SizeDelta);
}

Canvas* RectTransform::GetCanvas() const { return GetComponentInParent<Canvas>(); }

bool RectTransform::GetPlacement(UiPlacement& out) const {
    detail::ElementPlace e;
    if (!detail::PlaceOf(*GetGameObject(), detail::CurrentScreenSize(), e)) return false;
    out = e.place;
    return true;
}

Rect RectTransform::GetRect() const {
    UiPlacement p;
    return GetPlacement(p) ? p.m_Rect : Rect{};
}

Rect RectTransform::GetScreenRect() const {
    UiPlacement p;
    return GetPlacement(p) ? p.BoundsInDraw(p.m_Rect) : Rect{};
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    UiPlacement p;
    // A zero scale makes m_ToDraw singular, so it has to be ruled out before the inverse is taken.
    if (!GetPlacement(p) || p.m_Rect.IsEmpty() || p.UniformScale() <= 0.0f) return false;
    // Testing in the element's own units keeps a turned element from being hit in the corners of
    // its bounds.
    return p.m_Rect.Contains(Vec2(glm::inverse(p.m_ToDraw) * glm::vec3(screenPoint, 1.0f)));
}

}  // namespace engine
