// Component and data-asset types by name: how to make one, its stored fields (declared
// once, used by loading, saving and cloning) and its bindable operations.
//
// In a .cpp file:
//   ENGINE_REGISTER_COMPONENT(Slingshot, engine::Component)
//   void Slingshot::Reflect(engine::TypeBuilder<Slingshot>& t) {
//       t.Field("m_PullTime", &Slingshot::m_PullTime).Operation("Shoot", &Slingshot::Shoot);
//   }
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/value_type.h"

namespace engine {

class Component;
class TypeRegistry;

struct Operation {
    std::string name;
    EventArgument::Kind argument = EventArgument::Kind::None;
    std::function<void(Object*, const EventArgument&)> call;
};

// Marks a field declaration as a reference the component cannot work without:
//   t.Field("m_Camera", &CameraManager::m_Camera, engine::kRequired)
struct RequiredField {};
inline constexpr RequiredField kRequired{};

struct ObjectType {
    enum class Kind { Component, DataAsset };
    std::string name;
    Kind kind = Kind::Component;
    std::type_index id = typeid(void);
    std::optional<std::type_index> baseId;
    std::function<std::unique_ptr<Object>()> create;
    std::vector<FieldInfo> fields;  // this type's own, in declaration order
    std::vector<Operation> operations;
    // Component types that an active object of the same scene must hold for this one to
    // work (a hub that finds its managers by search); checked when a scene file loads.
    std::vector<std::type_index> sceneNeeds;
    // Component types its own object must hold beside it.
    std::vector<std::type_index> objectNeeds;
    bool hasFixedUpdate = false, hasUpdate = false, hasLateUpdate = false;

    const ObjectType* Base() const;
    // Base fields first, then this type's.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(std::string_view name) const;
    const Operation* FindOperation(std::string_view name) const;
    bool IsA(const ObjectType& other) const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ObjectType& t) : m_Type(t) {}
    template <class C, class M>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to this type or a base");
        m_Type.fields.push_back({std::move(name), &ValueTypeOf<M>(), [member](void* o) -> void* {
                                     return &(static_cast<C*>(static_cast<T*>(static_cast<Object*>(o)))->*member);
                                 }});
        return *this;
    }
    // Marks the field added last as a file of the assets folder (see FieldInfo).
    TypeBuilder& AssetPath() {
        m_Type.fields.back().isAssetPath = true;
        return *this;
    }
    template <class C, class M>
    TypeBuilder& Field(std::string name, M C::*member, RequiredField) {
        static_assert(IsReference<M>(), "only a reference or a list of references can be required");
        Field(std::move(name), member);
        m_Type.fields.back().required = true;
        return *this;
    }
    // A scene holding this component must also hold an active U.
    template <class U>
    TypeBuilder& NeedsInScene() {
        static_assert(std::is_base_of_v<Component, U>, "a scene holds components");
        m_Type.sceneNeeds.emplace_back(typeid(U));
        return *this;
    }
    // Its object must also hold a U.
    template <class U>
    TypeBuilder& NeedsOnObject() {
        static_assert(std::is_base_of_v<Component, U>, "an object holds components");
        m_Type.objectNeeds.emplace_back(typeid(U));
        return *this;
    }
    // An operation designers can bind in event lists (a button's click list). Its result,
    // if it has one, is dropped; an enumeration argument travels as its number.
    template <class C, class R>
    TypeBuilder& Operation(std::string name, R (C::*fn)()) {
        return Add(std::move(name), EventArgument::Kind::None, [fn](T& o, const EventArgument&) { (o.*fn)(); });
    }
    template <class C, class R>
    TypeBuilder& Operation(std::string name, R (C::*fn)() const) {
        return Add(std::move(name), EventArgument::Kind::None, [fn](T& o, const EventArgument&) { (o.*fn)(); });
    }
    template <class C, class R, class A>
    TypeBuilder& Operation(std::string name, R (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        return Add(std::move(name), ArgumentKind<Arg>(),
                   [fn](T& o, const EventArgument& a) { (o.*fn)(Extract<Arg>(a)); });
    }
    template <class C, class R, class A>
    TypeBuilder& Operation(std::string name, R (C::*fn)(A) const) {
        using Arg = std::remove_cvref_t<A>;
        return Add(std::move(name), ArgumentKind<Arg>(),
                   [fn](T& o, const EventArgument& a) { (o.*fn)(Extract<Arg>(a)); });
    }

private:
    TypeBuilder& Add(std::string name, EventArgument::Kind argument, std::function<void(T&, const EventArgument&)> call) {
        engine::Operation op;
        op.name = std::move(name);
        op.argument = argument;
        op.call = [call = std::move(call)](Object* o, const EventArgument& a) { call(*static_cast<T*>(o), a); };
        m_Type.operations.push_back(std::move(op));
        return *this;
    }
    template <class M>
    static constexpr bool IsReference() {
        if constexpr (detail::IsVector<M>::value) return detail::IsHandle<typename detail::IsVector<M>::Element>::value;
        else return detail::IsHandle<M>::value;
    }
    template <class Arg>
    static constexpr EventArgument::Kind ArgumentKind() {
        if constexpr (std::is_same_v<Arg, int> || std::is_enum_v<Arg>) return EventArgument::Kind::Int;
        else if constexpr (std::is_same_v<Arg, float>) return EventArgument::Kind::Float;
        else if constexpr (std::is_same_v<Arg, bool>) return EventArgument::Kind::Bool;
        else if constexpr (std::is_same_v<Arg, std::string> || std::is_same_v<Arg, std::string_view>)
            return EventArgument::Kind::String;
        else return EventArgument::Kind::Object;
    }
    template <class Arg>
    static decltype(auto) Extract(const EventArgument& a) {
        if constexpr (std::is_same_v<Arg, int>) return a.intValue;
        else if constexpr (std::is_enum_v<Arg>) return static_cast<Arg>(a.intValue);
        else if constexpr (std::is_same_v<Arg, float>) return a.floatValue;
        else if constexpr (std::is_same_v<Arg, bool>) return a.boolValue;
        else if constexpr (std::is_same_v<Arg, std::string>) return std::string(a.stringValue);
        else if constexpr (std::is_same_v<Arg, std::string_view>) return std::string_view(a.stringValue);
        else {
            static_assert(std::is_pointer_v<Arg>, "object arguments are passed as pointers");
            return dynamic_cast<Arg>(a.objectValue.GetObject());
        }
    }
    ObjectType& m_Type;
};

class Component;

class TypeRegistry {
public:
    static TypeRegistry& Get();

    // Registers T under `name` (once; later calls return the same type).
    template <class T, class Base>
    const ObjectType& Register(std::string name) {
        static_assert(std::is_base_of_v<Base, T>);
        ObjectType& t = Slot(typeid(T));
        if (!t.create) Fill<T, Base>(t, std::move(name));
        return t;
    }
    // The type of T, registered on first use under its C++ name when no one did.
    template <class T>
    const ObjectType& Of() {
        ObjectType& t = Slot(typeid(T));
        if (!t.create) {
            if constexpr (std::is_base_of_v<Component, T>)
                Fill<T, Component>(t, typeid(T).name());
            else
                Fill<T, DataAsset>(t, typeid(T).name());
        }
        return t;
    }
    const ObjectType* Find(std::string_view name) const;
    const ObjectType* Find(std::type_index id) const;
    std::vector<const ObjectType*> All() const;

private:
    ObjectType& Slot(std::type_index id);
    void Index(ObjectType& t);

    template <class T, class Base>
    void Fill(ObjectType& t, std::string name) {
        t.name = std::move(name);
        t.id = typeid(T);
        if constexpr (!std::is_same_v<Base, Component> && !std::is_same_v<Base, DataAsset> &&
                      !std::is_same_v<Base, Object>)
            t.baseId = std::type_index(typeid(Base));
        t.kind = std::is_base_of_v<Component, T> ? ObjectType::Kind::Component : ObjectType::Kind::DataAsset;
        if constexpr (std::is_abstract_v<T>)
            t.create = [] { return std::unique_ptr<Object>(); };
        else
            t.create = [] { return std::unique_ptr<Object>(new T()); };
        if constexpr (std::is_base_of_v<Component, T>) {
            using Fixed = decltype(&T::FixedUpdate);
            using Upd = decltype(&T::Update);
            using Late = decltype(&T::LateUpdate);
            t.hasFixedUpdate = !std::is_same_v<Fixed, void (Component::*)()>;
            t.hasUpdate = !std::is_same_v<Upd, void (Component::*)()>;
            t.hasLateUpdate = !std::is_same_v<Late, void (Component::*)()>;
        }
        if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
            TypeBuilder<T> b(t);
            T::Reflect(b);
        }
        Index(t);
    }

    std::map<std::type_index, std::unique_ptr<ObjectType>> m_ById;
    std::map<std::string, ObjectType*, std::less<>> m_ByName;
};

// Takes ownership of a data asset for the rest of the process.
void KeepDataAsset(DataAsset* asset);
// Makes a data asset of a registered type, kept for the rest of the process; its OnEnable
// is not run (the loader runs it once its fields are filled).
DataAsset* CreateDataAsset(const ObjectType& type);

// Makes a data asset in code; it lives as long as the process, as loaded ones do.
template <class T>
T* CreateDataAsset() {
    return static_cast<T*>(CreateDataAsset(TypeRegistry::Get().Of<T>()));
}

}  // namespace engine

#define ENGINE_REGISTER_COMPONENT(Type, Base)                                      \
    namespace {                                                                    \
    [[maybe_unused]] const bool kRegistered_##Type =                               \
        (::engine::TypeRegistry::Get().Register<Type, Base>(#Type), true);         \
    }
#define ENGINE_REGISTER_DATA_ASSET(Type, Base) ENGINE_REGISTER_COMPONENT(Type, Base)
