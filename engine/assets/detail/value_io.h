// Stored values to and from JSON through the core's field reflection. References are
// left to a resolver (reading) and a namer (writing), since what an id or a path means
// depends on the file being read or written.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/detail/json_source.h"
#include "engine/core/type_registry.h"
#include "engine/core/value_type.h"

namespace engine::assets_detail {

struct RefRequest {
    enum class Want { Object, Component, Asset, Any };
    Want want = Want::Any;
    // The handle's value type (what it accepts); null for an event argument.
    const ValueType* type = nullptr;
    // For an event binding's target: the first component that has this operation.
    std::string_view operation;
};

class RefResolver {
public:
    virtual ~RefResolver() = default;
    // The object a reference value names, fitted to the request (see FitReference); never
    // null (JSON null is handled before). Faults go through `at`.
    virtual Object* Resolve(const Json& j, const RefRequest& request, Cursor& at) = 0;
};

// Turns what a reference named (an object, a component, a data asset) into what the
// request wants: an object's component of the field's type, a component's object, ...
// `component` is the reference's "component" type name, or null.
Object* FitReference(Object* found, const Json* component, const RefRequest& request, Cursor& at);

// Fills `dst`, a value of type `t`, from `j`. Lists are replaced, reflected structs are
// filled key by key (unwritten fields keep their value).
void ReadValue(const ValueType& t, void* dst, const Json& j, Cursor& at, RefResolver& refs);
// Fills the stored fields of `owner` (of `type`) from an object of field names.
void ReadFields(const ObjectType& type, Object* owner, const Json& fields, Cursor& at, RefResolver& refs);

class RefNamer {
public:
    virtual ~RefNamer() = default;
    // The JSON of a reference to `target` (not null). `asBindingTarget` when it is the
    // target of an event binding. Throws LoadError when it cannot be written.
    virtual Json Name(const Object& target, bool asBindingTarget) = 0;
};

// Faults (a reference the format cannot hold) throw LoadError naming the field.
Json WriteValue(const ValueType& t, const void* src, RefNamer& refs);
Json EulerJson(const Vec3& degrees);
Json WriteFields(const ObjectType& type, const Object* owner, RefNamer& refs);

// Calls `fn` for every object a value refers to (handles, binding targets and arguments).
void ForEachReference(const ValueType& t, const void* v, const std::function<void(const Object*)>& fn);

// Fails unless every key of the object `j` is one of `allowed`.
void CheckKeys(const Json& j, std::initializer_list<std::string_view> allowed, Cursor& at);
// Fails unless `ok`, saying what was expected and what `j` is.
void Expect(bool ok, const Json& j, const char* expected, Cursor& at);

// Calls `fn(value)` with the cursor on `key` when the object `j` has it; says whether it did.
template <class Fn>
bool WithKey(const Json& j, std::string_view key, Cursor& at, Fn&& fn) {
    const auto it = j.find(key);
    if (it == j.end()) return false;
    Cursor::Step s(at, key);
    fn(*it);
    return true;
}

// Calls `fn(element)` for each element of the list under `key` in `j` (if written), with
// the cursor on that element.
template <class Fn>
void ForEachListed(const Json& j, std::string_view key, const char* expected, Cursor& at, Fn&& fn) {
    WithKey(j, key, at, [&](const Json& list) {
        Expect(list.is_array(), list, expected, at);
        for (std::size_t i = 0; i < list.size(); ++i) {
            Cursor::Step e(at, i);
            fn(list[i]);
        }
    });
}

// Readable names for messages.
std::string TypeNameOf(const ValueType& t);
std::string LayerNames();

}  // namespace engine::assets_detail
