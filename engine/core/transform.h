// Position, rotation and scale of a game object, and its place in the hierarchy.
// World values are cached behind a dirty flag that a change marks down the subtree.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/conventions.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;

    // World space.
    Vec3 GetPosition() const;
    void SetPosition(const Vec3& p);
    Quat GetRotation() const;
    void SetRotation(const Quat& q);
    Vec3 GetEulerAngles() const { return QuatToEuler(GetRotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    // The world scale as far as a scale vector can say it (exact without skew).
    Vec3 GetLossyScale() const;
    const Mat4& GetLocalToWorld() const;
    Mat4 GetWorldToLocal() const;

    // Local space (relative to the parent).
    const Vec3& GetLocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const Vec3& p);
    const Quat& GetLocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const Quat& q);
    Vec3 GetLocalEulerAngles() const { return QuatToEuler(m_LocalRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }
    const Vec3& GetLocalScale() const { return m_LocalScale; }
    void SetLocalScale(const Vec3& s);
    void SetLocalPose(const Vec3& p, const Quat& q);

    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;
    // Turns so that forward points along `direction`, with world up as the up hint.
    // A zero direction leaves the rotation as it is.
    void SetForward(const Vec3& direction);
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = axis::kUp);
    void LookAt(const Transform& target, const Vec3& worldUp = axis::kUp) {
        LookAt(target.GetPosition(), worldUp);
    }
    void Translate(const Vec3& worldDelta) { SetPosition(GetPosition() + worldDelta); }

    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;
    Vec3 InverseTransformDirection(const Vec3& d) const;

    Transform* GetParent() const { return m_Parent; }
    Transform* GetRoot();
    // Reparents; with `keepWorldPose` the object stays where it is in the world.
    // A null parent moves it to the root of its scene. Making an object its own
    // ancestor is refused.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int GetChildCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& GetChildren() const { return m_Children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // The direct child with that name, or null.
    Transform* Find(const std::string& name) const;
    bool IsChildOf(const Transform* ancestor) const;

    // Set whenever the pose changes (here or through a parent); clear it yourself.
    bool HasChanged() const { return m_HasChanged; }
    void ClearChanged();

    // Modules that mirror transforms (physics) watch them: a watched transform whose
    // world pose changes is reported once to the watcher until it is drained. `slot` is the
    // watcher's own index for it, so that it finds its record without a search.
    void SetWatched(bool watched, std::uint32_t slot = 0);
    bool IsWatched() const { return m_Watched; }
    std::uint32_t GetWatchSlot() const { return m_WatchSlot; }
    // Sets the world pose as the simulation computed it: the subtree is marked changed,
    // but this transform is not reported back to the watcher that wrote it.
    void SetWorldPoseFromSimulation(const Vec3& position, const Quat& rotation);

private:
    friend class GameObject;
    friend class Scene;
    friend struct ObjectCloner;
    friend class Runtime;
    friend GameObject* Instantiate(const GameObject*, Transform*, bool);
    friend void detail::DestroyNow(Object&);
    void MarkDirty(bool reportSelf = true);
    // Dirty, changed and reported (if watched), and so is everything below.
    bool IsWhollyMarked() const;
    // Something below these ancestors is no longer wholly marked.
    void UnmarkAncestors();
    void ChildAdded();
    // Taken off the watcher's list of moved transforms.
    void Drained();
    void UpdateWorld() const;
    void DetachFromParentList();

    Vec3 m_LocalPosition{0.0f};
    Quat m_LocalRotation{1, 0, 0, 0};
    Vec3 m_LocalScale{1.0f};
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    mutable Mat4 m_LocalToWorld{1.0f};
    mutable Quat m_WorldRotation{1, 0, 0, 0};
    mutable bool m_Dirty = true;
    bool m_HasChanged = true;
    bool m_Watched = false;
    bool m_WatchQueued = false;
    std::uint32_t m_WatchSlot = 0;
    // Every transform below is wholly marked: a new mark need not walk them.
    bool m_BelowMarked = false;
};

}  // namespace engine
