/*
 * Gives drawing components their shared groundwork: reflected colour and raycast fields, and
 * helpers that turn a placement into a quad's box, turn, clip and tint.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Graphic, engine::Component)

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("m_Color", &Graphic::m_Color).Field("m_RaycastTarget", &Graphic::m_RaycastTarget);
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

glm::vec4 Graphic::DrawColor(const Color& c, const UiPlacement& place) {
    return {c.r, c.g, c.b, c.a * place.m_Alpha};
}

bool Graphic::PlaceQuad(const UiPlacement& place, const Rect& local, UiQuad& q) {
    const Rect drawn = place.OrientedInDraw(local, q.m_Rotation);
    // The box is built from axis lengths, which stay positive when both axes fall on one line; the
    // determinant-based scale catches that case.
    if (drawn.IsEmpty() || place.UniformScale() <= 0.0f) return false;
    q.m_Min = drawn.m_Min;
    q.m_Max = drawn.m_Max;
    if (place.m_HasClip) {
        q.m_HasClipRect = true;
        q.m_ClipMin = place.m_Clip.m_Min;
        q.m_ClipMax = place.m_Clip.m_Max;
    }
    return true;
}

}  // namespace engine
