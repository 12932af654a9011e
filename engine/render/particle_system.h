// Bursts of small camera-facing squares: the hit sparks and the dust of a knocked-out
// weapon. A system emits for m_Duration seconds (again and again when looping), in bursts
// at set times and at a steady rate; each particle flies from the emitter's shape with a
// random speed, lifetime and size, its size and colour changing over its life.
#pragma once

#include <random>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/anim/gradient.h"
#include "engine/math/color.h"
#include "engine/math/conventions.h"
#include "engine/render/renderer.h"

namespace engine {

enum class ParticleShape {
    Sphere,      // every direction
    Hemisphere,  // the half around the emitter's up (+y)
    Cone,        // within m_ConeAngle of the emitter's forward (+z)
};

enum class ParticleSpace {
    World,  // particles stay where they were emitted when the emitter moves
    Local,  // particles move with the emitter
};

struct ParticleBurst {
    float m_Time = 0.0f;  // seconds after the start of each cycle
    int m_Count = 10;
    static void Reflect(StructBuilder<ParticleBurst>& s);
};

class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vec3 position;  // world or local, after m_SimulationSpace
        Vec3 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;  // radians
        Color color;
    };

    ParticleSystem() : Renderer(Kind::Particles) {}

    // Starts from the beginning of a cycle; a system that is already playing goes on.
    // With children, every particle system below this object (inactive ones included)
    // is started too.
    void Play(bool withChildren = true);
    // Stops emitting; what is alive lives out its life unless `clear` is set.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes every live particle.
    void Clear() { m_Particles.clear(); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    bool IsPlaying() const { return m_IsPlaying; }
    // Playing, or with particles still alive.
    bool IsAlive() const { return m_IsPlaying || !m_Particles.empty(); }
    int GetParticleCount() const { return static_cast<int>(m_Particles.size()); }
    const std::vector<Particle>& GetParticles() const { return m_Particles; }
    // Advances by `seconds` of game time: emission, motion, ageing. The renderer calls it
    // once a frame, so a run without a renderer spends nothing on effects.
    void Simulate(float seconds);

    // The current size and colour of a particle, from its start values and its age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    bool IsPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    ParticleSpace GetSimulationSpace() const { return m_SimulationSpace; }

    // A fresh start each time the object is activated: old particles go, and the system
    // plays when m_PlayOnAwake is set.
    void OnEnable() override;

    static void Reflect(TypeBuilder<ParticleSystem>& t);

private:
    void EmitOne();
    float Range(const Vec2& minMax);

    float m_Duration = 1.0f;
    bool m_Looping = false;
    bool m_PlayOnAwake = true;
    Vec2 m_StartLifetime{0.4f, 0.8f};  // seconds, min and max
    Vec2 m_StartSpeed{2.0f, 5.0f};     // units per second, min and max
    Vec2 m_StartSize{0.15f, 0.3f};     // units, min and max
    Vec2 m_StartRotation{0.0f, 360.0f};  // degrees, min and max
    // Each particle takes one at random; none means white.
    std::vector<Color> m_StartColors;
    // Multiplies the start colour over a particle's life (0 = born, 1 = gone).
    Gradient m_ColorOverLifetime;
    // Multiplies the start size over a particle's life; no keys means 1 throughout.
    AnimationCurve m_SizeOverLifetime;
    // World gravity (-9.81 y) times this.
    float m_GravityModifier = 0.0f;
    float m_EmissionRate = 0.0f;  // particles per second while playing
    std::vector<ParticleBurst> m_Bursts{ParticleBurst{}};
    ParticleShape m_Shape = ParticleShape::Sphere;
    float m_ShapeRadius = 0.1f;
    float m_ConeAngle = 25.0f;  // degrees
    int m_MaxParticles = 200;
    ParticleSpace m_SimulationSpace = ParticleSpace::World;

    std::vector<Particle> m_Particles;
    bool m_IsPlaying = false;
    float m_CycleTime = 0.0f;
    std::vector<bool> m_Fired;  // per burst, this cycle
    float m_RateCarry = 0.0f;
    // Its own generator: effects must not shift the game's seeded random sequence.
    std::minstd_rand m_Random{12345u};
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ParticleShape, {"Sphere", 0}, {"Hemisphere", 1}, {"Cone", 2})
ENGINE_ENUM_NAMES(engine::ParticleSpace, {"World", 0}, {"Local", 1})
