// Reflection of stored values: what kind each field is and how to reach, copy, size and
// walk it. Loading, saving and cloning all work from these descriptions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/anim/gradient.h"
#include "engine/core/event_list.h"
#include "engine/core/handle.h"
#include "engine/core/layer_mask.h"
#include "engine/math/color.h"
#include "engine/math/conventions.h"

namespace engine {

class GameObject;
class Component;
class DataAsset;

// The enumerators read like the types they describe; the enum's scope keeps them apart.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class ValueKind {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    LayerMask,
    ObjectRef,     // Handle<GameObject>: an object of the same file, or a prefab's root
    ComponentRef,  // Handle<SomeComponent>
    AssetRef,      // Handle<SomeDataAsset>
    Curve,
    Gradient,
    EventList,
    List,
    Struct,
};
#pragma GCC diagnostic pop

struct ValueType;

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    // Address of the field inside its owner (an Object* for components and data assets,
    // the struct itself for reflected structs).
    std::function<void*(void*)> access;
    // A string naming a file of the assets folder: loading refuses one that leads out of it.
    bool isAssetPath = false;
    // A reference (or list of references) the owner cannot work without: a file that
    // leaves it empty, or a list of them empty or with a gap, is refused at load.
    bool required = false;
    void* Get(void* owner) const { return access(owner); }
    const void* Get(const void* owner) const { return access(const_cast<void*>(owner)); }
};

struct EnumEntry {
    std::string name;
    std::int64_t value;
};

// The kind decides which members are filled: the enum functions for Enum, the list functions and
// element for List, fields for Struct, accepts and refType for the three reference kinds. The
// others stay null or empty, so look at kind before calling through any of them.
struct ValueType {
    ValueKind kind;
    std::string name;  // enum, struct or referenced type name
    // Assigns over dst, so both pointers must lead to live objects of exactly the described type;
    // raw memory will not do.
    void (*copy)(void* dst, const void* src) = nullptr;
    // Null for List and Struct, which callers compare by walking element or fields instead.
    bool (*equal)(const void* a, const void* b) = nullptr;
    // Enum
    std::vector<EnumEntry> enumEntries;
    std::int64_t (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, std::int64_t) = nullptr;
    // List
    const ValueType* element = nullptr;
    std::size_t (*listSize)(const void*) = nullptr;
    // Resizing may move the elements, so an address taken from listAt earlier must be fetched
    // again afterwards.
    void (*listResize)(void*, std::size_t) = nullptr;
    // Does no range check: the index must be below listSize.
    void* (*listAt)(void*, std::size_t) = nullptr;
    // Struct
    std::vector<FieldInfo> fields;
    // References: whether an object may be stored in this handle, and the type it names.
    bool (*accepts)(const Object*) = nullptr;
    // Stays typeid(void) for everything that is not a handle.
    std::type_index refType = typeid(void);

    // Gives the first entry with this value, so of two names sharing a number the earlier one
    // wins. A number without a name gives null. The text belongs to the entry and must not outlive
    // it.
    const char* EnumName(std::int64_t v) const {
        for (const auto& e : enumEntries)
            if (e.value == v) return e.name.c_str();
        return nullptr;
    }
};

// Enums name their values once:
//   template <> struct engine::EnumNames<WeaponType> {
//       static std::vector<engine::EnumEntry> Get() { return {{"Bullet", 0}, ...}; }
//   };
// or ENGINE_ENUM_NAMES(WeaponType, {"Bullet", 0}, {"Knife", 1}) at namespace scope.
template <class E>
struct EnumNames;

// Variadic because braces do not shield commas from the preprocessor: {"Bullet", 0} arrives as two
// arguments, and __VA_ARGS__ joins them again. It must come before the first use of ValueTypeOf
// for that enum, since EnumNames has no general definition to fall back on.
#define ENGINE_ENUM_NAMES(Type, ...)                                               \
    template <>                                                                    \
    struct engine::EnumNames<Type> {                                               \
        static std::vector<engine::EnumEntry> Get() { return {__VA_ARGS__}; }      \
    };

template <class S>
class StructBuilder;

template <class T>
const ValueType& ValueTypeOf();

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};

template <class T>
void CopyValue(void* d, const void* s) {
    *static_cast<T*>(d) = *static_cast<const T*>(s);
}
template <class T>
bool EqualValue(const void* a, const void* b) {
    // A type without operator== still compiles, but compares as different even from itself.
    if constexpr (requires(const T& x, const T& y) { x == y; }) {
        return *static_cast<const T*>(a) == *static_cast<const T*>(b);
    } else {
        (void)a;
        (void)b;
        return false;
    }
}

// Fills in what every kind shares; MakeValueType adds the rest for enums, handles, lists and
// structs.
template <class T>
ValueType MakeLeaf(ValueKind kind, std::string name = {}) {
    ValueType v;
    v.kind = kind;
    v.name = std::move(name);
    v.copy = &CopyValue<T>;
    // std::vector declares operator== whatever its element is, so the check in EqualValue would
    // pass and the comparison then fail to compile for elements that have none. Vectors are
    // therefore kept out here.
    if constexpr (!IsVector<T>::value) v.equal = &EqualValue<T>;
    return v;
}

template <class T>
ValueType MakeValueType();
}  // namespace detail

template <class T>
const ValueType& ValueTypeOf() {
    // Built once, on the first call for T, and shared from then on, so two descriptions of the
    // same type can be compared by address. Building it also builds the types of its fields, so a
    // Reflect must not lead back to its own type.
    static const ValueType v = detail::MakeValueType<T>();
    return v;
}

template <class S>
class StructBuilder {
public:
    explicit StructBuilder(ValueType& v) : m_Type(v) {}
    // C may be a base of S, which lets a struct list inherited members. The owner pointer must be
    // the address of the S itself: the accessor casts to S first and then to C, so that the
    // compiler can shift the address when the base does not sit at the start.
    template <class C, class M>
    StructBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, S>);
        m_Type.fields.push_back(
            {std::move(name), &ValueTypeOf<M>(),
             [member](void* o) -> void* { return &(static_cast<C*>(static_cast<S*>(o))->*member); }});
        return *this;
    }

private:
    ValueType& m_Type;
};

namespace detail {
// Picks the description at compile time, the first matching branch winning. Only that branch is
// instantiated, so an enum needs EnumNames and a struct needs Reflect, but neither needs both.
template <class T>
ValueType MakeValueType() {
    if constexpr (std::is_same_v<T, bool>) {
        return MakeLeaf<T>(ValueKind::Bool);
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int32_t>) {
        return MakeLeaf<T>(ValueKind::Int);
    } else if constexpr (std::is_same_v<T, float>) {
        return MakeLeaf<T>(ValueKind::Float);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return MakeLeaf<T>(ValueKind::String);
    } else if constexpr (std::is_enum_v<T>) {
        ValueType v = MakeLeaf<T>(ValueKind::Enum, typeid(T).name());
        v.enumEntries = EnumNames<T>::Get();
        v.getEnum = [](const void* p) { return static_cast<std::int64_t>(*static_cast<const T*>(p)); };
        // Takes any number, named or not, and narrows it to the enum's own width: 300 stored in an
        // enum over an unsigned 8-bit type becomes 44.
        v.setEnum = [](void* p, std::int64_t x) { *static_cast<T*>(p) = static_cast<T>(x); };
        return v;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return MakeLeaf<T>(ValueKind::Vec2);
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return MakeLeaf<T>(ValueKind::Vec3);
    } else if constexpr (std::is_same_v<T, Vec4>) {
        return MakeLeaf<T>(ValueKind::Vec4);
    } else if constexpr (std::is_same_v<T, Quat>) {
        return MakeLeaf<T>(ValueKind::Quat);
    } else if constexpr (std::is_same_v<T, Color>) {
        return MakeLeaf<T>(ValueKind::Color);
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        return MakeLeaf<T>(ValueKind::LayerMask);
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        return MakeLeaf<T>(ValueKind::Curve);
    } else if constexpr (std::is_same_v<T, Gradient>) {
        return MakeLeaf<T>(ValueKind::Gradient);
    } else if constexpr (std::is_same_v<T, EventList>) {
        return MakeLeaf<T>(ValueKind::EventList);
    } else if constexpr (IsHandle<T>::value) {
        using Target = typename IsHandle<T>::Target;
        // Whatever is neither GameObject nor a Component counts as an asset. Component itself is a
        // ComponentRef, as is_base_of holds for a class and itself.
        ValueKind kind = std::is_same_v<Target, GameObject>          ? ValueKind::ObjectRef
                         : std::is_base_of_v<Component, Target>      ? ValueKind::ComponentRef
                                                                     : ValueKind::AssetRef;
        ValueType v = MakeLeaf<T>(kind);
        v.refType = typeid(Target);
        // Null passes, so a reference can be cleared. Otherwise the object's run-time type
        // decides, and subclasses of Target are accepted too.
        v.accepts = [](const Object* o) { return o == nullptr || dynamic_cast<const Target*>(o) != nullptr; };
        return v;
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        ValueType v = MakeLeaf<T>(ValueKind::List);
        v.equal = nullptr;  // compare element by element through `element`
        v.element = &ValueTypeOf<E>();
        v.listSize = [](const void* p) { return static_cast<const T*>(p)->size(); };
        v.listResize = [](void* p, std::size_t n) { static_cast<T*>(p)->resize(n); };
        // Needs elements with an address of their own, so std::vector<bool>, whose operator[]
        // returns a proxy, does not compile as a list.
        v.listAt = [](void* p, std::size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
        return v;
    } else if constexpr (requires(StructBuilder<T>& b) { T::Reflect(b); }) {
        ValueType v = MakeLeaf<T>(ValueKind::Struct, typeid(T).name());
        v.equal = nullptr;  // compare field by field
        // The builder holds a reference to v, so each Field call inside Reflect lands directly in
        // the description returned below.
        StructBuilder<T> b(v);
        T::Reflect(b);
        return v;
    } else {
        // The condition depends on T, so it fails only when an unsupported type really reaches
        // this branch.
        static_assert(sizeof(T) == 0, "this type cannot be a stored field: give it a static Reflect(StructBuilder<T>&)");
    }
}
}  // namespace detail

}  // namespace engine
