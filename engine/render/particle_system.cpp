/*
 * Simulates particles on the CPU. Play resets the cycle and runs a zero-length Simulate; later
 * Simulate calls age and move the live particles, drop the expired ones, then walk the cycle and
 * emit what bursts and rate call for. Emission goes through EmitOne, which enforces the cap and
 * draws start values from the system's own generator. SizeOf and ColorOf derive the current look
 * from age, so a particle stores only its start values.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem, Renderer)

namespace {
Color ColorTimes(const Color& c, const glm::vec4& k) { return {c.r * k.x, c.g * k.y, c.b * k.z, c.a * k.w}; }
}  // namespace

void ParticleBurst::Reflect(StructBuilder<ParticleBurst>& s) {
    s.Field("m_Time", &ParticleBurst::m_Time).Field("m_Count", &ParticleBurst::m_Count);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("m_Duration", &ParticleSystem::m_Duration)
        .Field("m_Looping", &ParticleSystem::m_Looping)
        .Field("m_PlayOnAwake", &ParticleSystem::m_PlayOnAwake)
        .Field("m_StartLifetime", &ParticleSystem::m_StartLifetime)
        .Field("m_StartSpeed", &ParticleSystem::m_StartSpeed)
        .Field("m_StartSize", &ParticleSystem::m_StartSize)
        .Field("m_StartRotation", &ParticleSystem::m_StartRotation)
        .Field("m_StartColors", &ParticleSystem::m_StartColors)
        .Field("m_ColorOverLifetime", &ParticleSystem::m_ColorOverLifetime)
        .Field("m_SizeOverLifetime", &ParticleSystem::m_SizeOverLifetime)
        .Field("m_GravityModifier", &ParticleSystem::m_GravityModifier)
        .Field("m_EmissionRate", &ParticleSystem::m_EmissionRate)
        .Field("m_Bursts", &ParticleSystem::m_Bursts)
        .Field("m_Shape", &ParticleSystem::m_Shape)
        .Field("m_ShapeRadius", &ParticleSystem::m_ShapeRadius)
        .Field("m_ConeAngle", &ParticleSystem::m_ConeAngle)
        .Field("m_MaxParticles", &ParticleSystem::m_MaxParticles)
        .Field("m_SimulationSpace", &ParticleSystem::m_SimulationSpace);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    Clear();
    // Play does nothing to a system that is already playing, so the flag must be cleared for a
    // re-enabled one to restart.
    m_IsPlaying = false;
    // Seeded per object so that two effects do not spray the same pattern, yet the same
    // run gives the same picture.
    m_Random.seed(static_cast<std::uint32_t>(GetInstanceId() * 2654435761u) | 1u);
    if (m_PlayOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    if (!m_IsPlaying) {
        // Set before Simulate, which returns ahead of the emission part when the system is not
        // playing.
        m_IsPlaying = true;
        m_CycleTime = 0.0f;
        m_Fired.assign(m_Bursts.size(), false);
        m_RateCarry = 0.0f;
        // A burst at time 0 shows in the very frame of the call.
        Simulate(0.0f);
    }
    if (!withChildren) return;
    // The list already reaches the whole subtree, so each child is started without its own
    // children.
    for (ParticleSystem* child : GetGameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (child != this) child->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    m_IsPlaying = false;
    if (clear) Clear();
    if (!withChildren) return;
    for (ParticleSystem* child : GetGameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (child != this) child->Stop(false, clear);
}

float ParticleSystem::Range(const Vec2& minMax) {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    // A draw of 0.5 from {2, 5} gives 3.5.
    return minMax.x + (minMax.y - minMax.x) * d(m_Random);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap a new particle is dropped, not queued. A negative cap counts as 0.
    if (static_cast<int>(m_Particles.size()) >= std::max(m_MaxParticles, 0)) return;
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    Vec3 direction;
    switch (m_Shape) {
        case ParticleShape::Cone: {
            const float angle = Clamp(m_ConeAngle, 0.0f, 180.0f) * kDegToRad;
            // Uniform over the cap of directions within `angle` of +z.
            const float z = 1.0f - (1.0f - std::cos(angle)) * (unit(m_Random) * 0.5f + 0.5f);
            const float a = (unit(m_Random) * 0.5f + 0.5f) * kTwoPi;
            // z is the cosine of the angle to the axis and r its sine, which gives the direction
            // unit length. The max keeps rounding from handing sqrt a negative number.
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = {r * std::cos(a), r * std::sin(a), z};
            break;
        }
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            // Points of the cube outside the unit ball are redrawn, as normalising them would
            // crowd directions towards the corners. Points near the centre are redrawn because
            // their length is too small to divide by.
            do {
                direction = {unit(m_Random), unit(m_Random), unit(m_Random)};
            } while (glm::dot(direction, direction) > 1.0f || glm::dot(direction, direction) < 1e-6f);
            direction = glm::normalize(direction);
            if (m_Shape == ParticleShape::Hemisphere) direction.y = std::abs(direction.y);
            break;
        }
    }
    Particle p;
    const Vec3 local = direction * m_ShapeRadius;
    const Vec3 velocity = direction * Range(m_StartSpeed);
    // World particles take the emitter's pose once, at birth. Velocity is only rotated, so the
    // object's scale does not change the speed.
    if (m_SimulationSpace == ParticleSpace::World) {
        const Transform* t = GetTransform();
        p.position = t->TransformPoint(local);
        p.velocity = t->GetRotation() * velocity;
    } else {
        p.position = local;
        p.velocity = velocity;
    }
    p.age = 0.0f;
    // The floor keeps age / lifetime in SizeOf and ColorOf from dividing by zero.
    p.lifetime = std::max(Range(m_StartLifetime), 1e-3f);
    p.size = Range(m_StartSize);
    p.rotation = Range(m_StartRotation) * kDegToRad;
    if (m_StartColors.empty()) {
        p.color = Color{};
    } else {
        // Both bounds are inclusive, hence size - 1; the empty list is handled above, where that
        // would wrap.
        std::uniform_int_distribution<std::size_t> pick(0, m_StartColors.size() - 1);
        p.color = m_StartColors[pick(m_Random)];
    }
    m_Particles.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    seconds = std::max(seconds, 0.0f);
    // Age and move what lives before emitting, so that new particles start at the shape.
    Vec3 gravity(0.0f, -9.81f * m_GravityModifier, 0.0f);
    // Turns world down into the emitter's axes, so that local particles still fall downwards when
    // the emitter is tilted.
    if (m_SimulationSpace == ParticleSpace::Local) gravity = glm::inverse(GetTransform()->GetRotation()) * gravity;
    for (Particle& p : m_Particles) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_IsPlaying) return;

    // A zero duration would make every step 0, and a looping system would never use up the
    // remaining time.
    const float duration = std::max(m_Duration, 1e-3f);
    float remaining = seconds;
    m_Fired.resize(m_Bursts.size(), false);
    // Each pass runs to the end of the cycle or of the time left. With a duration of 1, a cycle
    // time of 0.9 and 0.3 s to go, the first pass takes 0.1 and wraps, the second takes 0.2 and
    // ends.
    while (true) {
        const float step = std::min(remaining, duration - m_CycleTime);
        m_CycleTime += step;
        remaining -= step;
        for (std::size_t i = 0; i < m_Bursts.size(); ++i) {
            if (m_Fired[i] || m_Bursts[i].m_Time > m_CycleTime) continue;
            m_Fired[i] = true;
            Emit(m_Bursts[i].m_Count);
        }
        // Carries the fraction of a particle between steps: at 50 per second and 1/60 s, the first
        // step reaches 0.83 and emits none, the second reaches 1.67, emits one and keeps 0.67.
        m_RateCarry += std::max(m_EmissionRate, 0.0f) * step;
        const int due = static_cast<int>(m_RateCarry);
        m_RateCarry -= static_cast<float>(due);
        Emit(due);
        if (m_CycleTime < duration) break;
        // Checked after emission, so a burst set exactly at the end of the cycle still fires.
        if (!m_Looping) {
            m_IsPlaying = false;
            break;
        }
        m_CycleTime = 0.0f;
        m_Fired.assign(m_Bursts.size(), false);
        // When the time ends exactly on the wrap, bursts at time 0 of the new cycle wait for the
        // next call.
        if (remaining <= 0.0f) break;
    }
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = p.age / p.lifetime;
    return p.size * (m_SizeOverLifetime.keys.empty() ? 1.0f : m_SizeOverLifetime.Evaluate(t));
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return ColorTimes(p.color, m_ColorOverLifetime.Evaluate(p.age / p.lifetime));
}

}  // namespace engine
