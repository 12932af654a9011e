// The view the renderer draws from: a perspective camera looking along its object's +z,
// with +x to the right of the screen. The renderer uses the main camera (the enabled
// camera on an object tagged "MainCamera"), else the first enabled camera.
#pragma once

#include "engine/core/component.h"
#include "engine/core/layer_mask.h"
#include "engine/core/type_registry.h"
#include "engine/math/color.h"
#include "engine/math/conventions.h"

namespace engine {

enum class CameraClearFlags {
    Sky,         // a vertical gradient from the horizon colour up to the top colour
    SolidColor,  // the background colour
};

class Camera : public Component {
public:
    ~Camera() override;

    // The enabled camera on an object tagged "MainCamera" (the first enabled one), or null.
    static Camera* Main();

    // Vertical field of view in degrees.
    float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    float GetNearClipPlane() const { return m_NearClipPlane; }
    void SetNearClipPlane(float distance) { m_NearClipPlane = distance; }
    float GetFarClipPlane() const { return m_FarClipPlane; }
    void SetFarClipPlane(float distance) { m_FarClipPlane = distance; }
    CameraClearFlags GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_ClearFlags = flags; }
    const Color& GetBackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(const Color& color) { m_BackgroundColor = color; }
    const Color& GetSkyTopColor() const { return m_SkyTopColor; }
    const Color& GetSkyHorizonColor() const { return m_SkyHorizonColor; }
    void SetSkyColors(const Color& top, const Color& horizon) {
        m_SkyTopColor = top;
        m_SkyHorizonColor = horizon;
    }
    // Layers drawn; objects on other layers are left out.
    LayerMask GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(LayerMask mask) { m_CullingMask = mask; }

    // World to camera, from the object's position and rotation (its scale is ignored).
    Mat4 GetViewMatrix() const;
    // Camera to clip space for a width / height aspect.
    Mat4 GetProjectionMatrix(float aspect) const;
    // Pixels from the bottom-left of the Screen; z is the distance in front of the camera
    // (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The world direction (normalised) through a screen point in pixels from the
    // bottom-left; the ray starts at the camera's position.
    Vec3 ScreenPointToDirection(const Vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Camera>& t);

private:
    float m_FieldOfView = 60.0f;
    float m_NearClipPlane = 0.3f;
    float m_FarClipPlane = 1000.0f;
    CameraClearFlags m_ClearFlags = CameraClearFlags::Sky;
    Color m_BackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    Color m_SkyTopColor{0.36f, 0.62f, 0.95f, 1.0f};
    Color m_SkyHorizonColor{0.86f, 0.93f, 1.0f, 1.0f};
    LayerMask m_CullingMask = LayerMask::All();
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CameraClearFlags, {"Sky", 0}, {"SolidColor", 1})
