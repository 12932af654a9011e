#include "game/util/pool_script.h"

#include <algorithm>

#include "engine/core/application.h"

ENGINE_REGISTER_COMPONENT(PoolScript, engine::Component)

void PoolScript::SpawnDetails::Reflect(engine::StructBuilder<SpawnDetails>& s) {
    s.Field("Template", &SpawnDetails::Template)
        .Field("Count", &SpawnDetails::Count)
        .Field("Parent", &SpawnDetails::Parent)
        .Field("PooledObjects", &SpawnDetails::PooledObjects);
}

void PoolScript::Reflect(engine::TypeBuilder<PoolScript>& t) {
    t.Operation("GetPooledObject", &PoolScript::GetPooledObject).Field("SpawnDetailsList", &PoolScript::SpawnDetailsList);
}

void PoolScript::Awake() {
    for (SpawnDetails& details : SpawnDetailsList) InitializePool(details);
}

void PoolScript::InitializePool(SpawnDetails& details) {
    // A request made before this pre-fill has already put its copy first in the list;
    // the pre-filled copies follow it.
    for (int i = 0; i < details.Count; ++i) {
        if (!AddCopy(details)) return;
    }
}

engine::GameObject* PoolScript::AddCopy(SpawnDetails& details) {
    // Instantiate reports a missing template itself.
    engine::GameObject* copy = engine::Instantiate(details.Template.Get(), details.Parent.Get());
    if (!copy) return nullptr;
    copy->SetActive(false);
    details.PooledObjects.emplace_back(copy);
    return copy;
}

engine::GameObject* PoolScript::GetPooledObject(std::string_view name) {
    // Linear on purpose: a handful of pools, and the first entry with the name serves even
    // when a later one bears it too.
    for (SpawnDetails& details : SpawnDetailsList) {
        if (!details.Template || details.Template->GetName() != name) continue;
        for (const auto& copy : details.PooledObjects) {
            // Free means inactive in the hierarchy: a copy set active under an inactive
            // parent counts as free.
            if (copy && !copy->IsActiveInHierarchy()) return copy.Get();
        }
        return AddCopy(details);
    }
    if (std::find(m_ReportedMissingNames.begin(), m_ReportedMissingNames.end(), name) ==
        m_ReportedMissingNames.end()) {
        m_ReportedMissingNames.emplace_back(name);
        engine::Debug::LogError("PoolScript on \"" + GetObjectName() + "\": no pool is named \"" +
                                std::string(name) + "\"; add its template to the pool list");
    }
    return nullptr;
}
