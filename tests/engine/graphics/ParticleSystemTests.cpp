/*
 * Exercises a particle system from activation to the death of its last particle, with time
 * advanced by hand through the test context. Each test takes an inactive object from NewSystem,
 * adjusts the settings, activates it and then steps time or calls Emit directly. The checks keep
 * emitting, playing and stopped apart: a system can have ended its emission and still not count as
 * stopped while particles are alive. The last two tests look at single particles instead of
 * counts, to check scale, disc and cone.
 */
#include "engine/graphics/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
        // With these settings the population levels off at 20 x 0.5 = 10 particles. The lifetime
        // is half the 1 s cycle, so tests can tell the end of emission from the death of the last
        // particle.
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
    // This takes the time to 1.25 s, past the 1 s duration, so only a looping system still emits
    // here.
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
    // At the stop the ages run from 0 to 0.5 s. After 0.25 s the older ones are gone, and after
    // 0.55 s in total even a particle born just before the stop has passed its 0.5 s lifetime.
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
    // 0.95 s is just inside the 1 s cycle, and the next step, to 1.05 s, is just past it.
    // Particles born near 1.0 s live until about 1.5 s, so the system still plays at 1.05 s and is
    // over at 1.55 s.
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
    // With its own playOnAwake off, the child can only have been started by the parent's Play.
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
    // The count would change if emission went on alone or ageing went on alone: nothing has died
    // after 0.2 s, and the frozen second is twice the lifetime.
    const int count = ps->particleCount();
    SetTimeScale(0);
    StepSeconds(1);
    EXPECT_EQ(ps->particleCount(), count);
}

// Size, speed and the emission disc follow the world scale, including a parent's.
TEST_F(ParticleSystemTests, ParticlesFollowTheTransformsScale) {
    struct Row {
        const char* label;
        Vector3 parentScale;
        Vector3 ownScale;
        // For the mirrored row this is (|-1| + |2| + |3|) / 3 = 2; without the absolute values it
        // would be 4 / 3.
        float factor;  // mean absolute axis of the world scale
    };
    const Row rows[] = {
        {"unscaled", {1, 1, 1}, {1, 1, 1}, 1.f},
        {"grown by its parent", {2, 2, 2}, {1.5f, 1.5f, 1.5f}, 3.f},
        {"shrunk", {1, 1, 1}, {0.25f, 0.25f, 0.25f}, 0.25f},
        {"mirrored and uneven", {1, 1, 1}, {-1, 2, 3}, 2.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        GameObject* parent = GameObject::Create("parent");
        parent->transform().SetLocalScale(row.parentScale);
        parent->transform().SetPosition({5, 0, 0});
        ParticleSystem* ps = NewSystem(false);
        ps->transform().SetParent(&parent->transform(), false);
        ps->transform().SetLocalScale(row.ownScale);
        ps->startSize = 0.5f;
        ps->startSpeed = 2.f;
        ps->shapeRadius = 1.f;
        ps->coneAngle = 0.f;
        ps->gameObject().SetActive(true);
        EXPECT_NEAR(ps->scaleFactor(), row.factor, 1e-4f);
        // Since playOnAwake is off, these 200 are the only particles, and no frame is stepped
        // before the checks, so they are still at their start points.
        ps->Emit(200);
        const Vector3 worldScale = glm::abs(ps->transform().lossyScale());
        for (const ParticleSystem::Particle& p : ps->particles()) {
            EXPECT_NEAR(p.size, 0.5f * row.factor, 1e-4f);
            EXPECT_NEAR(glm::length(p.velocity), 2.f * row.factor, 1e-3f);
            // on the disc stretched by the scale: local x-z within the radius, y on the plane
            const Vector3 offset = p.position - ps->transform().position();
            // Dividing by the scale turns the stretched disc back into one of radius 1. In the
            // mirrored row an offset of (0, 0, 2.7) becomes nz = 0.9, and 0.81 passes.
            const float nx = offset.x / worldScale.x, nz = offset.z / worldScale.z;
            EXPECT_LE(nx * nx + nz * nz, 1.f + 1e-3f);
            EXPECT_NEAR(offset.y, 0.f, 1e-4f);
        }
        Destroy(parent);
        // Destroy takes effect at the end of a frame, so one step clears this row's objects before
        // the next row builds its own.
        StepFrames(1);
    }
}

TEST_F(ParticleSystemTests, TheDiscSpreadsStartPointsAndTheConeBendsDirections) {
    ParticleSystem* ps = NewSystem(false);
    ps->shapeRadius = 2.f;
    ps->coneAngle = 60.f;
    ps->gameObject().SetActive(true);
    ps->Emit(300);
    float farthest = 0, widest = 0;
    for (const ParticleSystem::Particle& p : ps->particles()) {
        farthest = std::max(farthest, glm::length(p.position - ps->transform().position()));
        const Vector3 d = glm::normalize(p.velocity);
        // This is the angle from the y axis in degrees. Rounding can leave d.y slightly above 1,
        // where acos returns NaN, hence the clamp.
        widest = std::max(widest, std::acos(std::clamp(d.y, -1.f, 1.f)) / kDeg2Rad);
    }
    // The lower bounds show that points and directions really spread out; the upper ones hold them
    // to the radius and, with some margin, to the cone.
    EXPECT_GT(farthest, 1.5f);
    EXPECT_LE(farthest, 2.f + 1e-3f);
    EXPECT_GT(widest, 40.f) << "a 60 degree cone, far wider than the default 25";
    EXPECT_LT(widest, 68.f);
}

}  // namespace
}  // namespace engine::testing
