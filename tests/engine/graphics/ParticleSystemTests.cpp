#include "engine/graphics/ParticleSystem.h"

#include <gtest/gtest.h>

#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

class ParticleSystemTests : public EngineTestContext {
protected:
    // An inactive object, so that the settings are in place before it plays.
    ParticleSystem* NewSystem(bool playOnAwake = true) {
        GameObject* o = GameObject::Create("fx");
        o->SetActive(false);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->rateOverTime = 20;
        ps->startLifetimeSeconds = 0.5f;
        ps->durationSeconds = 1;
        return ps;
    }
};

TEST_F(ParticleSystemTests, PlaysOnActivationAndTheCountFollowsRateAndLifetime) {
    ParticleSystem* ps = NewSystem();
    EXPECT_FALSE(ps->isPlaying());
    ps->gameObject().SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    StepSeconds(0.25);
    EXPECT_EQ(ps->particleCount(), 5);  // 20 per second for 0.25 s
    StepSeconds(1);
    // steady state: rate x lifetime; the oldest ones die as new ones come
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    for (const auto& p : ps->particles()) EXPECT_LT(p.ageSeconds, 0.5f);
    EXPECT_TRUE(ps->isPlaying());  // looping
}

TEST_F(ParticleSystemTests, StopEndsEmissionAndLiveParticlesAgeOut) {
    ParticleSystem* ps = NewSystem();
    ps->gameObject().SetActive(true);
    StepSeconds(0.5);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped());  // particles still alive
    const int live = ps->particleCount();
    EXPECT_GT(live, 0);
    StepSeconds(0.25);
    EXPECT_LT(ps->particleCount(), live);
    StepSeconds(0.3);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTests, ANonLoopingSystemStopsPlayingOnceItsCycleAndParticlesAreOver) {
    ParticleSystem* ps = NewSystem();
    ps->looping = false;
    ps->bursts = {{0, 30}};
    ps->gameObject().SetActive(true);
    EXPECT_EQ(ps->particleCount(), 30);  // a burst at the start goes out at once
    StepSeconds(0.95);
    EXPECT_TRUE(ps->isEmitting());
    StepSeconds(0.1);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // its last particles are still alive
    StepSeconds(0.5);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTests, WithoutPlayOnAwakeItWaitsForPlayAndPlayReachesChildren) {
    ParticleSystem* parent = NewSystem(false);
    GameObject* child = GameObject::Create("sparks", &parent->gameObject().transform());
    auto* sparks = child->AddComponent<ParticleSystem>();
    sparks->playOnAwake = false;
    parent->gameObject().SetActive(true);
    StepSeconds(0.5);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_EQ(parent->particleCount(), 0);
    parent->Play();
    EXPECT_TRUE(sparks->isPlaying());
    StepSeconds(0.1);
    EXPECT_GT(parent->particleCount(), 0);
    parent->gameObject().SetActive(false);  // deactivation stops and clears
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_EQ(parent->particleCount(), 0);
}

TEST_F(ParticleSystemTests, TimeScaleZeroFreezesIt) {
    ParticleSystem* ps = NewSystem();
    ps->gameObject().SetActive(true);
    StepSeconds(0.2);
    const int count = ps->particleCount();
    SetTimeScale(0);
    StepSeconds(1);
    EXPECT_EQ(ps->particleCount(), count);
}

}  // namespace
}  // namespace engine::testing
