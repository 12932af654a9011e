// What the aiming tests share: touches fed frame by frame (several fingers at once), and a
// level scene whose slingshot carries its full rig (animator, preview line with its hit
// markers, pivot, aim start at world (0, 1, 0) and a target ahead).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/game_settings.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "game/aiming/draw_projectile.h"
#include "game/aiming/slingshot_controller.h"
#include "game/level_scenes.h"
#include "game/util/pool_names.h"
#include "game/util/pool_script.h"

// Pointer events for each coming frame, in order: frame 0 is the next frame stepped.
class FrameFeed : public engine::InputSource {
public:
    std::vector<std::vector<engine::RawPointerEvent>> frames;
    void Poll(int, std::vector<engine::RawPointerEvent>& pointers, std::vector<engine::Key>&) override {
        if (m_Next < frames.size())
            for (const auto& e : frames[m_Next]) pointers.push_back(e);
        ++m_Next;
    }

private:
    std::size_t m_Next = 0;
};

inline engine::RawPointerEvent Down(float x, float y, int id = 0) {
    return {engine::RawPointerEvent::Type::Down, id, {x, y}};
}
inline engine::RawPointerEvent Move(float x, float y, int id = 0) {
    return {engine::RawPointerEvent::Type::Move, id, {x, y}};
}
inline engine::RawPointerEvent Up(float x, float y, int id = 0) {
    return {engine::RawPointerEvent::Type::Up, id, {x, y}};
}
inline engine::RawPointerEvent Cancel(float x, float y, int id = 0) {
    return {engine::RawPointerEvent::Type::Cancel, id, {x, y}};
}

struct AimRig {
    SlingshotController* sling = nullptr;
    DrawProjectile* preview = nullptr;
    engine::LineRenderer* line = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* pivot = nullptr;
    engine::Transform* aimStart = nullptr;
    engine::Transform* target = nullptr;
    engine::Transform* weaponPosition = nullptr;
    PoolScript* pool = nullptr;

    float PullRatio() const { return animator->GetFloat("PullRatio"); }
    // The copies of the "HitIndicator" pool made so far.
    std::size_t MarkerCopies() const {
        for (const auto& d : pool->GetSpawnDetailsList())
            if (d.Template && d.Template->GetName() == PoolNames::kHitIndicator) return d.PooledObjects.size();
        return 0;
    }
};

// Loads a level scene built in code and completes its slingshot; the slingshot's first
// frame has not run yet, so it finds the animator and the preview added here.
inline AimRig LoadAimRig(float targetZ = 40.0f) {
    FlowAssets assets = MakeFlowAssets({"Level"});
    // The group flies by moving its body.
    auto* body = assets.group->AddComponent<engine::Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    RegisterLevelScene("Level", assets);
    std::string error;
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Level", &error)) << error;

    AimRig rig;
    rig.sling = &Slingshot();
    engine::GameObject* slingshot = rig.sling->GetGameObject();
    rig.animator = slingshot->AddComponent<engine::Animator>();
    rig.preview = slingshot->AddComponent<DrawProjectile>();
    engine::GameObject* lineObject = engine::GameObject::Create("Preview Line");
    rig.line = lineObject->AddComponent<engine::LineRenderer>();
    rig.preview->m_Line = rig.line;
    rig.preview->m_IndicatorMask = engine::LayerMask{1u << 12};

    auto child = [slingshot](const char* name, engine::Vec3 local) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(slingshot->GetTransform(), false);
        go->GetTransform()->SetLocalPosition(local);
        return go->GetTransform();
    };
    rig.pivot = child("Pivot", {0.0f, 1.0f, 0.0f});
    rig.aimStart = child("Aim Start", {0.0f, 1.0f, 0.0f});
    rig.target = engine::GameObject::Create("Target")->GetTransform();
    rig.target->SetPosition({0.0f, 1.0f, targetZ});
    rig.weaponPosition = slingshot->GetTransform()->Find("Weapon Position");
    FieldOf<engine::Handle<engine::Transform>>(*rig.sling, "m_SlingshotPivot") = rig.pivot;
    FieldOf<engine::Handle<engine::Transform>>(*rig.sling, "m_SlingshotAimStart") = rig.aimStart;
    FieldOf<engine::Handle<engine::Transform>>(*rig.sling, "m_TargetPosition") = rig.target;
    FieldOf<engine::AnimationCurve>(*rig.sling, "m_PullTween") = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    // The marker pool, filled on demand.
    rig.pool = engine::FindObjectOfType<PoolScript>();
    engine::GameObject* marker = engine::Runtime::Current().AssetScene().CreateObject(std::string(PoolNames::kHitIndicator));
    PoolScript::SpawnDetails details;
    details.Template = marker;
    FieldOf<std::vector<PoolScript::SpawnDetails>>(*rig.pool, "SpawnDetailsList").push_back(details);
    return rig;
}

// The shipped assets folder made the game's: its layers, tags and scenes.
inline void UseShippedAssets() {
    const std::filesystem::path root = std::filesystem::path(SLINGSWARM_SOURCE_DIR) / "assets";
    engine::AssetLibrary::SetRoot(root);
    engine::GameSettings settings;
    std::string error;
    EXPECT_TRUE(engine::LoadGameSettings(root, settings, error)) << error;
    engine::ApplyGameSettings(settings);
}
