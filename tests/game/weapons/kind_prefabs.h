// The swarm scene with the game's own layers and every pool template read from its prefab
// file, for tests of a kind's template as the level scenes place it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/asset_library.h"
#include "engine/assets/game_settings.h"
#include "game/weapons/swarm_scene.h"

namespace kind_prefabs {

inline void UseGameAssets() {
    const std::filesystem::path root = std::filesystem::path(SLINGSWARM_SOURCE_DIR) / "assets";
    engine::GameSettings settings;
    std::string error;
    ASSERT_TRUE(engine::LoadGameSettings(root, settings, error)) << error;
    engine::ApplyGameSettings(settings);
    engine::ApplyLayerCollisions(settings);
    engine::AssetLibrary::SetRoot(root);
}

inline engine::GameObject* Prefab(const std::string& path) {
    std::string error;
    engine::GameObject* root = engine::AssetLibrary::LoadPrefab(path, error);
    EXPECT_TRUE(root) << error;
    return root;
}

}  // namespace kind_prefabs

class PrefabKinds : public SwarmScene {
protected:
    void SetUp() override {
        kind_prefabs::UseGameAssets();
        SwarmScene::SetUp();
    }
    // The collision matrix outlives the runtime: every pair touches again after the test.
    ~PrefabKinds() override {
        for (int a = 0; a < engine::GameSettings::kLayerCount; ++a)
            for (int b = 0; b < engine::GameSettings::kLayerCount; ++b) engine::Physics::SetLayerCollision(a, b, true);
    }
    void PrepareGroupTemplate() override {
        m_Assets.group = kind_prefabs::Prefab("prefabs/weapon_group.prefab.json");
        ASSERT_TRUE(m_Assets.group);
    }
    std::vector<engine::GameObject*> PoolTemplates() override {
        std::vector<engine::GameObject*> out;
        for (const char* name : {"hit_particle", "hit_particle_obstacle", "weapon_knife", "weapon_balloon", "weapon_chicken"})
            out.push_back(kind_prefabs::Prefab(std::string("prefabs/pool/") + name + ".prefab.json"));
        return out;
    }

    // Launches a group of `count` weapons of the kind at z 20 (where the caller has put a
    // figure) and runs until the flight has ended; returns the group's weapons.
    std::vector<Weapon*> LaunchAtFigure(::WeaponType kind, int count) {
        WeaponManager& group = NewGroup(kind, count);
        std::vector<Weapon*> weapons;
        for (int i = 0; i < count; ++i) weapons.push_back(Slot(group, i));
        int completed = 0;
        auto token = WeaponManager::OnWeaponHitCompleted.Add([&] { ++completed; });
        Launch(group, 20.0f, 10.0f);
        EXPECT_TRUE(m_Runtime.RunUntil([&] { return completed > 0; }, 600));
        WeaponManager::OnWeaponHitCompleted.Remove(token);
        return weapons;
    }
};
