/*
 * Registers Button and describes its stored event lists and interactable flag, plus
 * SetInteractable as an operation that can be called by name.
 */
#include "engine/ui/button.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button, engine::Component)

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("m_OnClick", &Button::m_OnClick)
        .Field("m_OnPress", &Button::m_OnPress)
        .Field("m_OnRelease", &Button::m_OnRelease)
        .Field("m_IsInteractable", &Button::m_IsInteractable)
        .Operation("SetInteractable", &Button::SetInteractable);
}

}  // namespace engine
