// A tiny scene for the camera tests: a main camera with a brain, and virtual cameras
// parked at places of their own (no targets) so that where the main camera ends up tells
// which one it shows.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/cameras/camera_brain.h"
#include "engine/cameras/virtual_camera.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"

namespace engine {

class CameraRig : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;

    CameraRig() {
        GameObject* main = GameObject::Create("Main Camera");
        main->SetTag("MainCamera");
        m_Camera = main->AddComponent<Camera>();
        m_Brain = main->AddComponent<CameraBrain>();
        m_Brain->SetDefaultBlend({CameraBlendStyle::Cut, 0.0f});
    }

    VirtualCamera* Parked(const std::string& name, const Vec3& place, int priority) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(place);
        auto* v = go->AddComponent<VirtualCamera>();
        v->SetPriority(priority);
        return v;
    }
    Vec3 Shown() const { return m_Camera->GetTransform()->GetPosition(); }
    void Frames(int n) { m_Runtime.RunFrames(n, kFrame); }

    Runtime m_Runtime;
    Camera* m_Camera = nullptr;
    CameraBrain* m_Brain = nullptr;
};

}  // namespace engine
