/*
 * Checks that a startup hook runs during the first scene load, ahead of that scene's builder, and
 * is not run again by a second load.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

using namespace engine;

TEST(Application, StartupHooksRunOnceBeforeTheFirstSceneAndNotAtLaterLoads) {
    Runtime rt;
    int runs = 0;
    bool sceneWasBuiltYet = false;
    bool built = false;
    Application::AddStartupHook([&] {
        ++runs;
        sceneWasBuiltYet = built;
        // What a hook makes survives the loads that follow.
        DontDestroyOnLoad(GameObject::Create("service host"));
    });
    SceneManager::Register("startup-a", [&](Scene&, std::string&) {
        built = true;
        return true;
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("startup-a"));
    ASSERT_TRUE(SceneManager::LoadSceneNow("startup-a"));
    EXPECT_EQ(runs, 1);
    // The flag also starts out false, so this result means something only because the run count
    // above proves the hook ran.
    EXPECT_FALSE(sceneWasBuiltYet);
    // One root shows that the host outlived the second load and was not created twice.
    ASSERT_EQ(rt.PersistentScene().GetRootObjects().size(), 1u);
    EXPECT_EQ(rt.PersistentScene().GetRootObjects()[0]->GetName(), "service host");
}
