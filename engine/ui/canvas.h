// The root of a UI tree. A screen-space canvas covers the screen and scales its units to
// the screen against a reference resolution; a world-space canvas sits in the 3D world
// where its Transform puts it (a health bar over an enemy) and its RectTransform gives its
// rect in canvas units.
//
// Canvases with a canvas above them are laid out as ordinary elements of that one. Of the
// root canvases, a higher sort order draws on top; with equal sort orders, the one made
// later draws on top.
#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/ui/rect.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
enum class CanvasScaleMode {
    ConstantPixelSize,    // one canvas unit is m_ScaleFactor pixels
    ScaleWithScreenSize,  // the reference resolution is scaled to the screen
};

class Canvas : public Component {
public:
    CanvasRenderMode GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(CanvasRenderMode mode) { m_RenderMode = mode; }
    bool IsWorldSpace() const { return m_RenderMode == CanvasRenderMode::WorldSpace; }
    int GetSortOrder() const { return m_SortOrder; }
    void SetSortOrder(int order) { m_SortOrder = order; }
    Vec2 GetReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vec2 r) { m_ReferenceResolution = r; }
    // 0 matches the screen's width to the reference width, 1 its height; values between
    // blend the two on a log scale.
    float GetMatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m) { m_MatchWidthOrHeight = m; }
    void SetScaleMode(CanvasScaleMode mode) { m_ScaleMode = mode; }
    void SetScaleFactor(float f) { m_ScaleFactor = f; }

    // Screen pixels per canvas unit on a screen of that size (1 for world space).
    float GetPixelsPerUnit(Vec2 screenSize) const;
    // The canvas's own rect in canvas units: the screen (origin bottom-left) for screen
    // space, the RectTransform's size around its pivot for world space.
    Rect GetCanvasRect(Vec2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Canvas>& t);

private:
    CanvasRenderMode m_RenderMode = CanvasRenderMode::ScreenSpace;
    CanvasScaleMode m_ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 m_ReferenceResolution{1080.0f, 1920.0f};
    float m_MatchWidthOrHeight = 0.0f;
    float m_ScaleFactor = 1.0f;
    int m_SortOrder = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CanvasRenderMode, {"ScreenSpace", 0}, {"WorldSpace", 1})
ENGINE_ENUM_NAMES(engine::CanvasScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1})
