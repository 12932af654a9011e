/*
 * Local position, rotation and scale are the stored truth; the world matrix and rotation are
 * derived from them on the next read. Pose setters convert world input into the parent's space,
 * store local values and call MarkDirty, which flags the subtree and queues watched transforms
 * with the Runtime. UpdateWorld later pulls fresh values from the parents upwards. The walk down
 * is cut short by m_BelowMarked, so code that unmarks a transform or adds a child must call
 * UnmarkAncestors, or later moves would miss it.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/application.h"
#include "engine/core/detail/runtime_impl.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

// A swarm's group moves every weapon below it, and each weapon turns itself in the same
// frame: a subtree that is still wholly marked from the first pass is not walked again.
void Transform::MarkDirty(bool reportSelf) {
    m_Dirty = true;
    m_HasChanged = true;
    // Queued at most once until Drained. With no Runtime nothing is queued, so a watched transform
    // stays short of wholly marked and later passes still visit it.
    if (m_Watched && reportSelf && !m_WatchQueued && Runtime::Exists()) {
        m_WatchQueued = true;
        Runtime::Current().GetImpl().movedTransforms.emplace_back(this);
    }
    // This transform's own marks are set before this exit, because the flag speaks only for what
    // lies below.
    if (m_BelowMarked) return;
    bool allMarked = true;
    for (Transform* c : m_Children) {
        c->MarkDirty(true);
        allMarked = allMarked && c->IsWhollyMarked();
    }
    m_BelowMarked = allMarked;
}

bool Transform::IsWhollyMarked() const { return m_Dirty && m_HasChanged && (!m_Watched || m_WatchQueued) && m_BelowMarked; }

// Stopping at the first ancestor with the flag off is enough: a set flag requires the children's
// flags to be set too, so none higher up can still be on.
void Transform::UnmarkAncestors() {
    for (Transform* t = m_Parent; t && t->m_BelowMarked; t = t->m_Parent) t->m_BelowMarked = false;
}

void Transform::ChildAdded() {
    m_BelowMarked = false;
    UnmarkAncestors();
}

void Transform::UpdateWorld() const {
    // A clean transform has clean ancestors, since updating it updates them first and a change
    // above marks it again. One test therefore covers the whole chain.
    if (!m_Dirty) return;
    Mat4 local = glm::translate(Mat4(1.0f), m_LocalPosition) * glm::mat4_cast(m_LocalRotation) *
                 glm::scale(Mat4(1.0f), m_LocalScale);
    if (m_Parent) {
        m_LocalToWorld = m_Parent->GetLocalToWorld() * local;
        // Rotation is composed apart from the matrix, which also carries scale and possibly skew;
        // normalizing keeps rounding from building up along the chain.
        m_WorldRotation = glm::normalize(m_Parent->GetRotation() * m_LocalRotation);
    } else {
        m_LocalToWorld = local;
        m_WorldRotation = m_LocalRotation;
    }
    m_Dirty = false;
    // No longer dirty, so the ancestors' claim is withdrawn; otherwise the next move above would
    // skip this transform and leave its cached pose stale.
    const_cast<Transform*>(this)->UnmarkAncestors();
}

const Mat4& Transform::GetLocalToWorld() const {
    UpdateWorld();
    return m_LocalToWorld;
}
Mat4 Transform::GetWorldToLocal() const { return glm::inverse(GetLocalToWorld()); }

Vec3 Transform::GetPosition() const { return Vec3(GetLocalToWorld()[3]); }

void Transform::SetPosition(const Vec3& p) {
    // With an unrotated parent at x = 10 and scale 2, a world x of 14 is stored as local x = 2.
    m_LocalPosition = m_Parent ? m_Parent->InverseTransformPoint(p) : p;
    MarkDirty();
}

Quat Transform::GetRotation() const {
    UpdateWorld();
    return m_WorldRotation;
}

void Transform::SetRotation(const Quat& q) {
    m_LocalRotation = m_Parent ? glm::normalize(glm::inverse(m_Parent->GetRotation()) * q) : glm::normalize(q);
    MarkDirty();
}

void Transform::SetWorldPoseFromSimulation(const Vec3& position, const Quat& rotation) {
    if (m_Parent) {
        m_LocalPosition = m_Parent->InverseTransformPoint(position);
        m_LocalRotation = glm::normalize(glm::inverse(m_Parent->GetRotation()) * rotation);
    } else {
        m_LocalPosition = position;
        m_LocalRotation = glm::normalize(rotation);
    }
    // Only this transform goes unreported; watched transforms below it are still queued.
    MarkDirty(false);
}

Vec3 Transform::GetLossyScale() const {
    Vec3 s = m_LocalScale;
    // Multiplies per axis and ignores rotation: 2 above 3 gives 6 on x even if the child is
    // turned.
    for (const Transform* p = m_Parent; p; p = p->m_Parent) s *= p->m_LocalScale;
    return s;
}

void Transform::SetLocalPosition(const Vec3& p) {
    m_LocalPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
    m_LocalRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    m_LocalScale = s;
    MarkDirty();
}
void Transform::SetLocalPose(const Vec3& p, const Quat& q) {
    m_LocalPosition = p;
    m_LocalRotation = glm::normalize(q);
    MarkDirty();
}

Vec3 Transform::Forward() const { return GetRotation() * axis::kForward; }
Vec3 Transform::Right() const { return GetRotation() * axis::kRight; }
Vec3 Transform::Up() const { return GetRotation() * axis::kUp; }

void Transform::SetForward(const Vec3& direction) {
    if (glm::length(direction) < 1e-8f) return;
    SetRotation(LookRotation(direction, axis::kUp));
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    const Vec3 d = worldPoint - GetPosition();
    if (glm::length(d) < 1e-8f) return;
    SetRotation(LookRotation(d, worldUp));
}

// The w of 1 brings in translation as well as scale; the direction versions use rotation alone, so
// they keep the vector's length.
Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(GetLocalToWorld() * Vec4(p, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(GetWorldToLocal() * Vec4(p, 1.0f)); }
Vec3 Transform::TransformDirection(const Vec3& d) const { return GetRotation() * d; }
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(GetRotation()) * d; }

Transform* Transform::GetRoot() {
    Transform* t = this;
    while (t->m_Parent) t = t->m_Parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= GetChildCount()) return nullptr;
    return m_Children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!m_Parent) return 0;
    auto& v = m_Parent->m_Children;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_Parent) return;
    auto& v = m_Parent->m_Children;
    v.erase(std::find(v.begin(), v.end(), this));
    // Clamped after the removal, so the index is the final place: in A, B, C, moving A to 2 leaves
    // B, C and inserts it at the end, giving B, C, A.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : m_Children)
        if (!c->IsDestroyed() && c->GetGameObject()->GetName() == name) return c;
    return nullptr;
}

// A transform counts as a child of itself, which is how SetParent also refuses an object as its
// own parent. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == ancestor) return true;
    return false;
}

void Transform::DetachFromParentList() {
    if (!m_Parent) return;
    auto& v = m_Parent->m_Children;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    m_Parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == m_Parent) return;
    if (parent && parent->IsDestroyed()) {
        // Its memory goes at the end of the frame; a child left under it would dangle.
        Debug::LogError("SetParent: the new parent \"" + parent->GetObjectName() + "\" is destroyed");
        return;
    }
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("SetParent: an object cannot become a child of its own descendant");
        return;
    }
    GameObject* go = GetGameObject();
    if (parent && parent->GetGameObject()->GetScene() != go->GetScene()) {
        // Moving between scenes: the whole subtree changes owner.
        Scene* from = go->GetScene();
        Scene* to = parent->GetGameObject()->GetScene();
        std::vector<GameObject*> subtree{go};
        // Walks by index because the list grows during the loop and may reallocate; it is complete
        // before any object changes scene.
        for (std::size_t i = 0; i < subtree.size(); ++i)
            for (Transform* c : subtree[i]->GetTransform()->m_Children) subtree.push_back(c->GetGameObject());
        for (GameObject* g : subtree) to->Adopt(from->Release(g));
    }
    // The world pose must be read before detaching, while the old parent still defines it.
    const Vec3 worldPos = GetPosition();
    const Quat worldRot = GetRotation();
    const Vec3 worldScale = GetLossyScale();
    DetachFromParentList();
    m_Parent = parent;
    if (parent) {
        parent->m_Children.push_back(this);
        // The new child has just been cleaned by the reads above, so the parent's chain may no
        // longer claim that all below is marked.
        parent->ChildAdded();
    }
    if (keepWorldPose) {
        if (parent) {
            m_LocalPosition = parent->InverseTransformPoint(worldPos);
            m_LocalRotation = glm::normalize(glm::inverse(parent->GetRotation()) * worldRot);
            const Vec3 ps = parent->GetLossyScale();
            // World scale 6 under a parent scale of 2 becomes 3; a zero parent axis stores 0
            // instead of dividing by it.
            m_LocalScale = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            m_LocalPosition = worldPos;
            m_LocalRotation = worldRot;
            m_LocalScale = worldScale;
        }
    }
    MarkDirty();
    go->RefreshActive(parent ? parent->GetGameObject()->IsActiveInHierarchy() : true);
}

void Transform::SetWatched(bool watched, std::uint32_t slot) {
    m_Watched = watched;
    m_WatchSlot = slot;
    // A newly watched transform that is not yet queued is not wholly marked; MarkDirty then queues
    // it so that the watcher gets a first report.
    UnmarkAncestors();
    if (watched) MarkDirty();
}

// Without unmarking the ancestors, a later move above could stop early and leave HasChanged false.
void Transform::ClearChanged() {
    m_HasChanged = false;
    UnmarkAncestors();
}

void Transform::Drained() {
    // Lets the next move queue this transform again.
    m_WatchQueued = false;
    UnmarkAncestors();
}

}  // namespace engine
