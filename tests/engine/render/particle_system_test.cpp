/*
 * Drives a ParticleSystem by hand and checks how activation, Play, Stop and elapsed time change
 * its particles. The tests start from an inactive object, switch it on, then move time forward
 * with Simulate rather than with frames, so ages and counts are exact. The expected numbers lean
 * on the component's defaults: a burst of 10, lifetimes of 0.4 to 0.8 s and a duration of 1 s.
 * Changing a default means working these numbers out again.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"

namespace engine {
namespace {

// An inactive effect object, as a pool keeps its copies.
ParticleSystem* MakeEffect(const char* name, bool playOnAwake) {
    // The object is switched off before the component is added, so the play-on-awake choice is in
    // place before the first activation acts on it.
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->SetPlayOnAwake(playOnAwake);
    return ps;
}

TEST(ParticleSystem, BurstsWhenItsObjectIsActivated) {
    Runtime runtime;
    ParticleSystem* ps = MakeEffect("hit", true);
    EXPECT_EQ(ps->GetParticleCount(), 0);
    ps->GetGameObject()->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->GetParticleCount(), 10) << "the default burst of 10 at time 0";
}

TEST(ParticleSystem, WaitsForPlayWhenNotSetToPlayOnActivation) {
    Runtime runtime;
    ParticleSystem* ps = MakeEffect("dust", false);
    ps->GetGameObject()->SetActive(true);
    EXPECT_FALSE(ps->IsPlaying());
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->GetParticleCount(), 0);
}

TEST(ParticleSystem, ReactivationStartsAFreshBurst) {
    Runtime runtime;
    ParticleSystem* ps = MakeEffect("hit", true);
    ps->GetGameObject()->SetActive(true);
    // 0.2 s is shorter than the shortest life of 0.4 s, so the first ten particles are still alive
    // when the object goes off. Keeping them would give 20 particles, or ages above zero.
    ps->Simulate(0.2f);
    ps->GetGameObject()->SetActive(false);
    ps->GetGameObject()->SetActive(true);
    EXPECT_EQ(ps->GetParticleCount(), 10);
    for (const auto& p : ps->GetParticles()) EXPECT_EQ(p.age, 0.0f);
}

TEST(ParticleSystem, PlayWithChildrenStartsEverySystemBelow) {
    Runtime runtime;
    ParticleSystem* root = MakeEffect("root", false);
    root->GetGameObject()->SetActive(true);
    ParticleSystem* sparks = MakeEffect("child", false);
    sparks->GetTransform()->SetParent(root->GetTransform(), false);
    sparks->GetGameObject()->SetActive(true);
    // The false argument leaves children out, while the plain Play() below includes them. The root
    // is stopped in between so that the second call starts it again.
    root->Play(false);
    EXPECT_FALSE(sparks->IsPlaying());
    root->Stop(false, true);
    root->Play();
    EXPECT_TRUE(root->IsPlaying());
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_EQ(sparks->GetParticleCount(), 10);
}

TEST(ParticleSystem, ParticlesDieAtTheEndOfTheirLifeAndTheSystemStops) {
    Runtime runtime;
    ParticleSystem* ps = MakeEffect("hit", true);
    ps->GetGameObject()->SetActive(true);
    // Default lifetimes are 0.4 to 0.8 s and the duration 1 s, without looping.
    ps->Simulate(0.3f);
    EXPECT_EQ(ps->GetParticleCount(), 10);
    // Simulated time adds up: 0.3 + 0.6 = 0.9 s is past the longest life but still inside the 1 s
    // duration, so the system plays on with no particles. Another 0.2 s makes 1.1 s and ends it.
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());
    ps->Simulate(0.2f);
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystem, LeavesTheGamesRandomSequenceAlone) {
    Runtime runtime;
    Random::Seed(7);
    // This is the first draw after seed 7. If the burst took even one number from the shared
    // generator, the draw after reseeding would be a later one in the sequence.
    const int expected = Random::Range(0, 1000000);
    Random::Seed(7);
    ParticleSystem* ps = MakeEffect("hit", true);
    ps->GetGameObject()->SetActive(true);
    ps->Simulate(0.1f);
    EXPECT_EQ(Random::Range(0, 1000000), expected);
}

TEST(ParticleSystem, ColourAndSizeFollowWhatTheDesignerSetOverALife) {
    Runtime runtime;
    ParticleSystem* ps = MakeEffect("hit", true);
    const ObjectType& type = *ps->GetType();
    // The field is reached by its stored name and cast without a check, so the cast must match the
    // type the component declares.
    auto& fade = *static_cast<Gradient*>(type.FindField("m_ColorOverLifetime")->Get(ps));
    // Alpha goes from 1 at birth to 0 at the end of life, with the keys listed last one first.
    fade.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    auto& shrink = *static_cast<AnimationCurve*>(type.FindField("m_SizeOverLifetime")->Get(ps));
    shrink = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    ps->GetGameObject()->SetActive(true);
    // A copy, so changing its age below leaves the live particle alone. At half its lifetime both
    // the alpha and the size factor are 0.5.
    ParticleSystem::Particle p = ps->GetParticles().front();
    EXPECT_FLOAT_EQ(ps->ColorOf(p).a, 1.0f);
    p.age = p.lifetime * 0.5f;
    EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 1e-5f);
    EXPECT_NEAR(ps->SizeOf(p), p.size * 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
