/*
 * Registers CanvasGroup and describes its three stored fields: alpha, interactable and whether it
 * blocks raycasts.
 */
#include "engine/ui/canvas_group.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup, engine::Component)

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("m_Alpha", &CanvasGroup::m_Alpha)
        .Field("m_IsInteractable", &CanvasGroup::m_IsInteractable)
        .Field("m_BlocksRaycasts", &CanvasGroup::m_BlocksRaycasts);
}

}  // namespace engine
