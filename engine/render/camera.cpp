/*
 * Enters each enabled camera in the render registry and turns its transform and lens fields into
 * matrices. A world point goes through the view and projection matrices to pixels; the way back
 * skips the matrices and builds a direction from the field of view and rotation. The two agree
 * only while they share the same field-of-view clamp and screen size.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/render/detail/render_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera, engine::Component)

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("m_FieldOfView", &Camera::m_FieldOfView)
        .Field("m_NearClipPlane", &Camera::m_NearClipPlane)
        .Field("m_FarClipPlane", &Camera::m_FarClipPlane)
        .Field("m_ClearFlags", &Camera::m_ClearFlags)
        .Field("m_BackgroundColor", &Camera::m_BackgroundColor)
        .Field("m_SkyTopColor", &Camera::m_SkyTopColor)
        .Field("m_SkyHorizonColor", &Camera::m_SkyHorizonColor)
        .Field("m_CullingMask", &Camera::m_CullingMask);
}

// Repeats OnDisable's removal so that the registry never keeps a pointer to a destroyed camera.
Camera::~Camera() { detail::RenderRegistry::Get().Remove(*this); }
void Camera::OnEnable() { detail::RenderRegistry::Get().Add(*this); }
void Camera::OnDisable() { detail::RenderRegistry::Get().Remove(*this); }

Camera* Camera::Main() {
    for (Camera* c : detail::RenderRegistry::Get().Cameras())
        if (c->GetGameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

Mat4 Camera::GetViewMatrix() const {
    const Transform* t = GetTransform();
    const Mat4 world = glm::translate(Mat4(1.0f), t->GetPosition()) * glm::mat4_cast(t->GetRotation());
    return glm::inverse(world);
}

Mat4 Camera::GetProjectionMatrix(float aspect) const {
    // Left-handed: the camera looks along +z; depth maps to -1..1 as GL expects.
    const float nearPlane = std::max(m_NearClipPlane, 1e-4f);
    // Keeps the depth range from being empty or reversed: near 0.3 with far 0.1 gives far 0.3003.
    const float farPlane = std::max(m_FarClipPlane, nearPlane * 1.001f);
    const float fov = Clamp(m_FieldOfView, 1e-3f, 179.0f) * kDegToRad;
    return glm::perspectiveLH_NO(fov, aspect > 0.0f ? aspect : 1.0f, nearPlane, farPlane);
}

namespace {
Vec2 ScreenSize() { return {static_cast<float>(std::max(Screen::Width(), 1)), static_cast<float>(std::max(Screen::Height(), 1))}; }
}  // namespace

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec2 size = ScreenSize();
    const Vec4 view = GetViewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = GetProjectionMatrix(size.x / size.y) * view;
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const Vec2 ndc = Vec2(clip) / w;
    // Maps -1..1 to pixels: ndc.x 0.5 on a width of 800 gives 0.75 * 800 = 600.
    return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, view.z};
}

Vec3 Camera::ScreenPointToDirection(const Vec2& screen) const {
    const Vec2 size = ScreenSize();
    const Vec2 ndc = screen / size * 2.0f - 1.0f;
    const float tanHalf = std::tan(Clamp(m_FieldOfView, 1e-3f, 179.0f) * kDegToRad * 0.5f);
    // A point on the plane one unit ahead, where the view is tanHalf high from centre to edge. At
    // 90 degrees on 800 x 400, the middle of the right edge gives (2, 0, 1).
    const Vec3 local(ndc.x * tanHalf * size.x / size.y, ndc.y * tanHalf, 1.0f);
    return glm::normalize(GetTransform()->GetRotation() * local);
}

}  // namespace engine
