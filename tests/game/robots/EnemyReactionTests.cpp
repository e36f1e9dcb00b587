/*
 * Puts robots through what can happen to them during a level: switching off, channel swaps,
 * knock-backs, throws, rockets, explosions and shock waves, and listens for their footsteps. A
 * test builds a small map with StartWithMap, calls Play where the behaviour needs a running level,
 * acts on a robot directly, then steps frames or seconds before it looks at the result. Robots can
 * be destroyed while time is stepped, so tests that expect this hold an engine::Ref and ask it,
 * not the raw pointer, whether the robot still exists.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "engine/graphics/Material.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/time/Time.h"
#include "game/robots/SoundEnemy.h"
#include "tests/game/robots/RobotTestContext.h"
#include "tests/support/CaseNames.h"

namespace game::testing {
namespace {

class EnemyReactionTests : public RobotTestContext {
protected:
    // The game clock, read just before an action so that sounds and durations can be measured from
    // that moment.
    static float Now() { return engine::Time::time(); }
    // Whether the robot's effect child (FxIce, FxShock, FxShockwave) is shown.
    static bool Shown(Enemy* e, const char* child) {
        // A robot without a child of that name counts as not showing it.
        engine::Transform* t = e->transform().Find(child);
        return t && t->gameObject().activeSelf();
    }
    // Counts the objects under the map whose whole name matches. Spawned effects carry the
    // "(Clone)" suffix, so it has to be part of the name asked for.
    int ChildrenNamed(const std::string& name) const {
        int n = 0;
        for (engine::Transform* t : map()->GetComponentsInChildren<engine::Transform>(true))
            n += t->gameObject().name == name ? 1 : 0;
        return n;
    }
};

// "Later" gives the map a second station, so the end of the first one shows as actualStep going
// from 0 to 1.
TEST_F(EnemyReactionTests, ASwitchedOffRobotIsThrownStaysOffAndNoLongerHoldsItsStation) {
    ASSERT_NE(StartWithMap({Robot("Off", 6, 14)}, {Robot("Later", 0, 8)}), nullptr);
    Play();
    Enemy* robot = RobotNamed("Off");
    robot->RandomChange();  // a swap still pending when the robot is switched off
    StepFrames(3);
    // Read after three frames of play, as the standing height that the throw is measured against.
    const float groundY = robot->transform().position().y;
    robot->StateOff();
    EXPECT_FALSE(robot->isEnemy);
    EXPECT_FALSE(robot->canSwap);
    EXPECT_FALSE(robot->enabled());
    EXPECT_EQ(robot->actualFace(), nullptr);
    EXPECT_EQ(robot->screenMaterial()->color, engine::Color::Black());
    EXPECT_FALSE(robot->rb()->isKinematic);
    EXPECT_FALSE(Agent(robot)->enabled());
    EXPECT_EQ(map()->actualStep(), 1) << "its station ended at once";
    EXPECT_TRUE(Listed(StepAt(0), robot)) << "it keeps its place in the list";
    // The peak is followed frame by frame, since the robot may be on its way down again when the
    // half second is over.
    float highest = groundY;
    for (int i = 0; i < 30; ++i) {
        StepFrames(1);
        highest = std::max(highest, robot->transform().position().y);
    }
    EXPECT_GT(highest, groundY + 0.01f) << "thrown up";
    StepSeconds(6);  // long past the swap's state change and the rest delay
    EXPECT_EQ(AnimatorOf(robot)->currentStateName(), "Off");
    EXPECT_FALSE(AnimatorOf(robot)->GetBool("Walk"));
    EXPECT_FALSE(robot->isEnemy);
    EXPECT_FALSE(robot->enabled());
    EXPECT_FALSE(Agent(robot)->enabled());
    EXPECT_EQ(robot->actualFace(), nullptr);
    // One second is twice the delay of a swap, so a state change started by this call would have
    // brought back a face by the time it is checked.
    robot->RandomChange();
    StepSeconds(1);
    EXPECT_EQ(robot->actualFace(), nullptr) << "a switched-off robot cannot be swapped";
}

// Each round looks at both sides of the half-second delay: after 0.45 s the state is still the old
// one, after 0.55 s it is a different one.
TEST_F(EnemyReactionTests, AChannelSwapDrawsAnotherOfTheFiveStatesAfterHalfASecond) {
    ASSERT_NE(StartWithMap({Robot("S", 10, 25)}), nullptr);
    Play();
    Enemy* robot = RobotNamed("S");
    std::set<int> seen;
    // Every draw leaves out the current state, so four candidates remain. If the draw is even, a
    // given state is missed in all 40 rounds with a chance of about 0.75 to the 40th, or 1 in
    // 100,000, so the check that all five were seen is dependable.
    for (int i = 0; i < 40; ++i) {
        const int before = robot->lastState();
        robot->RandomChange();
        // The face goes and the agent stops at once; only the new state waits for the delay.
        EXPECT_EQ(robot->actualFace(), nullptr);
        EXPECT_FLOAT_EQ(Agent(robot)->speed, 0.f);
        StepSeconds(0.45);
        EXPECT_EQ(robot->lastState(), before) << "nothing before 0.5 s";
        StepSeconds(0.1);
        EXPECT_NE(robot->lastState(), before);
        EXPECT_GE(robot->lastState(), 0);
        EXPECT_LE(robot->lastState(), 4) << "never the disco";
        EXPECT_NE(robot->actualFace(), nullptr);
        seen.insert(robot->lastState());
    }
    EXPECT_EQ(seen.size(), 5u);

    // a second swap inside the half second replaces the first one's state change
    robot->StateDisco();
    // With swaps at 0 and 0.3 s, the first would change the state at 0.5 s and the second does so
    // at 0.8 s. The checks fall at 0.6 s, still disco, and at 0.85 s, changed. Disco is the
    // starting point because a swap never draws it, so any state change is bound to show.
    robot->RandomChange();
    StepSeconds(0.3);
    robot->RandomChange();
    StepSeconds(0.3);
    EXPECT_EQ(robot->lastState(), Enemy::kDisco);
    StepSeconds(0.25);
    EXPECT_NE(robot->lastState(), Enemy::kDisco);
}

TEST_F(EnemyReactionTests, SpeedChangesAddUpAndStopAtTheirFloors) {
    ASSERT_NE(StartWithMap({Robot("P", 10, 25)}), nullptr);
    Enemy* robot = RobotNamed("P");
    struct Case {
        const char* label;
        float agent, anim;    // before
        float dSpeed, dAnim;  // the change
        float agentAfter, animAfter;
    };
    // The floors are 0.25 for the agent and 0.15 for the animator. In the first row 0.4 - 0.25 =
    // 0.15 and 0.3 - 0.25 = 0.05 would both fall below them, so the floors themselves are
    // expected. The other two rows are plain sums.
    const Case cases[] = {
        {"plus at the floors", 0.4f, 0.3f, -0.25f, -0.25f, 0.25f, 0.15f},
        {"plus above them", 2.f, 1.f, -0.25f, -0.25f, 1.75f, 0.75f},
        {"minus", 2.f, 1.f, 1.f, 0.25f, 3.f, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        robot->SetSpeed(c.agent, c.anim);
        robot->ChangeSpeed(c.dSpeed, c.dAnim);
        EXPECT_FLOAT_EQ(Agent(robot)->speed, c.agentAfter);
        EXPECT_FLOAT_EQ(AnimatorOf(robot)->speed, c.animAfter);
    }
    // Two changes in a row build on each other rather than on the base speed: 2 + 1 - 0.25 = 2.75.
    robot->SetSpeed(2, 1);
    robot->ChangeSpeed(1, 0.25f);
    robot->ChangeSpeed(-0.25f, -0.25f);
    EXPECT_FLOAT_EQ(Agent(robot)->speed, 2.75f);
    robot->StateEnemy();  // a state change sets both afresh
    EXPECT_FLOAT_EQ(Agent(robot)->speed, robot->baseSpeed());
    EXPECT_FLOAT_EQ(AnimatorOf(robot)->speed, 1.f);
}

// "Other" stays in the station's list, so losing "Pushed" does not end the map's only station and
// the game is still Playing at the end.
TEST_F(EnemyReactionTests, AKnockBackFollowsTheAvatarsFacingAndOffTheMapTheKillZoneRemovesTheRobot) {
    ASSERT_NE(StartWithMap({Robot("Pushed", -8, 26), Robot("Other", 12, 30)}), nullptr);
    Play();
    Enemy* robot = RobotNamed("Pushed");
    Step* step = StepAt(0);
    const engine::Vector3 facing = Avatar()->forward();
    // hit on its left side; the push still goes where the avatar looks
    robot->Repulse(robot->transform().position() + engine::Vector3(-0.5f, 1, 0));
    EXPECT_FALSE(Agent(robot)->enabled());
    EXPECT_FALSE(robot->rb()->isKinematic);
    EXPECT_EQ(ChildrenNamed("Hit(Clone)"), 1);
    StepFrames(3);
    const engine::Vector3 v = robot->rb()->velocity();
    // The vertical part is dropped because only the horizontal direction matters. For unit
    // vectors, a dot product above 0.95 allows about 18 degrees between the push and the avatar's
    // facing.
    EXPECT_GT(glm::dot(glm::normalize(engine::Vector3(v.x, 0, v.z)), facing), 0.95f);

    engine::Ref<Enemy> ref(robot);
    ASSERT_TRUE(StepUntil(60 * 10, [&] { return !ref; })) << "over the edge and into the kill zone";
    // The robot is gone by now, so this pointer may only be compared, never followed.
    EXPECT_EQ(Count(step, robot), 0);
    EXPECT_EQ(ChildrenNamed("Puff(Clone)"), 1);
    EXPECT_EQ(state(), Game::States::Playing);
}

// Play is never called here: the removal works on the home screen, but the puff and the clean-up
// of the station's list belong to play, so the list keeps its one entry.
TEST_F(EnemyReactionTests, ARobotThatFallsBelowTheMapIsRemovedEvenOnTheHomeScreenWithoutAPuff) {
    ASSERT_NE(StartWithMap({Robot("Faller", 5, 20)}), nullptr);
    Enemy* robot = RobotNamed("Faller");
    engine::Ref<Enemy> ref(robot);
    robot->EnableRb(true);
    robot->rb()->SetPosition({30, -4.5f, 20});
    StepFrames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ChildrenNamed("Puff(Clone)"), 0);
    EXPECT_EQ(StepAt(0)->enemies.size(), 1u) << "outside play the list is left alone";
}

TEST_F(EnemyReactionTests, AThrownRobotAtRestGetsBackOnTheMeshAndWalksAgain) {
    ASSERT_NE(StartWithMap({Robot("Thrown", 6, 18)}), nullptr);
    Play();
    Enemy* robot = RobotNamed("Thrown");
    // Hands the robot over from its agent to physics, as a real throw does. A body that is still
    // kinematic would ignore the velocity added next.
    robot->EnableRb(true);
    robot->rb()->AddForce({1.5f, 4, 0}, engine::ForceMode::VelocityChange);
    StepSeconds(0.5);
    EXPECT_FALSE(Agent(robot)->enabled()) << "still in the air";
    // The agent switching back on marks the end of the recovery; the checks below describe what
    // must hold from that moment.
    ASSERT_TRUE(StepUntil(60 * 8, [&] { return Agent(robot)->enabled(); }));
    EXPECT_TRUE(robot->rb()->isKinematic);
    EXPECT_TRUE(AnimatorOf(robot)->enabled());
    EXPECT_TRUE(Agent(robot)->isOnNavMesh());
    const float d = glm::distance(robot->transform().position(), Avatar()->position());
    StepSeconds(1);
    // The avatar must be more than one unit nearer after a second, which shows real walking and
    // not just an enabled agent.
    EXPECT_LT(glm::distance(robot->transform().position(), Avatar()->position()), d - 1.f)
        << "the chase goes on";
    EXPECT_EQ(AnimatorOf(robot)->currentStateName(), "Walk");
}

TEST_F(EnemyReactionTests, ARobotAtRestOnACrateIsSetDownOnTheMeshBeforeItWalks) {
    // A height of 5 centred on 2.5 puts the crate's top at y = 5, just under the 5.2 the robot is
    // dropped from. The crate has a collider but no NavMeshSource, so the robot can come to rest
    // on it without standing on the mesh.
    const std::string crate =
        R"({"name": "Crate", "transform": {"position": [10, 2.5, 20], "scale": [3, 5, 3]},
                                  "components": [{"type": "BoxCollider"}]})";
    ASSERT_NE(StartWithMap({Robot("Climber", 6, 18)}, {}, {crate}), nullptr);
    Play();
    Enemy* robot = RobotNamed("Climber");
    robot->EnableRb(true);
    robot->rb()->SetPosition({10, 5.2f, 20});
    ASSERT_TRUE(StepUntil(60 * 8, [&] { return Agent(robot)->enabled(); }));
    EXPECT_TRUE(Agent(robot)->isOnNavMesh());
    // Back at floor height and not at 5: the robot was moved down to the mesh. The missing warning
    // below shows that its agent was not enabled while still off it.
    EXPECT_NEAR(robot->transform().position().y, 0.f, 0.2f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "NavMesh"), 0u);
}

// A hostile robot thrown hard (a black hole's blast, a rocket's push) must come back into play
// or die, or its station never ends. The fixture adds a platform beyond a 5 m gap (its own
// part of the mesh) and a pillar 40 m from the floor, 30 m high, with no mesh near its top.
struct ThrowRow {
    const char* label;
    engine::Vector3 from;
    engine::Vector3 velocity;
    bool backInPlay;  // walks again on its station's part of the mesh; else it is destroyed
};

// GoogleTest finds this through the namespace of ThrowRow, so it must stay beside the type. It
// makes a failing row print its label instead of its raw bytes.
void PrintTo(const ThrowRow& row, std::ostream* os) {
    *os << row.label;
}

class ThrownRobotTests : public RobotTestContext, public ::testing::WithParamInterface<ThrowRow> {};

TEST_P(ThrownRobotTests, ComesBackIntoPlayOrDiesSoItsStationEnds) {
    const ThrowRow& row = GetParam();
    // Centred on z = 60 and 30 long, the platform runs from z = 45 to 75, with its top at y = 0
    // like the floor. Its NavMeshSource puts it on the mesh, while the pillar has only a collider.
    const std::string platform =
        R"({"name": "Platform", "transform": {"position": [0, -0.5, 60], "scale": [10, 1, 30]},
            "components": [{"type": "BoxCollider"}, {"type": "NavMeshSource", "shape": "Box"}]})";
    const std::string pillar =
        R"({"name": "Pillar", "transform": {"position": [60, 15, 10], "scale": [4, 30, 4]},
            "components": [{"type": "BoxCollider"}]})";
    ASSERT_NE(StartWithMap({Robot("Thrown", 0, 20)}, {Robot("Later", -12, 0)}, {platform, pillar}), nullptr);
    Play();
    // A Ref, because two of the three rows end with the robot destroyed.
    engine::Ref<Enemy> robot(RobotNamed("Thrown"));
    robot->SetSpeed(0, 1);  // once back on its feet it stands, so the avatar is not reached
    robot->EnableRb(true);
    robot->rb()->SetPosition(row.from);
    robot->rb()->AddForce(row.velocity, engine::ForceMode::VelocityChange);
    // Waits for either outcome. The test for a destroyed robot comes first, so that the agent is
    // only looked up on a live one.
    ASSERT_TRUE(StepUntil(60 * 15, [&] { return !robot || Agent(robot.get())->isOnNavMesh(); }))
        << "neither walking on the mesh nor gone";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "NavMesh"), 0u) << "no agent woke off the mesh";
    if (row.backInPlay) {
        ASSERT_TRUE(robot) << "landed where it can walk again";
        EXPECT_TRUE(robot->isEnemy);
        // Standing on the mesh is not enough, since the platform is on it too but cut off by the
        // gap. A robot left there could not be reached and its station would stay open, so a path
        // to the station is required.
        EXPECT_FALSE(engine::NavigationWorld::Get()
                         .navMesh()
                         ->FindPath(robot->transform().position(), StepAt(0)->transform().position())
                         .empty())
            << "on the part of the mesh its station stands on";
        robot->StateOff();  // the player can reach it now
    } else {
        EXPECT_FALSE(robot);
        EXPECT_EQ(Count(StepAt(0), robot.get()), 0);
    }
    // Both branches must arrive here: the station ends whether the robot was destroyed or came
    // back and was switched off.
    EXPECT_EQ(map()->actualStep(), 1) << "its station ended";
    EXPECT_EQ(state(), Game::States::Playing);
}

// The second row, under gravity of 9.81 and without drag, stays in the air for about 1.7 s and
// covers about 16 units, from z = 36 to 52, well inside the platform. The third goes straight up
// from y = 31 and drops back onto the pillar's top at y = 30.
INSTANTIATE_TEST_SUITE_P(
    Throws, ThrownRobotTests,
    ::testing::Values(ThrowRow{"off the floor's side into the kill zone", {16, 0.5f, 10}, {14, 9, 0}, false},
                      ThrowRow{"across the gap onto the platform", {0, 0.5f, 36}, {0, 8, 9.5f}, true},
                      ThrowRow{"onto the top of the far pillar", {60, 31, 10}, {0, 6, 0}, false}),
    tvr::testing::NameFrom([](const ThrowRow& row) { return row.label; }));

// A later station's robots thrown off the map before the avatar gets there end nothing while
// that station is not current; it ends when the avatar lands on it.
TEST_F(EnemyReactionTests, AStationWhoseRobotsWereThrownOffBeforeTheAvatarCameEndsOnLanding) {
    ASSERT_NE(StartWithMap({Robot("Now", 6, 14)}, {Robot("Later", 0, 8)}), nullptr);
    Play();
    engine::Ref<Enemy> later(RobotNamed("Later"));
    later->EnableRb(true);
    later->rb()->SetPosition({30, -4.5f, 38});  // below the map: the fall-out rule removes it
    StepFrames(2);
    ASSERT_FALSE(later);
    EXPECT_EQ(map()->actualStep(), 0) << "its station was not current";
    // Ends the first station and makes the emptied one current. Nothing more happens until the
    // avatar lands there; then actualStep goes from 1 to 2 and, with no station left, the level is
    // won.
    RobotNamed("Now")->StateOff();
    ASSERT_EQ(map()->actualStep(), 1);
    ASSERT_TRUE(StepUntil(60 * 6, [&] { return map()->actualStep() == 2; })) << "ended on landing";
    ASSERT_TRUE(StepUntilState(Game::States::Win, 90));
}

TEST_F(EnemyReactionTests, ARocketFliesTheRobotAwayOnceAndItsLoopStopsWithTheLastRocket) {
    ASSERT_NE(StartWithMap({Robot("A", 8, 20), Robot("B", -8, 20)}), nullptr);
    Play();
    Enemy* a = RobotNamed("A");
    Enemy* b = RobotNamed("B");
    engine::Ref<Enemy> refA(a), refB(b);
    const float pressed = Now();
    a->RocketPower();
    a->RocketPower();  // a second press starts nothing more
    // Four would mean that the second press had launched another pair.
    EXPECT_EQ(ChildrenNamed("Rocket(Clone)"), 2) << "one per rocket spot";
    EXPECT_FALSE(Agent(a)->enabled());
    StepSeconds(0.5);
    b->RocketPower();
    StepSeconds(1.5);
    // Two seconds after the press, less than the shortest flight of 2.4 s, so the robot still
    // exists and its raw pointer may be used.
    EXPECT_GT(a->transform().position().y, 5.f);
    ASSERT_NE(Effect("Flyloop"), nullptr);
    ASSERT_TRUE(StepUntil(60 * 6, [&] { return !refA; }));
    const float flight = Now() - pressed;
    // A flight lasts between 2.4 and 4.4 s. The margins cover float rounding below and, above, the
    // two frames it may take until the removal is seen.
    EXPECT_GE(flight, 2.4f - 1e-3f);
    EXPECT_LE(flight, 4.4f + 2.f / 60);
    // B starts half a second later but flights differ in length: B can be gone after 0.5 + 2.4 =
    // 2.9 s while A flies for up to 4.4 s. The loop is therefore checked only if B outlived A.
    if (refB) {
        EXPECT_TRUE(Effect("Flyloop")->audioSource->isPlaying()) << "B still flies: the loop goes on";
    }
    ASSERT_TRUE(StepUntil(60 * 6, [&] { return !refB; }));
    StepFrames(1);
    EXPECT_FALSE(Effect("Flyloop")->audioSource->isPlaying());
    EXPECT_GE(LastPlayed("Explosion"), pressed);
    EXPECT_EQ(ChildrenNamed("RocketExplosion(Clone)"), 2);
}

// The loop stops with the last flying rocket, so a rocket still counted from the previous run
// would keep it playing after B is gone.
TEST_F(EnemyReactionTests, ARocketInFlightWhenTheGameQuitsDoesNotKeepTheNextRunsLoopGoing) {
    ASSERT_NE(StartWithMap({Robot("A", 8, 20)}), nullptr);
    Play();
    RobotNamed("A")->RocketPower();
    StepSeconds(1);
    NextRun(1);  // quits with the rocket still flying
    ASSERT_NE(StartWithMap({Robot("B", 8, 20)}, {}, {}, "", false), nullptr);
    Play();
    engine::Ref<Enemy> b(RobotNamed("B"));
    b->RocketPower();
    ASSERT_TRUE(StepUntil(60 * 6, [&] { return !b; }));
    StepFrames(1);
    ASSERT_NE(Effect("Flyloop"), nullptr);
    EXPECT_FALSE(Effect("Flyloop")->audioSource->isPlaying());
}

TEST_F(EnemyReactionTests, AnExplosionLeavesOneBlackHoleAndRemovesTheRobotThreeSecondsLater) {
    ASSERT_NE(StartWithMap({Robot("E", 8, 20), Robot("Other", -8, 30)}), nullptr);
    Play();
    Enemy* robot = RobotNamed("E");
    engine::Ref<Enemy> ref(robot);
    robot->Explode();
    // A second call must not start another explosion, which would show below as a second black
    // hole.
    robot->Explode();
    StepSeconds(1.125);  // half-way out on the fifth pulse
    EXPECT_GT(robot->transform().localScale().x, 1.1f) << "pulsing";
    // Brings the time to 2.05 s, when the black hole is there. The next two steps, to 2.95 and 3.1
    // s, close in on the removal at three seconds, and the black hole outlasts the robot.
    StepSeconds(0.925);
    EXPECT_EQ(ChildrenNamed("BlackHole(Clone)"), 1);
    EXPECT_FALSE(robot->rb()->isKinematic);
    StepSeconds(0.9);
    EXPECT_TRUE(ref);
    StepSeconds(0.15);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ChildrenNamed("BlackHole(Clone)"), 1);
}

TEST_F(EnemyReactionTests, ThePowersHelpersPinDressAndFreezeRobots) {
    // The shock wave reaches 10 units. From "Shocker" at (0, 30), "Neighbour" starts 5 units away
    // and "Far" 17, the square root of 15 squared plus 8 squared.
    ASSERT_NE(StartWithMap({Robot("Pinned", -8, 20), Robot("Disco", 8, 20), Robot("Shocker", 0, 30),
                            Robot("Neighbour", 5, 30), Robot("Far", -15, 38)}),
              nullptr);
    Play();
    Enemy* pinned = RobotNamed("Pinned");
    pinned->DisableAll(true);
    EXPECT_FALSE(Agent(pinned)->enabled());
    EXPECT_FALSE(AnimatorOf(pinned)->enabled());
    EXPECT_FALSE(pinned->rb()->useGravity);
    EXPECT_TRUE(pinned->rb()->isKinematic);
    pinned->rb()->SetPosition({-8, 3, 20});
    StepSeconds(1);
    EXPECT_NEAR(pinned->transform().position().y, 3.f, 1e-3f) << "held in the air";

    Enemy* disco = RobotNamed("Disco");
    disco->DiscoTv();
    EXPECT_TRUE(disco->afroHairCut->activeSelf());
    // Index 5 is the id of the disco state, which also picks its screen colour.
    EXPECT_EQ(disco->screenMaterial()->color, resources()->colors[5]);

    Enemy* neighbour = RobotNamed("Neighbour");
    Enemy* far = RobotNamed("Far");
    // Kept from before the wave, to show that the animator gets its own speed back after the three
    // seconds and not a fixed one.
    const float animSpeed = AnimatorOf(neighbour)->speed;
    RobotNamed("Shocker")->ShockWave();
    EXPECT_TRUE(Shown(RobotNamed("Shocker"), "FxShockwave"));
    EXPECT_TRUE(Shown(neighbour, "FxShock"));
    EXPECT_FALSE(Shown(neighbour, "FxIce"));
    EXPECT_FALSE(Agent(neighbour)->enabled());
    EXPECT_FLOAT_EQ(AnimatorOf(neighbour)->speed, 0.f);
    EXPECT_FALSE(Shown(far, "FxShock")) << "beyond 10 units";
    EXPECT_FALSE(Shown(RobotNamed("Shocker"), "FxShock")) << "not itself";
    StepSeconds(3.05);
    EXPECT_TRUE(Agent(neighbour)->enabled());
    EXPECT_FLOAT_EQ(AnimatorOf(neighbour)->speed, animSpeed);
    // Freezing a robot directly shows the ice effect, where the shock wave showed the shock one.
    far->Freeze(true);
    EXPECT_TRUE(Shown(far, "FxIce"));
}

TEST_F(EnemyReactionTests, FootstepsFadeWithTheDistanceToThePlayer) {
    ASSERT_NE(StartWithMap({Robot("W", 6, 18)}), nullptr);
    const engine::Vector3 playerAt = PlayerOf()->transform().position();
    // A bare object carries the sound component, so its distance can be set freely. Play is not
    // called, so the robot on the map stays put and adds no footsteps of its own.
    auto* walker = engine::GameObject::Create("Walker")->AddComponent<SoundEnemy>();
    struct Case {
        float distance;
        void (SoundEnemy::*step)();
        const char* base;
        float volume;  // negative: silent
    };
    const Case cases[] = {{40, &SoundEnemy::SoundFootstep, "Footstep_Wood", 0.2f},
                          {40, &SoundEnemy::SoundFootstepSpider, "Footstep_Spider", 0.06f},
                          {100, &SoundEnemy::SoundFootstep, "Footstep_Wood", -1},
                          {100, &SoundEnemy::SoundFootstepSpider, "Footstep_Spider", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " at " + std::to_string(c.distance));
        // Moves the clock on, so that the previous case's sound lies before the moment this case
        // listens from.
        StepSeconds(0.1);
        const float at = Now();
        walker->transform().SetPosition(playerAt + engine::Vector3(0, 0, c.distance));
        (walker->*c.step)();
        const auto played = PlayedSince(Numbered(c.base, 1, 4), at);
        if (c.volume < 0) {
            EXPECT_TRUE(played.empty());
            continue;
        }
        ASSERT_EQ(played.size(), 1u);
        // Which of the numbered sounds is played is left open, so the volume is read from the one
        // that was.
        EXPECT_NEAR(Effect(played.front())->audioSource->volume, c.volume, 1e-4f);
    }
}

// The test calls no footstep method itself, so the sounds can only come from the robot walking.
TEST_F(EnemyReactionTests, AWalkingRobotsClipCallsItsFootsteps) {
    ASSERT_NE(StartWithMap({Robot("W", 6, 18)}), nullptr);
    Play();
    const float from = Now();
    StepSeconds(1);
    EXPECT_FALSE(PlayedSince(Numbered("Footstep_Wood", 1, 4), from).empty());
}

}  // namespace
}  // namespace game::testing
