/*
 * Checks the cat and disco powers frame by frame: the sounds they make, the moments at which they
 * act, and the state in which they leave their robot. The tests step to just before and just after
 * an expected moment, so a change in a power's timing shows up as a failure. Robots and power
 * objects are watched through Refs, because either may be destroyed in the middle of a test. The
 * disco tests also follow the robot's body, which the walk animation normally moves and which the
 * power takes over for the dance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/powers/CatPower.h"
#include "game/powers/DiscoPower.h"
#include "tests/game/powers/PowerTestContext.h"

namespace game::testing {
namespace {

class CatDiscoTests : public PowerTestContext {
protected:
    // Jumps seen while stepping `seconds`: times the robot left the floor. `bodyHighest`,
    // when given, gets the highest local height of the robot's body over those frames.
    int CountJumps(const engine::Ref<Enemy>& e, double seconds, float* bodyHighest = nullptr) {
        // A jump is counted only on the frame where the robot passes from low to high, so one that
        // lasts twenty frames still counts once. The robot must come back below the threshold
        // before the next can count.
        int jumps = 0;
        bool up = false;
        const float floor = e ? e->transform().position().y : 0;
        // Seconds become frames at 60 per second: 3.9 s gives 234 steps.
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames && e; ++i) {
            StepFrames(1);
            // The step itself may destroy the robot, so the reference is tested again before its
            // position is read.
            if (!e) break;
            const bool high = e->transform().position().y > floor + 0.3f;
            if (high && !up) ++jumps;
            up = high;
            // The value is only ever raised, so the caller must start it below any height it
            // expects to see.
            if (bodyHighest) *bodyHighest = std::max(*bodyHighest, Body(e.get())->localPosition().y);
        }
        return jumps;
    }
    static engine::Transform* Body(Enemy* e) { return e->transform().GetChild(0); }
    // Lowest and highest local height of the robot's body over `frames` frames.
    std::pair<float, float> BodyRange(Enemy* e, int frames) {
        // The height before the first step is included, so the range covers one sample more than
        // `frames`.
        float low = Body(e)->localPosition().y, high = low;
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            low = std::min(low, Body(e)->localPosition().y);
            high = std::max(high, Body(e)->localPosition().y);
        }
        return {low, high};
    }
};

TEST_F(CatDiscoTests, TheCatMeowsFightsKnocksItsRobotSidewaysAndUpThenSitsFacingTheAvatar) {
    ASSERT_NE(StartWithMap({Robot("T", 0, 12)}), nullptr);
    struct Row {
        const char* label;
        bool robotGone;
    };
    // Both rows share one map and check the same sounds and timing; only the knock itself needs a
    // living robot.
    for (const Row row : {Row{"robot there", false}, Row{"robot destroyed in flight", true}}) {
        SCOPED_TRACE(row.label);
        engine::Ref<Enemy> t = Held("T");
        // The previous row ends by destroying T, so a fresh robot is put under the map and given
        // the same name, by which Held finds it.
        if (!t) {
            engine::Instantiate(engine::Resources::Load<engine::Prefab>("Robots/RobotBasic"),
                                Vector3{0, 0, 12}, engine::Euler(0, 180, 0), &map()->transform())
                ->name = "T";
            StepFrames(1);
            t = Held("T");
        }
        // Taken before the cat is made, so that a meow played during its creation would count as
        // well.
        const float made = Now();
        auto* cat = Make<CatPower>(&Player::prefCatProjectil, {0, 0, 11});
        ASSERT_NE(cat, nullptr);
        StepFrames(1);
        EXPECT_FALSE(PlayedSince(Numbered("Cat", 1, 5), made).empty()) << "a meow on its first frame";
        t->EnableRb(true);  // as the button does before the flight
        // A cloud left over from the first row may still be under the map, so the test looks for
        // one more than before instead of exactly one.
        const int clouds = CopiesOf("CatFight");
        if (row.robotGone) {
            t->DestroyEnemy();
            StepFrames(1);
        }
        const float fight = Now();
        // In the second row the robot is already destroyed, so the cat is launched with a null
        // target and has to go through its whole routine alone.
        cat->LaunchFight(t.get());
        EXPECT_FALSE(PlayedSince(Numbered("FightCartoon", 1, 2), fight).empty());
        EXPECT_EQ(CopiesOf("CatFight"), clouds + 1);
        // The checks at 0.85 s and 0.95 s close in on the knock-out at 0.9 s from both sides.
        StepSeconds(0.85);
        EXPECT_TRUE(PlayedSince(Numbered("DeathRobot", 1, 12), fight).empty())
            << "the knock-out comes at 0.9 s";
        StepSeconds(0.1);
        EXPECT_FALSE(PlayedSince(Numbered("DeathRobot", 1, 12), fight).empty());
        if (t) {
            const Vector3 v = t->rb()->velocity();
            // The sign is dropped because the cat may knock the robot to either side; only the
            // speed along x is fixed.
            EXPECT_NEAR(std::abs(v.x), 12.f, 1.5f) << "along the world x axis";
            EXPECT_GT(v.y, 10.f);
            EXPECT_NEAR(v.z, 0.f, 1.f);
        } else {
            // Without this branch a robot that vanished in the first row would skip the velocity
            // checks unnoticed.
            EXPECT_TRUE(row.robotGone);
        }
        StepSeconds(0.5);
        auto* animator = cat->GetComponentInChildren<engine::Animator>(true);
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->currentStateName(), "Sit");
        const Vector3 toAvatar = glm::normalize(Avatar()->position() - cat->transform().position());
        // A dot product of two unit vectors above 0.99 allows about 8 degrees between the cat's
        // gaze and the avatar.
        EXPECT_GT(glm::dot(cat->transform().forward(), toAvatar), 0.99f) << "it looks at the avatar";
        if (t) t->DestroyEnemy();
        StepFrames(1);
    }
}

TEST_F(CatDiscoTests, TheDiscoDropsTheBodyDancesEightJumpsThenMakesADancingAlly) {
    ASSERT_NE(StartWithMap({Robot("T", 0, 12), Robot("Other", 6, 12)}), nullptr);
    engine::Ref<Enemy> t = Held("T");
    StepFrames(5);  // walking: the walk bobs the body above its rest height
    const float initPosy = Body(t.get())->localPosition().y;
    EXPECT_GE(initPosy, 0.5f) << "the body rests well above the feet, so that its drop shows";
    auto* disco = Make<DiscoPower>(&Player::prefDiscoPower, t->transform().position() + Vector3{0, 0.1f, 0});
    ASSERT_NE(disco, nullptr);
    // The power removes its own object, so `disco` must not be used after the dance; this Ref
    // tells whether the object is still there.
    engine::Ref<engine::GameObject> object(&disco->gameObject());
    const float launched = Now();
    disco->LaunchDiscoPartyBaby(t.get());
    EXPECT_FALSE(PlayedSince(Numbered("DiscoSound", 1, 3), launched).empty());
    EXPECT_FALSE(disco->_discoDance->activeSelf());
    // 0.12 s lies between the end of the drop at 0.1 s and the start of the dance at 0.15 s, so
    // the two stages are checked apart.
    StepSeconds(0.12);
    EXPECT_NEAR(Body(t.get())->localPosition().y, 0.f, 1e-4f) << "the body dropped in 0.1 s";
    EXPECT_FALSE(disco->_discoDance->activeSelf()) << "the dance starts at 0.15 s";
    // Three frames add 0.05 s, which makes about 0.17 s and puts the start of the dance just
    // behind.
    StepFrames(3);
    EXPECT_TRUE(disco->_discoDance->activeSelf());
    EXPECT_TRUE(t->afroHairCut->activeSelf());
    EXPECT_FALSE(Agent(t.get())->enabled()) << "the agent would overwrite the jump";
    // Starts below the expected height of 0, since CountJumps only raises it. Starting at 0 would
    // hide a body that stayed lower.
    float highestDancing = -1;
    EXPECT_EQ(CountJumps(t, 3.9, &highestDancing), 8);
    EXPECT_NEAR(highestDancing, 0.f, 1e-4f) << "the body stays down while the robot dances";
    StepSeconds(0.2);
    EXPECT_FALSE(object) << "removed at the end of the dance";
    EXPECT_EQ(t->lastState(), Enemy::kDisco);
    EXPECT_FALSE(t->isEnemy);
    EXPECT_TRUE(Agent(t.get())->enabled()) << "walking again as a dancing ally";
    EXPECT_TRUE(RobotNamed("Other")->isEnemy) << "only its own robot dances";

    // The body rises back in 0.8 s, then the walk bobs it again.
    const float rising = Body(t.get())->localPosition().y;
    // The rise has only just begun, so the body must have left the floor but still be well short
    // of its rest height. These bounds rule out both a body that stays down and one that snaps
    // back at once.
    EXPECT_GT(rising, 0.1f * initPosy);
    EXPECT_LT(rising, 0.6f * initPosy);
    StepSeconds(0.6);
    EXPECT_NEAR(Body(t.get())->localPosition().y, initPosy, 0.05f * initPosy) << "nearly back up";
    StepSeconds(0.15);
    const auto [low, high] = BodyRange(t.get(), 30);
    EXPECT_GT(high - low, 0.05f) << "the walk moves the body again";
}

// A robot in the air when its dance begins (thrown by a blast) dances where it is, off physics;
// when the dance ends it is set down on the mesh like a thrown robot that comes to rest, instead
// of standing in the air with its agent off the mesh.
TEST_F(CatDiscoTests, ARobotThatDancedInTheAirIsSetDownOnTheMesh) {
    ASSERT_NE(StartWithMap({Robot("T", 0, 12)}), nullptr);
    engine::Ref<Enemy> t = Held("T");
    // Physics has to be switched on first, as for a robot thrown by a blast; the robot is then
    // placed 6 above the floor.
    t->EnableRb(true);
    t->rb()->SetPosition({0, 6, 12});
    auto* disco = Make<DiscoPower>(&Player::prefDiscoPower, t->transform().position() + Vector3{0, 0.1f, 0});
    ASSERT_NE(disco, nullptr);
    disco->LaunchDiscoPartyBaby(t.get());
    StepSeconds(DiscoPower::kDanceDelaySeconds + 0.05);
    EXPECT_GT(t->transform().position().y, 4.f) << "dancing in the air";
    // The extra 0.05 s stepped above carries over, so this ends just after the dance and the robot
    // has already been set down.
    StepSeconds(DiscoPower::kDanceSeconds);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->lastState(), Enemy::kDisco);
    EXPECT_TRUE(Agent(t.get())->isOnNavMesh());
    EXPECT_NEAR(t->transform().position().y, 0.f, 0.2f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "NavMesh"), 0u);
}

TEST_F(CatDiscoTests, ADiscoRemovedBeforeItsDanceGivesTheBodyBackToTheWalk) {
    ASSERT_NE(StartWithMap({Robot("T", 0, 12)}), nullptr);
    engine::Ref<Enemy> t = Held("T");
    auto* disco = Make<DiscoPower>(&Player::prefDiscoPower, t->transform().position());
    ASSERT_NE(disco, nullptr);
    disco->LaunchDiscoPartyBaby(t.get());
    // The launch takes the body's local position away from the animator, so that the walk cannot
    // overwrite the drop. Whatever ends the disco has to give it back, or the body would stay
    // frozen.
    EXPECT_TRUE(AnimatorOf(t.get())->IsHeld(*Body(t.get()), engine::CurveProperty::LocalPosition));
    StepSeconds(0.05);
    // At 0.05 s the body is still dropping and the dance has not begun, so the release cannot come
    // from the normal end of the dance.
    engine::Destroy(&disco->gameObject());
    StepFrames(1);
    EXPECT_FALSE(AnimatorOf(t.get())->IsHeld(*Body(t.get()), engine::CurveProperty::LocalPosition));
    const auto [low, high] = BodyRange(t.get(), 60);
    EXPECT_GT(high - low, 0.05f) << "the walk bobs the body again";
}

TEST_F(CatDiscoTests, TheDiscoGoesWithItsRobot) {
    ASSERT_NE(StartWithMap({Robot("Early", 0, 12), Robot("Late", 4, 12)}), nullptr);
    struct Row {
        const char* robot;
        double destroyAfter;  // seconds after the launch
        bool danced;
    };
    // Early dies before the dance starts at 0.15 s and Late in the middle of it, so the removal is
    // checked both with the dance floor hidden and with it shown.
    for (const Row row : {Row{"Early", 0.05, false}, Row{"Late", 1.0, true}}) {
        SCOPED_TRACE(row.robot);
        engine::Ref<Enemy> e = Held(row.robot);
        auto* disco = Make<DiscoPower>(&Player::prefDiscoPower, e->transform().position());
        engine::Ref<engine::GameObject> object(&disco->gameObject());
        // The dance floor gets a reference of its own, because the power's object could disappear
        // and leave it behind.
        engine::Ref<engine::GameObject> floor(disco->_discoDance.get());
        disco->LaunchDiscoPartyBaby(e.get());
        StepSeconds(row.destroyAfter);
        ASSERT_TRUE(floor);
        EXPECT_EQ(floor->activeSelf(), row.danced);
        e->DestroyEnemy();
        StepSeconds(0.2);
        EXPECT_FALSE(object);
        EXPECT_FALSE(floor);
    }
}

}  // namespace
}  // namespace game::testing
