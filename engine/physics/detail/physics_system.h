// The physics module's glue between components and the Bullet world: which transforms
// carry which bodies and colliders, the carrying of poses both ways around each simulation,
// and the delivery of contacts to components.
//
// One system serves the current runtime; it is made when the first physics component
// wakes and goes when the last one leaves, so that every runtime (a test's, the game's)
// starts from an empty world.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/conventions.h"
#include "engine/physics/collision.h"
#include "engine/physics/detail/physics_world.h"

namespace engine {
class Collider;
class Component;
class GameObject;
class Joint;
class Rigidbody;
class Runtime;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

// Project settings: they outlive worlds and runtimes.
struct PhysicsSettings {
    LayerMatrix layers;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    // Bullet's own broadphase when the environment has SLINGSWARM_BROADPHASE=bullet, so that
    // a whole game can be played on both and compared.
    BroadphaseKind broadphase = BroadphaseKind::Layers;
    static PhysicsSettings& Get();
};

class PhysicsSystem {
public:
    // The system of the current runtime, made on first use.
    static PhysicsSystem& Get();
    static PhysicsSystem* IfExists();

    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Joint& joint);
    void Unregister(Joint& joint);
    // From destructors that ran without a disable (the runtime tearing its scenes down):
    // frees the Bullet side and touches nothing else of the hierarchy.
    void Forget(Rigidbody& body);
    void Forget(Collider& collider);

    void SettingsChanged(Rigidbody& body);
    void ShapeChanged(Collider& collider);
    void JointChanged(Joint& joint);

    PhysicsWorld& World() { return m_World; }
    BodyId IdOf(const Rigidbody& body) const;
    ColliderId IdOf(const Collider& collider) const;
    // The collider now holding that id, or null (gone, disabled, or made again since).
    Collider* Resolve(ColliderId id) const;

    // Carries transforms moved since the last simulation over to their bodies.
    void SyncTransforms();
    // One simulation step with everything around it; does nothing when already in one.
    void Simulate();

private:
    PhysicsSystem();
    ~PhysicsSystem();
    friend struct SystemDeleter;

    struct Entry {
        Rigidbody* body = nullptr;
        std::vector<Collider*> colliders;
        const Transform* transform = nullptr;
        std::uint32_t slot = kNoIndex;  // in m_EntryBySlot, kept in the transform too
    };
    using Entries = std::unordered_map<const Transform*, Entry>;

    Rigidbody* FindOwner(const Collider& c) const;
    void Attach(Collider& c, Rigidbody* owner);
    void Detach(Collider& c);
    void Rehome(Collider& c);
    ColliderDesc MakeDesc(const Collider& c, const Rigidbody* owner) const;
    Pose LocalPose(const Collider& c, const Rigidbody* owner) const;
    BodySettings MakeSettings(const Rigidbody& rb) const;
    // The transform's entry, made and watched if it has none.
    Entry& EntryFor(Transform* t);
    // The entry of a watched transform, found through its slot; null if it has none.
    Entry* EntryOf(const Transform* t) const;
    void Erase(Entries::iterator it);
    void Unwatch(Transform* t);
    void SyncBody(Rigidbody& rb);
    void SyncCollider(Collider& c);
    void SyncLayers();
    void WatchLayer(const GameObject* object, BodyId body, std::uint32_t& slot);
    void UnwatchLayer(std::uint32_t& slot);
    void BuildJoints();
    void WriteBack();
    void DeliverContacts();
    void DeliverSide(const ContactEvent& e, ColliderId selfId, ColliderId otherId, float normalSign);
    void ReleaseIfEmpty();

    PhysicsWorld m_World;
    std::uint64_t m_Serial;
    std::uint64_t m_HookId = 0;
    const Runtime* m_Runtime = nullptr;
    // Entries do not move in the map: the slots point at them.
    Entries m_Entries;
    std::vector<Entry*> m_EntryBySlot;
    std::vector<std::uint32_t> m_FreeSlots;
    std::vector<Handle<Rigidbody>> m_BodyTable;     // by body index
    std::vector<Handle<Collider>> m_ColliderTable;  // by collider index
    std::vector<Joint*> m_Joints;
    // Every body with the object whose layer it takes; `slot` is the owner's index field.
    struct LayerWatch {
        const GameObject* object;
        int layer;
        BodyId body;
        std::uint32_t* slot;
    };
    std::vector<LayerWatch> m_LayerWatches;
    std::size_t m_BodyCount = 0;
    std::size_t m_ColliderCount = 0;
    bool m_JointsDirty = false;
    bool m_InStep = false;
    std::vector<Transform*> m_MovedScratch;
    std::vector<Collider*> m_CollidersScratch;
    struct WriteItem {
        Rigidbody* body;
        Pose pose;
        int depth;
    };
    std::vector<WriteItem> m_WriteScratch;
    Collision m_CollisionScratch;
};

}  // namespace engine::physics_detail
