/*
 * Checks single tweens on transforms and on values reached through a getter and a setter. A tween
 * starts playing by itself once created, is advanced by the stepped frames of 1/60 s, and ends by
 * completing, by being killed or by losing its target. The chained setters adjust it before its
 * first frame. Tests count callbacks to tell these endings apart, and compare exactly where a
 * tween must land on its end value but with a tolerance on the way there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/TweenRunner.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Random.h"
#include "tests/support/CaseNames.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

class TweenTests : public EngineTestContext {
protected:
    Transform& NewTransform(const char* objectName = "target") {
        return GameObject::Create(objectName)->transform();
    }
};

void ExpectVecNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// On frame 59 the scale is still below 2, and frame 60 brings both the exact end value and the
// callback. The extra 30 frames show that a finished tween is dropped and does not call back
// again.
TEST_F(TweenTests, ReachesItsEndOnTheFrameOfItsDurationAndCompletesOnce) {
    Transform& t = NewTransform();
    int completions = 0;
    Tweens::DOScale(t, 2.f, 1.f)->SetEase(Ease::Linear)->OnComplete([&] { ++completions; });
    StepFrames(30);
    ExpectVecNear(t.localScale(), Vector3(1.5f));
    StepFrames(29);
    EXPECT_LT(t.localScale().x, 2.f);
    EXPECT_EQ(completions, 0);
    StepFrames(1);
    EXPECT_EQ(t.localScale(), Vector3(2.f));
    EXPECT_EQ(completions, 1);
    StepFrames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTests, DefaultEaseIsOutQuad) {
    Transform& t = NewTransform();
    auto tween = Tweens::DOMoveX(t, 4.f, 1.f);
    EXPECT_EQ(tween->ease(), Ease::OutQuad);
    StepFrames(30);
    EXPECT_NEAR(t.position().x, 3.f, 1e-4f);  // 4 * OutQuad(0.5)
}

// One jump: power is the height of an arc above the straight line from start to end, and jumps is
// how many arcs share the 2 s.
struct JumpCase {
    Vector3 start, end;
    float power;
    int jumps;
};

class JumpTests : public TweenTests, public ::testing::WithParamInterface<JumpCase> {};

// Follows the height through all 120 frames, counts the peaks and measures the highest point above
// the straight line. Linear ease makes the progress along that line simply frame / 120.
TEST_P(JumpTests, LandsExactlyOnItsEndAfterTheRequestedNumberOfArcs) {
    const JumpCase c = GetParam();
    Transform& t = NewTransform();
    t.SetPosition(c.start);
    bool done = false;
    Tweens::DOJump(t, c.end, c.power, c.jumps, 2.f)->SetEase(Ease::Linear)->OnComplete([&] { done = true; });
    // The starting height goes in first so that the first frame has a left neighbour to be
    // compared with.
    std::vector<float> heights{t.position().y};
    float highestAboveLine = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        StepFrames(1);
        heights.push_back(t.position().y);
        // For the uphill jump the line itself climbs from 0 to 1, so the arc has to be measured
        // from it and not from the start height.
        const float line = c.start.y + (c.end.y - c.start.y) * static_cast<float>(frame) / 120.f;
        highestAboveLine = std::max(highestAboveLine, t.position().y - line);
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(t.position(), c.end);  // exactly, not nearly
    int maxima = 0;
    // The test is strict on the left but not on the right, so a flat top of two equal samples
    // counts once. With 8 jumps an arc takes 15 frames and peaks between its 7th and 8th, which
    // can give two such samples.
    for (size_t i = 1; i + 1 < heights.size(); ++i)
        if (heights[i] > heights[i - 1] && heights[i] >= heights[i + 1]) ++maxima;
    EXPECT_EQ(maxima, c.jumps);
    // A peak between two frames is never sampled at its full height, so 2% of the power is
    // allowed.
    EXPECT_NEAR(highestAboveLine, c.power, c.power * 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Arcs, JumpTests,
                         ::testing::Values(JumpCase{{0, 0, 0}, {5, 0, 3}, 4, 1},    // station jump
                                           JumpCase{{1, 2, 3}, {1, 2, 3}, 1, 8},    // dance in place
                                           JumpCase{{0, 0, 0}, {-2, 1, 7}, 2, 3}),  // uphill
                         tvr::testing::NameFrom([](const JumpCase& row) {
                             return std::to_string(row.jumps) + " jumps";
                         }));

// Odd loops go out and even ones come back, so 8 loops end at the start scale after 2 s. At 1.75 s
// the seventh loop has just ended at 1.3. The callback belongs to the whole tween, not to a loop.
TEST_F(TweenTests, YoyoLoopsGoOutAndBackAndEndAtTheStart) {
    Transform& t = NewTransform();
    int completions = 0;
    // four pulses out and back: 8 loops of 0.25 s
    Tweens::DOScale(t, 1.3f, 0.25f)->SetLoops(8, LoopType::Yoyo)->OnComplete([&] { ++completions; });
    StepSeconds(0.25);
    ExpectVecNear(t.localScale(), Vector3(1.3f));
    StepSeconds(0.25);
    ExpectVecNear(t.localScale(), Vector3(1.f));
    StepSeconds(1.25);
    ExpectVecNear(t.localScale(), Vector3(1.3f));
    EXPECT_EQ(completions, 0);
    StepSeconds(0.25);
    EXPECT_EQ(t.localScale(), Vector3(1.f));
    EXPECT_EQ(completions, 1);
}

// At 0.75 s both are half-way through their second loop. Restart begins again from 0 and reads
// 0.5, while incremental carries on from the 1 it had reached and reads 1.5. After three loops
// they end at 1 and 3.
TEST_F(TweenTests, RestartAndIncrementalLoops) {
    Transform& restart = NewTransform("restart");
    Transform& incremental = NewTransform("incremental");
    Tweens::DOMoveX(restart, 1.f, 0.5f)->SetLoops(3)->SetEase(Ease::Linear);
    Tweens::DOMoveX(incremental, 1.f, 0.5f)->SetLoops(3, LoopType::Incremental)->SetEase(Ease::Linear);
    StepSeconds(0.75);
    EXPECT_NEAR(restart.position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(incremental.position().x, 1.5f, 1e-4f);
    StepSeconds(0.75);
    EXPECT_EQ(restart.position().x, 1.f);
    EXPECT_NEAR(incremental.position().x, 3.f, 1e-4f);
}

// 10 s of 0.5 s loops make 20 completed loops, and a loop count of -1 leaves the tween playing.
TEST_F(TweenTests, EndlessLoopsKeepGoing) {
    Transform& t = NewTransform();
    auto tween = Tweens::DOLocalRotate(t, {0, 0, 90}, 0.5f)->SetLoops(-1, LoopType::Yoyo);
    StepSeconds(10);
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_EQ(tween->CompletedLoops(), 20);
}

// Kill returns how many tweens it stopped. A plain kill leaves the value where it is and skips
// OnComplete; with complete set, the value jumps to its end and OnComplete runs during the call
// itself.
TEST_F(TweenTests, KillingATargetStopsItsTweensWithoutCompletingThemUnlessAsked) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    int completedA = 0, completedB = 0;
    Tweens::DOMoveX(a->transform(), 10.f, 1.f)->OnComplete([&] { ++completedA; });
    Tweens::DOScale(a->transform(), 3.f, 1.f)->OnComplete([&] { ++completedA; });
    Tweens::DOMoveX(b->transform(), 10.f, 1.f)->OnComplete([&] { ++completedB; });
    StepSeconds(0.5);
    const float stoppedAt = a->transform().position().x;

    EXPECT_EQ(Tweens::Kill(*a), 2);  // the object's tweens include its transform's
    EXPECT_EQ(Tweens::Kill(b->transform(), /*complete=*/true), 1);
    EXPECT_EQ(completedB, 1);
    EXPECT_EQ(b->transform().position().x, 10.f);
    StepSeconds(1);
    EXPECT_EQ(completedA, 0);
    EXPECT_EQ(a->transform().position().x, stoppedAt);
    EXPECT_EQ(completedB, 1);
    EXPECT_EQ(Tweens::Kill(*a), 0);
}

// The handle stays usable after the tween has died, so a caller can keep it and kill again without
// first asking whether it is active.
TEST_F(TweenTests, KillOnTheHandleAndAfterTheEndIsHarmless) {
    Transform& t = NewTransform();
    int completions = 0;
    auto tween = Tweens::DOMoveY(t, 5.f, 1.f)->OnComplete([&] { ++completions; });
    StepSeconds(0.5);
    tween->Kill();
    EXPECT_FALSE(tween->IsActive());
    tween->Kill(true);  // already dead: no jump, no callback
    StepSeconds(1);
    EXPECT_EQ(completions, 0);
    EXPECT_LT(t.position().y, 5.f);
}

// Four tweens end in four ways: killed by call, target destroyed, run to the end, and killed with
// complete set. OnKill belongs to the first two. Killing with complete set counts as a completion,
// so it does not run OnKill.
TEST_F(TweenTests, OnKillRunsOnceWhenATweenIsKilledOrLosesItsTargetButNeverOnCompletion) {
    GameObject* doomed = GameObject::Create("doomed");
    Transform& t = NewTransform();
    int killedByCall = 0, killedByTarget = 0, killedAtEnd = 0, killedComplete = 0, completions = 0;
    auto byCall =
        Tweens::DOMoveX(t, 5.f, 1.f)->OnKill([&] { ++killedByCall; })->OnComplete([&] { ++completions; });
    Tweens::DOScale(doomed->transform(), 2.f, 1.f)->OnKill([&] { ++killedByTarget; });
    Tweens::DOMoveY(t, 5.f, 0.5f)->OnKill([&] { ++killedAtEnd; })->OnComplete([&] { ++completions; });
    auto completed = Tweens::DOMoveZ(t, 5.f, 1.f)->OnKill([&] { ++killedComplete; });
    StepSeconds(0.25);
    // The second call finds the tween already dead and must not run OnKill again.
    byCall->Kill();
    byCall->Kill();
    completed->Kill(true);
    Destroy(doomed);
    StepSeconds(2);
    EXPECT_EQ(killedByCall, 1);
    EXPECT_EQ(killedByTarget, 1);
    EXPECT_EQ(killedAtEnd, 0);
    EXPECT_EQ(killedComplete, 0);
    EXPECT_EQ(completions, 1);  // only the tween that reached its end
}

// Covers both Destroy and DestroyImmediate, and both a transform tween and a generic one. The
// generic tween writes through a lambda and has no target to inspect, so the owner passed to
// Tween::To is what ties its life to an object.
TEST_F(TweenTests, ADestroyedTargetKillsItsTweensSilently) {
    GameObject* doomed = GameObject::Create("doomed");
    auto owner = GameObject::Create("owner");
    int completions = 0, writes = 0;
    float value = 0;
    Tweens::DOJump(doomed->transform(), {0, 0, 5}, 1, 8, 4.f)->OnComplete([&] { ++completions; });
    Tween::To(
        owner, [&] { return value; },
        [&](float v) {
            value = v;
            ++writes;
        },
        1.f, 1.f)
        ->OnComplete([&] { ++completions; });
    StepSeconds(0.25);
    Destroy(doomed);
    DestroyImmediate(owner);
    // Counted after the owner is gone, so a single later write would be noticed.
    const int writesBefore = writes;
    StepSeconds(5);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// StepSeconds counts unscaled time. In the first 0.5 s only the unscaled tween moves, to 0.5. At
// scale 2 the next 0.25 s count as 0.5 s for the scaled tween and as 0.25 s for the other, giving
// 0.5 and 0.75.
TEST_F(TweenTests, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    Transform& scaled = NewTransform("scaled");
    Transform& unscaled = NewTransform("unscaled");
    Tweens::DOMoveX(scaled, 1.f, 1.f)->SetEase(Ease::Linear);
    Tweens::DOMoveX(unscaled, 1.f, 1.f)->SetEase(Ease::Linear)->SetUpdate(true);
    SetTimeScale(0);
    StepSeconds(0.5);
    EXPECT_EQ(scaled.position().x, 0.f);
    EXPECT_NEAR(unscaled.position().x, 0.5f, 1e-4f);
    SetTimeScale(2);
    StepSeconds(0.25);
    EXPECT_NEAR(scaled.position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(unscaled.position().x, 0.75f, 1e-4f);
}

// After 1 s in all, 0.5 s of delay and 0.5 s of movement have passed, so x is half-way from 1 to
// 2. A start read at creation would give 1.0 instead.
TEST_F(TweenTests, DelayWaitsAndStartValuesAreReadWhenItEnds) {
    Transform& t = NewTransform();
    Tweens::DOMoveX(t, 2.f, 1.f)->SetDelay(0.5f)->SetEase(Ease::Linear);
    StepSeconds(0.25);
    EXPECT_EQ(t.position().x, 0.f);
    t.SetPosition({1, 0, 0});  // moved during the delay: the tween starts from here
    StepSeconds(0.75);
    EXPECT_NEAR(t.position().x, 1.5f, 1e-4f);
    StepSeconds(0.5);
    EXPECT_EQ(t.position().x, 2.f);
}

// A new tween does not cancel an older one on the same property. They write in order of creation,
// so the newer one decides while both run, and the scale goes back to following the older one
// after that.
TEST_F(TweenTests, TweensOnOnePropertyRunSideBySideAndTheLastCreatedWritesLast) {
    Transform& t = NewTransform();
    Tweens::DOScale(t, 2.f, 1.f)->SetEase(Ease::Linear);
    StepSeconds(0.5);                                                // 1.5 now
    Tweens::DOScale(t, 1.5f + 0.25f, 0.25f)->SetEase(Ease::Linear);  // a second press, from the current scale
    StepSeconds(0.25);
    // both wrote this frame; the newer one last
    EXPECT_NEAR(t.localScale().x, 1.75f, 1e-4f);
    StepSeconds(0.25);
    EXPECT_EQ(t.localScale().x, 2.f);  // the first one still runs to its own end
}

// The tween writes y and keeps the other axes as it finds them, so the x of 7 set half-way
// survives to the end.
TEST_F(TweenTests, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    Transform& parent = NewTransform("parent");
    Transform& child = GameObject::Create("child", &parent)->transform();
    child.SetLocalPosition({1, 2, 3});
    Tweens::DOLocalMoveY(child, 0.f, 1.f);
    StepSeconds(0.5);
    child.SetLocalPosition({7, child.localPosition().y, 3});
    StepSeconds(0.5);
    EXPECT_EQ(child.localPosition(), Vector3(7, 0, 3));
}

TEST_F(TweenTests, RelativeEndIsAnOffsetFromTheStart) {
    Transform& t = NewTransform();
    t.SetPosition({1, 1, 1});
    Tweens::DOMove(t, {0, -6, 0}, 1.f)->SetRelative();
    StepSeconds(1);
    EXPECT_EQ(t.position(), Vector3(1, -5, 1));
}

// From 350 to 10 the short way is 20 degrees through 0, so the middle is 0, not 180. FastBeyond360
// takes the angles as given: a full turn of 360 passes through 180, where the short way would not
// move at all. Comparing rotations by the angle between them avoids the difference between 0 and
// 360.
TEST_F(TweenTests, FastRotationTakesTheShortWayRound) {
    Transform& t = NewTransform();
    t.SetEulerAngles({0, 350, 0});
    Tweens::DORotate(t, {0, 10, 0}, 1.f)->SetEase(Ease::Linear);
    StepSeconds(0.5);
    EXPECT_NEAR(Angle(t.rotation(), Euler(0, 0, 0)), 0.f, 0.05f);
    StepSeconds(0.5);
    EXPECT_NEAR(Angle(t.rotation(), Euler(0, 10, 0)), 0.f, 0.05f);

    Transform& spin = NewTransform("spin");
    Tweens::DOLocalRotate(spin, {0, 360, 0}, 1.f, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    StepSeconds(0.5);
    EXPECT_NEAR(Angle(spin.localRotation(), Euler(0, 180, 0)), 0.f, 0.05f);
}

// Plays the whole 1 s shake on a fresh transform for a given seed and keeps every position. The
// same seed must give the same path bit for bit. Each axis stays within its own strength around
// the start, and the last frame is back at the start.
TEST_F(TweenTests, ShakeStaysWithinItsStrengthReturnsToTheStartAndRepeatsForASeed) {
    auto run = [&](uint64_t seed) {
        // Seeded before the tween is made, so that random numbers drawn at creation or while
        // playing are both covered.
        Random::InitState(seed);
        Transform& t = NewTransform();
        t.SetLocalPosition({1, 2, 3});
        Tweens::DOShakePosition(t, 1.f, {0.5f, 0.f, 2.f}, 10, 90, true);
        std::vector<Vector3> path;
        for (int i = 0; i < 60; ++i) {
            StepFrames(1);
            path.push_back(t.localPosition());
        }
        return path;
    };
    const auto first = run(42);
    const auto again = run(42);
    EXPECT_EQ(first, again);
    float largestZ = 0;
    for (const Vector3& p : first) {
        EXPECT_LE(std::abs(p.x - 1), 0.5f + 1e-4f);
        EXPECT_NEAR(p.y, 2.f, 1e-5f);  // no strength on y
        EXPECT_LE(std::abs(p.z - 3), 2.f + 1e-4f);
        largestZ = std::max(largestZ, std::abs(p.z - 3));
    }
    EXPECT_GT(largestZ, 0.2f);  // it did shake
    ExpectVecNear(first.back(), {1, 2, 3}, 1e-5f);
}

// Runs both endless tweens through three loops of 1 s and keeps the largest scale and tilt seen.
// They drive different properties of one transform and do not disturb each other.
TEST_F(TweenTests, EndlessRotationShakeOnTheRewardIcon) {
    Transform& icon = NewTransform();
    auto shake =
        Tweens::DOShakeRotation(icon, 1.f, {0, 0, 45}, 10, 90, true)->SetLoops(-1, LoopType::Restart);
    auto punch = Tweens::DOPunchScale(icon, {0.1f, 0.1f, 0.1f}, 1.f, 10, 1)->SetLoops(-1, LoopType::Restart);
    float biggest = 1, largestTilt = 0;
    for (int i = 0; i < 180; ++i) {
        StepFrames(1);
        biggest = std::max(biggest, icon.localScale().x);
        // A tilt to the other side can read as, say, 350 degrees. DeltaAngle turns it into -10
        // before the size is taken.
        largestTilt = std::max(largestTilt, std::abs(mathf::DeltaAngle(0, icon.localEulerAngles().z)));
        EXPECT_NEAR(icon.localEulerAngles().x, 0.f, 1e-3f);
    }
    EXPECT_NEAR(biggest, 1.1f, 0.01f);  // the punch peaks at start + punch
    EXPECT_GT(largestTilt, 5.f);
    EXPECT_LE(largestTilt, 45.f + 1e-3f);
    EXPECT_TRUE(shake->IsPlaying());
    EXPECT_TRUE(punch->IsPlaying());
}

// Tween::To works on any value its getter and setter agree on, here a float and a Color. At half
// time the fill and the alpha have both gone from 1 to 0.5.
TEST_F(TweenTests, GenericTweensDriveValuesThroughSetters) {
    GameObject* owner = GameObject::Create("image");
    float fill = 1;
    Color tint = Color::White();
    Tween::To(
        owner, [&] { return fill; }, [&](float v) { fill = v; }, 0.f, 0.5f)
        ->SetEase(Ease::Linear);
    Tween::To(
        owner, [&] { return tint; }, [&](const Color& c) { tint = c; }, Color::Clear(), 0.5f)
        ->SetEase(Ease::Linear);
    StepSeconds(0.25);
    EXPECT_NEAR(fill, 0.5f, 1e-4f);
    EXPECT_NEAR(tint.a, 0.5f, 1e-4f);
    StepSeconds(0.25);
    EXPECT_EQ(fill, 0.f);
    EXPECT_EQ(tint, Color::Clear());
}

// The completion runs on frame 30 and creates the second tween, which first plays on frame 31 and
// so needs until frame 60 for its 0.5 s. The active count of 1 shows that the finished tween has
// gone and the new one is registered.
TEST_F(TweenTests, TweensCreatedByACompletionStartOnTheNextFrame) {
    Transform& t = NewTransform();
    int chained = 0;
    Tweens::DOScale(t, 0.f, 0.5f)->OnComplete([&] {
        // the explosion's shrink then destroy
        Tweens::DOScale(t, 0.01f, 0.5f)->OnComplete([&] { ++chained; });
    });
    StepSeconds(0.5);
    EXPECT_EQ(t.localScale().x, 0.f);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    StepSeconds(0.5);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(t.localScale().x, 0.01f);
}

}  // namespace
}  // namespace engine::testing
