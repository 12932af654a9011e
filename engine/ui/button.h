// A pressable element. Three designer-set event lists: press (finger down on it), release
// (that finger up or cancelled, wherever it is), click (finger up still on it). Bindings
// run first, in order, then listeners added at run time, in the order added. Bound
// operations take the constant argument of their binding, e.g. the button's own
// RectTransform for a press animation.
//
// Presses arrive through the UI pointer dispatch, after the frame steps. A button takes no
// press while it is disabled, not interactable, inactive, at scale 0, or covered by another
// element that takes the pointer.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "engine/core/type_registry.h"

namespace engine {

class Button : public Component {
public:
    EventList& OnClick() { return m_OnClick; }
    EventList& OnPress() { return m_OnPress; }
    EventList& OnRelease() { return m_OnRelease; }
    bool IsInteractable() const { return m_IsInteractable; }
    void SetInteractable(bool v) { m_IsInteractable = v; }

    static void Reflect(TypeBuilder<Button>& t);

private:
    EventList m_OnClick;
    EventList m_OnPress;
    EventList m_OnRelease;
    bool m_IsInteractable = true;
};

}  // namespace engine
