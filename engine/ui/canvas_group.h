// Fades a subtree and can take it out of pointer dispatch, without touching each element.
#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

class CanvasGroup : public Component {
public:
    // Multiplies the alpha of every graphic at and below this object (groups nest).
    float GetAlpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha; }
    // When false, buttons at and below this object take no presses or clicks.
    bool IsInteractable() const { return m_IsInteractable; }
    void SetInteractable(bool v) { m_IsInteractable = v; }
    // When false, pointers pass through this subtree to whatever lies under it.
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool v) { m_BlocksRaycasts = v; }

    static void Reflect(TypeBuilder<CanvasGroup>& t);

private:
    float m_Alpha = 1.0f;
    bool m_IsInteractable = true;
    bool m_BlocksRaycasts = true;
};

}  // namespace engine
