/*
 * Looks up a scene name by its number in the ordered list and hands it to the scene manager, after
 * checking the range.
 */
#include "game/flow/scene_data_base.h"

#include "engine/core/application.h"
#include "engine/core/scene_manager.h"

ENGINE_REGISTER_DATA_ASSET(SceneDataBase, engine::DataAsset)

void SceneDataBase::Reflect(engine::TypeBuilder<SceneDataBase>& t) {
    t.Field("m_ScenesOrder", &SceneDataBase::m_ScenesOrder);
}

void SceneDataBase::StartLevel(std::int32_t _LoadLevelNumber) {
    // Testing for less than 1 first keeps a negative number from becoming a huge unsigned one in
    // the cast. An empty list refuses every number.
    if (_LoadLevelNumber < 1 || static_cast<std::size_t>(_LoadLevelNumber) > m_ScenesOrder.size()) {
        engine::Debug::LogError("SceneDataBase " + GetAssetPath() + ": scene number " +
                                std::to_string(_LoadLevelNumber) + " is out of range: the list holds " +
                                std::to_string(m_ScenesOrder.size()) + " scenes");
        return;
    }
    // Scene numbers start at 1 and the vector at 0: with 15 names, number 1 takes entry 0 and
    // number 15 takes entry 14.
    engine::SceneManager::LoadScene(m_ScenesOrder[static_cast<std::size_t>(_LoadLevelNumber) - 1]);
}
