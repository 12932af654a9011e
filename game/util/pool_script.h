// Named pools of ready-made copies of templates. A copy is free while it is inactive and
// busy while it is active: a user takes one by name, activates and places it, and gives it
// back by deactivating it. The pool never destroys a copy.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

class PoolScript : public engine::Component {
public:
    struct SpawnDetails {
        // The template's object name is the pool's name.
        engine::Handle<engine::GameObject> Template;
        // Copies made when the pool is created.
        int Count = 0;
        // Where the copies are made.
        engine::Handle<engine::Transform> Parent;
        // The copies, in the order they were made; the list only grows.
        std::vector<engine::Handle<engine::GameObject>> PooledObjects;

        static void Reflect(engine::StructBuilder<SpawnDetails>& s);
    };

    static void Reflect(engine::TypeBuilder<PoolScript>& t);

    // An inactive copy from the first pool whose template is named exactly `name`, made
    // when every copy is busy. The caller activates and places it. Null when no pool bears
    // the name (logged once per name): the caller then skips what it wanted the copy for.
    engine::GameObject* GetPooledObject(std::string_view name);

    // The pools, in the order they are filled and searched.
    const std::vector<SpawnDetails>& GetSpawnDetailsList() const { return SpawnDetailsList; }

    void Awake() override;

private:
    void InitializePool(SpawnDetails& details);
    // A new inactive copy at the end of the pool's list; null when the entry has no template.
    engine::GameObject* AddCopy(SpawnDetails& details);

    std::vector<SpawnDetails> SpawnDetailsList;
    // Names already reported as missing, so that a request made every shot logs once.
    std::vector<std::string> m_ReportedMissingNames;
};
