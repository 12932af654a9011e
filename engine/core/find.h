// Searches of the loaded scenes by component type: active objects only, in creation order.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

// Stops at the first match, going scene by scene in the order LoadedScenes gives; null when no
// active object has a T.
template <class T>
T* FindObjectOfType() {
    for (Scene* scene : Runtime::Current().LoadedScenes()) {
        for (const auto& go : scene->GetObjects()) {
            if (!go || go->IsDestroyed() || !go->IsActiveInHierarchy()) continue;
            if (T* t = go->template GetComponent<T>()) return t;
        }
    }
    return nullptr;
}

// GetComponents appends to the vector, so an object with two matching components contributes both;
// with no match the result is empty.
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (Scene* scene : Runtime::Current().LoadedScenes()) {
        for (const auto& go : scene->GetObjects()) {
            if (!go || go->IsDestroyed() || !go->IsActiveInHierarchy()) continue;
            go->template GetComponents<T>(out);
        }
    }
    return out;
}

}  // namespace engine
