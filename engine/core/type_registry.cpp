/*
 * Keeps one ObjectType per C++ type, found by type id or by name, and answers questions about
 * fields, operations and ancestry by walking from a type to its base. It also creates data assets
 * from these descriptions and owns them until the process ends.
 */
#include "engine/core/type_registry.h"

#include <memory>

#include "engine/core/application.h"

namespace engine {

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry r;
    return r;
}

// Makes a blank entry on first request; its empty create function tells Register and Of that it
// still has to be filled. The entry lives behind a unique_ptr, so references to it stay good as
// the map grows.
ObjectType& TypeRegistry::Slot(std::type_index id) {
    auto& slot = m_ById[id];
    if (!slot) slot = std::make_unique<ObjectType>();
    return *slot;
}

// A later type with the same name replaces the earlier one here, though both stay reachable by id.
void TypeRegistry::Index(ObjectType& t) { m_ByName[t.name] = &t; }

const ObjectType* TypeRegistry::Find(std::string_view name) const {
    auto it = m_ByName.find(name);
    return it == m_ByName.end() ? nullptr : it->second;
}

const ObjectType* TypeRegistry::Find(std::type_index id) const {
    auto it = m_ById.find(id);
    // A blank entry counts as not found.
    return it == m_ById.end() || !it->second->create ? nullptr : it->second.get();
}

std::vector<const ObjectType*> TypeRegistry::All() const {
    std::vector<const ObjectType*> out;
    for (auto& [name, t] : m_ByName) out.push_back(t);
    return out;
}

const ObjectType* ObjectType::Base() const {
    // The base is looked up by id on each call, so a type may be registered before its base.
    return baseId ? TypeRegistry::Get().Find(*baseId) : nullptr;
}

std::vector<const FieldInfo*> ObjectType::AllFields() const {
    std::vector<const FieldInfo*> out;
    if (const ObjectType* b = Base()) out = b->AllFields();
    for (const FieldInfo& f : fields) out.push_back(&f);
    return out;
}

const FieldInfo* ObjectType::FindField(std::string_view n) const {
    // The search starts at the most derived type, so its field hides a base field of the same
    // name.
    for (const ObjectType* t = this; t; t = t->Base())
        for (const FieldInfo& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const Operation* ObjectType::FindOperation(std::string_view n) const {
    for (const ObjectType* t = this; t; t = t->Base())
        for (const Operation& op : t->operations)
            if (op.name == n) return &op;
    return nullptr;
}

bool ObjectType::IsA(const ObjectType& other) const {
    // Comparing addresses is enough, because each type id has a single entry.
    for (const ObjectType* t = this; t; t = t->Base())
        if (t == &other) return true;
    return false;
}

namespace {
std::vector<std::unique_ptr<DataAsset>>& KeptAssets() {
    static std::vector<std::unique_ptr<DataAsset>> kept;
    return kept;
}
}  // namespace

void KeepDataAsset(DataAsset* asset) { KeptAssets().emplace_back(asset); }

DataAsset* CreateDataAsset(const ObjectType& type) {
    if (type.kind != ObjectType::Kind::DataAsset) {
        Debug::LogError("CreateDataAsset: " + type.name + " is not a data asset type");
        return nullptr;
    }
    std::unique_ptr<Object> made = type.create();
    auto* asset = dynamic_cast<DataAsset*>(made.get());
    if (!asset) return nullptr;
    // Ownership is let go only after the cast succeeds; until then the unique_ptr frees the object
    // on an early return.
    made.release();
    asset->m_Type = &type;
    KeepDataAsset(asset);
    return asset;
}

}  // namespace engine
