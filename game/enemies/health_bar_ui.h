// The damage bar that floats with an enemy: the mask's width fills with the damage dealt,
// the bar takes the gradient's colour at that fill, and the label reads damage/total.
#pragma once

#include <cstdint>

#include "engine/anim/gradient.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class TextLabel;
}  // namespace engine

class HealthBarUI : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<HealthBarUI>& t);

    // Empties the bar for an enemy that starts with `hp`; once per level.
    void Initialize(std::int32_t hp);
    // Fills the bar for the hit points left after a hit (which may be negative).
    void DecreaseValue(std::int32_t currentHP);

    float GetNormalizedBarLevel() const { return m_NormalizedBarLevel; }

private:
    engine::Handle<engine::CanvasGroup> canvasGroup;
    std::int32_t m_totalHP = 0;
    engine::Handle<engine::RectTransform> m_BarMask;
    engine::Handle<engine::Image> m_Bar;
    engine::Handle<engine::TextLabel> m_HitRatio;
    engine::Gradient m_BarColorGradient;
    float m_NormalizedBarLevel = 0.0f;
    float m_InitialBarWidth = 0.0f;
};
