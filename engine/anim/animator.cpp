/*
 * Plays the controller's states on the object and its named children. Each Evaluate asks
 * ChooseState which state the bools call for and, if it changed, has EnterState restart the clock
 * and note the present pose. It then samples each track at the state's time or blend parameter and
 * writes the result through WriteChannel. Parameters and children are looked up by name in small
 * lists, and OnEnable and OnDisable join and leave the AnimatorSystem that drives it all.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/detail/animator_system.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

using engine::Animator;
ENGINE_REGISTER_COMPONENT(Animator, engine::Component)

namespace engine {

namespace {

// Needs the keys sorted by time. The two clamps leave t strictly inside, so next is neither the
// first key nor the end. Values 0 at time 0 and 10 at time 2 give 2.5 at t = 0.5.
Vec3 Sample(const std::vector<AnimatorKey>& keys, float t) {
    if (keys.empty()) return Vec3(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float x, const AnimatorKey& k) { return x < k.time; });
    const AnimatorKey& a = *(next - 1);
    const float span = next->time - a.time;
    const float k = span > 0.0f ? (t - a.time) / span : 1.0f;
    return a.value + (next->value - a.value) * k;
}

// The longest track sets the loop length; shorter ones hold their last value until it ends.
float LastKeyTime(const AnimatorState& state) {
    float last = 0.0f;
    for (const AnimatorTrack& track : state.tracks)
        if (!track.keys.empty()) last = std::max(last, track.keys.back().time);
    return last;
}

Transform* FindDescendant(Transform& root, const std::string& name) {
    for (Transform* child : root.GetChildren()) {
        if (child->GetObjectName() == name) return child;
        if (Transform* t = FindDescendant(*child, name)) return t;
    }
    return nullptr;
}

}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("m_Parameters", &Animator::m_Parameters)
        .Field("m_States", &Animator::m_States)
        .Field("m_TransitionTime", &Animator::m_TransitionTime);
}

void Animator::Awake() {
    for (const AnimatorParameter& p : m_Parameters) {
        Value& v = ValueFor(p.name);
        v.number = p.defaultFloat;
        v.flag = p.defaultBool;
    }
}

void Animator::OnEnable() {
    if (!m_IsRegistered) detail::AnimatorSystem::Current().Add(*this);
    m_IsRegistered = true;
}

void Animator::OnDisable() {
    if (m_IsRegistered)
        if (auto* system = detail::AnimatorSystem::Existing()) system->Remove(*this);
    m_IsRegistered = false;
}

Animator::Value* Animator::FindValue(std::string_view name) {
    for (Value& v : m_Values)
        if (v.name == name) return &v;
    return nullptr;
}

const Animator::Value* Animator::FindValue(std::string_view name) const {
    return const_cast<Animator*>(this)->FindValue(name);
}

// The reference points into m_Values and holds only until another new name is added.
Animator::Value& Animator::ValueFor(std::string_view name) {
    if (Value* v = FindValue(name)) return *v;
    m_Values.push_back(Value{std::string(name)});
    return m_Values.back();
}

void Animator::SetFloat(std::string_view name, float value) { ValueFor(name).number = value; }
void Animator::SetBool(std::string_view name, bool value) { ValueFor(name).flag = value; }

float Animator::GetFloat(std::string_view name) const {
    const Value* v = FindValue(name);
    return v ? v->number : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const Value* v = FindValue(name);
    return v && v->flag;
}

const std::string& Animator::GetCurrentStateName() const {
    static const std::string kNone;
    return m_Current >= 0 && m_Current < static_cast<int>(m_States.size()) ? m_States[m_Current].name : kNone;
}

int Animator::ChooseState() const {
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(m_States.size()); ++i) {
        const std::string& condition = m_States[i].condition;
        // A state without a condition is taken only while nothing is chosen, but a true condition
        // replaces any earlier choice. With an unconditional state listed first and two
        // conditional ones after it, both bools true gives 2 and both false gives 0.
        if (condition.empty() ? chosen < 0 : GetBool(condition)) chosen = i;
    }
    return chosen;
}

Transform* Animator::Bone(const std::string& name) {
    if (name.empty()) return GetTransform();
    for (BoneSlot& slot : m_Bones)
        if (slot.name == name) {
            // A bone found once and destroyed since is looked for again.
            if (!slot.transform) slot.transform = FindDescendant(*GetTransform(), name);
            return slot.transform.Get();
        }
    // A missing child is stored as an empty slot: the warning comes once, yet later calls search
    // again and pick up a child added since.
    Transform* found = FindDescendant(*GetTransform(), name);
    if (!found) Debug::LogWarning("Animator on '" + GetObjectName() + "': no child named '" + name + "'");
    m_Bones.push_back({name, Handle<Transform>(found)});
    return found;
}

Vec3 Animator::ReadChannel(Transform& bone, AnimatorChannel channel) const {
    switch (channel) {
    case AnimatorChannel::Position: return bone.GetLocalPosition();
    case AnimatorChannel::Rotation: return bone.GetLocalEulerAngles();
    case AnimatorChannel::Scale: return bone.GetLocalScale();
    }
    return Vec3(0.0f);
}

void Animator::WriteChannel(Transform& bone, AnimatorChannel channel, const Vec3& value, const Vec3* from,
                            float blend) {
    switch (channel) {
    case AnimatorChannel::Position:
        bone.SetLocalPosition(from ? glm::mix(*from, value, blend) : value);
        break;
    case AnimatorChannel::Scale:
        bone.SetLocalScale(from ? glm::mix(*from, value, blend) : value);
        break;
    case AnimatorChannel::Rotation: {
        // The blend from the old pose turns the short way by slerp, unlike the per-angle
        // interpolation between keys.
        const Quat to = EulerToQuat(value);
        bone.SetLocalRotation(from ? glm::normalize(glm::slerp(EulerToQuat(*from), to, blend)) : to);
        break;
    }
    }
}

void Animator::EnterState(int index) {
    // -2 means no state was chosen yet; the first one applies at full strength, with no blend.
    const bool isFirst = m_Current == -2;
    m_Current = index;
    m_StateTime = 0.0f;
    m_TransitionFrom.clear();
    if (isFirst || index < 0 || m_TransitionTime <= 0.0f) return;
    for (const AnimatorTrack& track : m_States[index].tracks) {
        Transform* bone = Bone(track.bone);
        // The zero for a missing bone keeps the entries aligned with the tracks, which Evaluate
        // pairs by index.
        m_TransitionFrom.push_back(bone ? ReadChannel(*bone, track.channel) : Vec3(0.0f));
    }
}

void Animator::Evaluate(float seconds) {
    const int wanted = ChooseState();
    // The entering frame adds no time, so a state played in time first shows its pose at 0.
    if (wanted != m_Current) EnterState(wanted);
    else m_StateTime += seconds;
    if (m_Current < 0) return;

    const AnimatorState& state = m_States[m_Current];
    float t = m_StateTime;
    if (!state.blendParameter.empty()) {
        t = GetFloat(state.blendParameter);
    } else if (state.loop) {
        const float length = LastKeyTime(state);
        // m_StateTime itself keeps growing, or the blend would start over on each loop. With
        // length 2, a state time of 5 samples at 1.
        if (length > 0.0f) t = std::fmod(m_StateTime, length);
    }
    // False when EnterState left no pose behind, and for a transition time of 0, which keeps the
    // division below from dividing by zero. With 0.2 seconds, a state time of 0.05 blends at 0.25.
    const bool isBlending = m_TransitionFrom.size() == state.tracks.size() && m_StateTime < m_TransitionTime;
    const float blend = isBlending ? m_StateTime / m_TransitionTime : 1.0f;
    for (std::size_t i = 0; i < state.tracks.size(); ++i) {
        const AnimatorTrack& track = state.tracks[i];
        Transform* bone = Bone(track.bone);
        // Sample gives zero for a track without keys, which would shrink a scale to nothing, so
        // such tracks are skipped.
        if (!bone || track.keys.empty()) continue;
        WriteChannel(*bone, track.channel, Sample(track.keys, t), isBlending ? &m_TransitionFrom[i] : nullptr, blend);
    }
}

}  // namespace engine
