/*
 * Runs allies, the boss and robot spawners on a small map built for each test and checks what they
 * do over simulated time. Helpers assemble JSON nodes for a boss or a carrier, StartWithMap turns
 * them into a live map, and Play puts the game into its Playing state. Time moves on only through
 * the stepping helpers, so a test sets roles and speeds first, steps, then reads hp, targets,
 * counts, sounds and logs. Stepping can destroy a robot, so tests that outlast one watch it
 * through an engine::Ref, which turns empty, instead of a raw pointer.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/robots/Spawner.h"
#include "game/screens/MenuGame.h"
#include "tests/game/robots/RobotTestContext.h"

namespace game::testing {
namespace {

// Allies against hostile robots and the boss; the boss's death; the spawners.
class RobotFightTests : public RobotTestContext {
protected:
    // The boss template at (x, 0, z), facing the avatar, its own spawner silent unless asked.
    static std::string BossNode(float hp, float x, float z,
                                const std::string& spawner = R"("firstSpawn": 1000)") {
        // The spawner argument replaces the default text as a whole. A caller that passes its own
        // fields without "firstSpawn" therefore loses the 1000 s delay that keeps the boss from
        // spawning during a test.
        return R"({"template": "Robots/Boss", "name": "Boss", "transform": {"position": [)" +
               std::to_string(x) + ", 0, " + std::to_string(z) +
               R"(], "rotation": [0, 180, 0]}, "set": {"Boss": {"hp": )" + std::to_string(hp) +
               R"(}, "Spawner": {)" + spawner + "}}}";
    }
    // The carrier template at (x, 0, z), facing the avatar, with `spawner` as its Spawner's
    // fields (R"("firstSpawn": 0.5, "spawnDelay": 30)").
    static std::string Carrier(const std::string& spawner, float x = 0, float z = 36) {
        return R"({"template": "Robots/RobotCarrier", "name": "Carrier", "transform": {"position": [)" +
               std::to_string(x) + ", 0, " + std::to_string(z) +
               R"(], "rotation": [0, 180, 0]}, "set": {"Spawner": {)" + spawner + "}}}";
    }
    // A spawner's fields: basic robots, the first after `first` s, then every `delay` + 2 s,
    // with `more` fields (R"("spawnLimit": 6)").
    static std::string BasicSpawns(float first, float delay, const std::string& more = "") {
        // `more` gets its own leading comma and an empty one adds nothing, so the JSON stays valid
        // either way. The delay may be negative: -1.5 gives a robot every 0.5 s.
        return R"("firstSpawn": )" + std::to_string(first) + R"(, "spawnDelay": )" + std::to_string(delay) +
               (more.empty() ? "" : ", " + more) + R"(, "enemiesToSpawn": [{"asset": "Robots/RobotBasic"}])";
    }
    // Starts with a comma because StartWithMap appends it straight after the Map component's
    // "stepsParent" field. The reference resolves by name, so it must match the "Boss" name that
    // BossNode writes.
    static constexpr const char* kBossField = R"(, "boss": {"ref": "Boss"})";
    // Counts Enemy components, so a carrier is included along with its spawns, while the boss is
    // not. Tests compare against a count taken beforehand rather than an absolute number.
    int RobotsUnderMap() const {
        return static_cast<int>(map()->GetComponentsInChildren<Enemy>(false).size());
    }
    int ObjectsNamed(const std::string& name) const {
        int n = 0;
        for (engine::Transform* t : map()->GetComponentsInChildren<engine::Transform>(true))
            n += t->gameObject().name == name ? 1 : 0;
        return n;
    }
    // The fixture map with `carrier` (its node) alone in station 0 and a robot in station 1.
    Map* StartWithCarrier(const std::string& carrier) {
        return StartWithMap({carrier}, {Robot("Later", 0, 8)});
    }
    // Steps (at most `maxFrames`) until one more robot stands under the map and returns it: the
    // spawn, last in station 0's list. Empty when none came.
    engine::Ref<Enemy> NextSpawn(int maxFrames = 60 * 4) {
        // The count must rise by exactly one. Two robots arriving in the same frame, or one dying
        // as another arrives, would miss the match and run into the frame limit. The caller has to
        // check the returned Ref before using it.
        const int before = RobotsUnderMap();
        if (!StepUntil(maxFrames, [&] { return RobotsUnderMap() == before + 1; })) return {};
        return StepAt(0)->enemies.back();
    }
    // Holds the robot where it stands (its chase still aims).
    static void Hold(Enemy* e) { e->SetSpeed(0, 1); }
};

TEST_F(RobotFightTests, AnAllyWearsDownTheNearestHostileRobotOfItsStationThenTheNext) {
    // From the ally at (-3, 10), Near is about 6.4 away and Far is 13, so Near comes first. Near's
    // hp of 2 leaves a moment between the hits at which hp can be seen at 1.
    ASSERT_NE(StartWithMap({Robot("Ally", -3, 10), Robot("Near", -7, 15, R"("hp": 2)"), Robot("Far", 9, 15)},
                           {Robot("Later", 0, 8)}),
              nullptr);
    Play();
    Enemy* near = RobotNamed("Near");
    Enemy* far = RobotNamed("Far");
    Hold(near);
    Hold(far);
    Enemy* ally = RobotNamed("Ally");
    ally->StateAlly();
    // Turning ally takes the robot off its station's list at once, before any frame runs. An ally
    // left in the list would count among the robots that keep the station open.
    EXPECT_FALSE(Listed(StepAt(0), ally));
    StepFrames(1);
    EXPECT_EQ(ally->target(), &near->transform());
    // The raw pointers dangle once the robots are destroyed. The waits for a death therefore test
    // these Refs, and near->hp is read only while Near still lives.
    engine::Ref<Enemy> nearRef(near), farRef(far);
    const float start = engine::Time::time();
    ASSERT_TRUE(StepUntil(60 * 10, [&] { return near->hp == 1; }));
    EXPECT_FALSE(PlayedSince(Numbered("Punch", 1, 3), start).empty());
    ASSERT_TRUE(StepUntil(60 * 10, [&] { return !nearRef; })) << "the second hit destroys it";
    EXPECT_FALSE(PlayedSince(Numbered("DeathRobot", 1, 8), start).empty());
    EXPECT_TRUE(farRef);
    ASSERT_TRUE(StepUntil(60 * 15, [&] { return !farRef; })) << "then the next hostile robot";
    // The map gets one more frame after the last hostile robot is gone to move from station 0 to
    // station 1.
    StepFrames(1);
    EXPECT_EQ(map()->actualStep(), 1) << "no hostile robot left: the station ended";
    EXPECT_EQ(state(), Game::States::Playing);
}

TEST_F(RobotFightTests, AnAllyPicksTheBossOnATieAndAStrictlyNearerRobotOtherwise) {
    ASSERT_NE(
        StartWithMap({Robot("Ally", 0, 20), Robot("Hostile", -6, 20)}, {}, {BossNode(5, 6, 20)}, kBossField),
        nullptr);
    Enemy* ally = RobotNamed("Ally");
    Enemy* hostile = RobotNamed("Hostile");
    ASSERT_NE(map()->boss, nullptr);
    ally->StateAlly();
    struct Case {
        float hostileX;
        bool boss;
    };
    // The boss stays 6 from the ally, at x = 6 against x = 0. A hostile robot at -6 ties and loses
    // to the boss, at -5.9 it is nearer and wins, and at -6.1 it is farther and loses. No frame
    // runs between the warp and the choice, so nobody drifts from these distances.
    for (const Case c : {Case{-6.f, true}, Case{-5.9f, false}, Case{-6.1f, true}}) {
        SCOPED_TRACE(c.hostileX);
        ASSERT_TRUE(Agent(hostile)->Warp({c.hostileX, 0, 20}));
        // The cases only mean something while the boss is exactly 6 away, so a shifted boss or
        // ally stops the test here instead of giving a misleading target.
        ASSERT_NEAR(glm::distance(ally->transform().position(), map()->boss->transform().position()), 6.f,
                    1e-4f);
        ally->GetClosestTarget();
        EXPECT_EQ(ally->target(), c.boss ? &map()->boss->transform() : &hostile->transform());
    }
    hostile->StateOff();
    ally->GetClosestTarget();
    EXPECT_EQ(ally->target(), &map()->boss->transform()) << "a switched-off robot is no candidate";
}

TEST_F(RobotFightTests, TheBossBarFallsWithEachHitAndTheLevelIsWonThreeSecondsAfterItsDeathOnce) {
    ASSERT_NE(StartWithMap({Robot("Guard", -6, 20)}, {}, {BossNode(3, 4, 22)}, kBossField), nullptr);
    Play();
    Boss* boss = map()->boss.get();
    Enemy* guard = RobotNamed("Guard");
    Hold(guard);
    engine::Image* bar = game()->menuGame->bossFillBar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(boss->hpMax(), 3.f);
    boss->TakeDamage();
    EXPECT_NEAR(bar->fillAmount, 2.f / 3, 1e-5f);
    boss->TakeDamage();
    EXPECT_NEAR(bar->fillAmount, 1.f / 3, 1e-5f);
    // The death leaves the object in place until the next frame, which is why the boss can still
    // be hit and read below. After StepFrames the raw pointer is no longer usable and only this
    // Ref may be asked.
    engine::Ref<Boss> ref(boss);
    boss->TakeDamage();
    boss->TakeDamage();  // a second hit in the frame of the death
    boss->Die();
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.f);
    EXPECT_FLOAT_EQ(boss->hp, 0.f);
    EXPECT_TRUE(boss->isDead());
    EXPECT_FALSE(guard->enabled()) << "the station's robots are switched off";
    EXPECT_FALSE(guard->isEnemy);
    StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ObjectsNamed("Puff(Clone)"), 1) << "one death, one puff";
    // With the single frame above this makes about 2.92 s since the death, just short of the three
    // seconds. The further 0.15 s brings it to about 3.07 s, just past them.
    StepSeconds(2.9);
    EXPECT_EQ(state(), Game::States::Playing) << "the boss map's station never ends by itself";
    StepSeconds(0.15);
    EXPECT_EQ(state(), Game::States::Win);
}

TEST_F(RobotFightTests, HpOfTwoAndAHalfDiesOnTheThirdHitAtExactlyZero) {
    ASSERT_NE(StartWithMap({Robot("Guard", -6, 20)}, {}, {BossNode(2.5f, 4, 22)}, kBossField), nullptr);
    Play();
    Hold(RobotNamed("Guard"));
    Boss* boss = map()->boss.get();
    boss->TakeDamage();
    boss->TakeDamage();
    EXPECT_FALSE(boss->isDead());
    EXPECT_FLOAT_EQ(boss->hp, 0.5f);
    // The hits take hp from 2.5 to 1.5 to 0.5. A third full point would leave -0.5, so hp is held
    // at zero, and the boss counts as dead without hp having to land on zero by subtraction.
    boss->TakeDamage();
    EXPECT_TRUE(boss->isDead());
    EXPECT_FLOAT_EQ(boss->hp, 0.f);
}

TEST_F(RobotFightTests, AnAllyRunsAtTheBossAndItsHitsCountOnTheBar) {
    ASSERT_NE(
        StartWithMap({Robot("Ally", 3, 12), Robot("Guard", -12, 30)}, {}, {BossNode(2, 5, 20)}, kBossField),
        nullptr);
    Play();
    Hold(RobotNamed("Guard"));
    RobotNamed("Guard")->StateOff();  // no hostile robot left: the boss is the only candidate
    Hold(RobotNamed("Guard"));
    Enemy* ally = RobotNamed("Ally");
    ally->StateAlly();
    // The map's boss reference empties when the boss is destroyed, so it is tested before hp is
    // read. The first hit takes hp from 2 to 1, which ends this wait.
    ASSERT_TRUE(StepUntil(60 * 10, [&] { return map()->boss && map()->boss->hp < 2; }));
    ASSERT_TRUE(StepUntil(60 * 10, [&] { return !map()->boss; })) << "the second hit kills it";
    // Four seconds of frames leave room for the three-second delay between the boss's death and
    // the win.
    ASSERT_TRUE(StepUntilState(Game::States::Win, 60 * 4));
}

TEST_F(RobotFightTests, ACarrierSpawnsThreeRobotsInFrontThatJoinTheStationAndHuntTheAvatar) {
    const std::string spawner = Carrier(BasicSpawns(0.5f, 0.5f));
    ASSERT_NE(StartWithCarrier(spawner), nullptr);
    Enemy* carrier = RobotNamed("Carrier");
    Spawner* sp = carrier->GetComponent<Spawner>();
    ASSERT_NE(sp, nullptr);
    // Skips the wait for the avatar's landing: those 2.05 s would run past the first spawn at 0.5
    // s, and the count taken below would already include it.
    Play(false);
    Hold(carrier);
    const int before = RobotsUnderMap();
    Step* step = StepAt(0);
    const float started = engine::Time::time();
    ASSERT_TRUE(StepUntil(60, [&] { return RobotsUnderMap() == before + 1; }));
    EXPECT_NEAR(engine::Time::time() - started, 0.5f, 2.f / 60);
    Enemy* first = step->enemies.back().get();
    ASSERT_NE(first, carrier);
    EXPECT_TRUE(first->isEnemy) << "hostile from the start: it holds the station";
    EXPECT_EQ(first->hisStep.get(), step);
    // A growing robot is hostile and listed but has no active agent yet, and it starts at about a
    // tenth of its size. The agent comes on once the growth ends, within the 1.55 s stepped below.
    EXPECT_FALSE(Agent(first)->enabled());
    EXPECT_NEAR(first->transform().localScale().x, 0.1f, 0.02f);
    // The carrier is turned by 180 degrees and faces -z, so a landing point in front of it has a
    // negative z offset: 3 to 6 units ahead, or world z 30 to 33 for a carrier at z = 36.
    const engine::Vector3 landing = sp->spawnPos() - carrier->transform().position();
    EXPECT_GE(landing.z, -6.f);
    EXPECT_LE(landing.z, -3.f);
    EXPECT_GE(landing.x, -7.f);
    EXPECT_LE(landing.x, 6.f);
    StepSeconds(1.55);
    EXPECT_TRUE(Agent(first)->enabled());
    EXPECT_TRUE(Agent(first)->isOnNavMesh());
    EXPECT_TRUE(first->activated);
    EXPECT_NEAR(first->transform().localScale().x, 1.f, 1e-4f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "agent"), 0u) << "no placement trouble";

    // With 2.5 s between spawns they fall at 0.5, 3 and 5.5 s. The run reaches about 14 s, time
    // enough for three more, so a count that stays at three shows the limit at work.
    StepSeconds(12);
    EXPECT_EQ(RobotsUnderMap(), before + 3) << "three, then the attempts stop";
    EXPECT_FLOAT_EQ(sp->currentSpawn, 3.f);
}

TEST_F(RobotFightTests, TheCarrierIsRestoredWhenItsSpawnGrowsUpOrIsRemovedWhileGrowing) {
    const std::string carrier = Carrier(BasicSpawns(0.5f, 1));
    ASSERT_NE(StartWithCarrier(carrier), nullptr);
    Enemy* robot = RobotNamed("Carrier");
    Spawner* sp = robot->GetComponent<Spawner>();
    engine::Animator* animator = AnimatorOf(robot);
    Play(false);
    Hold(robot);
    // Both rounds use the same carrier. Its spawns come 3 s apart and the first is grown within
    // 1.55 s, so the carrier is back to normal before the second appears.
    for (bool removeIt : {false, true}) {
        SCOPED_TRACE(removeIt ? "removed while growing" : "grown up");
        const int before = RobotsUnderMap();
        ASSERT_TRUE(StepUntil(60 * 4, [&] { return RobotsUnderMap() == before + 1; }));
        EXPECT_FLOAT_EQ(animator->speed, 5.f) << "the carrier works hard while it spawns";
        EXPECT_FALSE(animator->GetBool("Walk"));
        EXPECT_TRUE(sp->fxSpawn->activeSelf());
        if (removeIt) {
            StepSeconds(0.5);
            // Removes the spawn directly, without going through its own death, so the carrier has
            // to notice by itself that the robot is gone. It gets two frames for that.
            engine::Destroy(&StepAt(0)->enemies.back()->gameObject());
            StepFrames(2);
        } else {
            StepSeconds(1.55);
        }
        EXPECT_FLOAT_EQ(animator->speed, 1.f);
        EXPECT_TRUE(animator->GetBool("Walk"));
        EXPECT_FALSE(sp->fxSpawn->activeSelf());
    }
}

// The grow tween belongs to the spawned robot: a carrier destroyed while its spawn grows (the
// boss dying with a spawn in the air) must not be reached when the spawn grows up.
TEST_F(RobotFightTests, ASpawnOutlivingItsCarrierGrowsUpWithoutIt) {
    // A delay of 30 puts the second spawn 32 s after the first, far beyond the end of the test, so
    // the robot followed here is the only one.
    const std::string carrier = Carrier(BasicSpawns(0.5f, 30));
    ASSERT_NE(StartWithCarrier(carrier), nullptr);
    Play(false);
    Hold(RobotNamed("Carrier"));
    engine::Ref<Enemy> spawned = NextSpawn();
    ASSERT_TRUE(spawned);
    StepSeconds(0.5);  // still growing
    RobotNamed("Carrier")->DestroyEnemy();
    StepSeconds(1.5);  // the spawn's growth completes after its carrier is gone
    ASSERT_TRUE(spawned);
    EXPECT_TRUE(spawned->activated);
    EXPECT_TRUE(spawned->isEnemy);
}

// A spawn switched off (the Power button) while it still grows stays off when its growth ends:
// a hostile robot with a disabled brain would keep its station open for good.
TEST_F(RobotFightTests, ASpawnSwitchedOffWhileItGrowsStaysOff) {
    const std::string carrier = Carrier(BasicSpawns(0.5f, 30));
    ASSERT_NE(StartWithCarrier(carrier), nullptr);
    Play(false);
    Enemy* holder = RobotNamed("Carrier");
    Hold(holder);
    engine::Animator* animator = AnimatorOf(holder);
    engine::Ref<Enemy> spawned = NextSpawn();
    ASSERT_TRUE(spawned);
    StepSeconds(0.5);  // still growing
    ASSERT_TRUE(spawned);
    spawned->StateOff();
    StepSeconds(1.5);  // the growth completes
    ASSERT_TRUE(spawned);
    EXPECT_FALSE(spawned->isEnemy);
    EXPECT_FALSE(spawned->enabled());
    EXPECT_FLOAT_EQ(animator->speed, 1.f) << "the carrier is restored all the same";
}

TEST_F(RobotFightTests, SpawnsBesideTheFloorsEdgeLandOnTheMesh) {
    // The floor ends at x = 20 and the carrier stands at 18. A sideways landing offset of up to 6
    // could reach x = 24, so landing points have to be brought back onto the mesh.
    const std::string carrier =
        Carrier(BasicSpawns(0.2f, -1.5f, R"("spawnLimit": 6, "hardSpawner": false)"), 18, 36);
    ASSERT_NE(StartWithCarrier(carrier), nullptr);
    Spawner* sp = RobotNamed("Carrier")->GetComponent<Spawner>();
    Play(false);
    Hold(RobotNamed("Carrier"));
    StepSeconds(0.2 + 0.5 * 5 +
                1.6);  // six spawns 0.5 s apart (the first frame adds 2 s), the last one grown
    ASSERT_FLOAT_EQ(sp->currentSpawn, 6.f);
    for (Enemy* e : map()->GetComponentsInChildren<Enemy>()) {
        // Only spawned clones are checked; the carrier and the robot waiting in the other station
        // are passed over.
        if (e->gameObject().name != "RobotBasic(Clone)") continue;
        EXPECT_LE(e->transform().position().x, 20.f);
        EXPECT_TRUE(Agent(e)->isOnNavMesh());
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "NavMesh"), 0u);
}

// A carrier high in the air when it spawns (thrown by a blast): its robot lands on the floor
// under it and walks from there, instead of growing up in the air off the mesh for good.
TEST_F(RobotFightTests, ARobotSpawnedByACarrierInTheAirLandsOnTheFloor) {
    const std::string carrier = Carrier(BasicSpawns(0.5f, 30));
    ASSERT_NE(StartWithCarrier(carrier), nullptr);
    Enemy* thrown = RobotNamed("Carrier");
    // The body is put under physics before it is moved. With gravity off it stays at height 18
    // until the spawn, above a floor whose top is at y = 0.
    thrown->EnableRb(true);
    thrown->rb()->useGravity = false;  // held at the top of its flight
    thrown->rb()->SetPosition({0, 18, 36});
    Play(false);
    engine::Ref<Enemy> spawned = NextSpawn(60);
    ASSERT_TRUE(spawned);
    StepSeconds(1.55);  // landed and grown up
    ASSERT_TRUE(spawned);
    EXPECT_NEAR(spawned->transform().position().y, 0.f, 0.2f);
    EXPECT_TRUE(Agent(spawned.get())->isOnNavMesh());
    EXPECT_TRUE(spawned->isEnemy);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "NavMesh"), 0u);
}

TEST_F(RobotFightTests, ASpawnThrownWhileItGrowsWalksOnlyOnceItHasComeToRest) {
    const std::string carrier = Carrier(BasicSpawns(0.5f, 30));
    ASSERT_NE(StartWithCarrier(carrier), nullptr);
    Play(false);
    Hold(RobotNamed("Carrier"));
    engine::Ref<Enemy> spawned = NextSpawn(60);
    ASSERT_TRUE(spawned);
    StepSeconds(1.1);  // landed, still growing
    spawned->EnableRb(true);
    // VelocityChange ignores mass, so the robot leaves the floor at 3 units per second and is
    // still airborne when its growth ends.
    spawned->rb()->AddForce({0, 3, 0}, engine::ForceMode::VelocityChange);
    StepSeconds(0.5);  // grown up in the air
    EXPECT_TRUE(spawned->activated);
    EXPECT_FALSE(Agent(spawned.get())->enabled()) << "no agent while under physics";
    ASSERT_TRUE(StepUntil(60 * 6, [&] { return Agent(spawned.get())->enabled(); }));
    EXPECT_TRUE(Agent(spawned.get())->isOnNavMesh());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "NavMesh"), 0u);
}

TEST_F(RobotFightTests, SpawnersStopWhenPlayEndsButTheBossKeepsSpawning) {
    const std::string carrier = Carrier(R"("firstSpawn": 0.5, "spawnDelay": 0.5)", 8, 36);
    ASSERT_NE(StartWithMap({carrier}, {}, {BossNode(5, -6, 34, R"("firstSpawn": 0.5, "spawnDelay": 0.5)")},
                           kBossField),
              nullptr);
    Play(false);
    Hold(RobotNamed("Carrier"));
    StepSeconds(0.6);
    const int afterFirst = RobotsUnderMap();
    // The 1 is the carrier itself. The next round for both spawners is due at 3 s, inside the 3.2
    // s this test runs, and the one after at 5.5 s is outside it.
    EXPECT_EQ(afterFirst, 1 + 2) << "the carrier's and the boss's first robots";
    SetState(Game::States::Lose);
    StepSeconds(2.6);  // one more round of both spawners
    EXPECT_EQ(RobotsUnderMap(), afterFirst + 1) << "only the boss spawned";
}

TEST_F(RobotFightTests, ASpawnerAwayFromTheCurrentStationSoundsButSpawnsNothing) {
    // In station 1 the local z of 8 becomes world z 38. The robot in station 0 is held and alive,
    // so station 0 stays current throughout.
    const std::string carrier = Carrier(R"("firstSpawn": 0.5, "spawnDelay": 0.5)", 0, 8);
    ASSERT_NE(StartWithMap({Robot("Here", 12, 30)}, {carrier}), nullptr);
    Play(false);
    Hold(RobotNamed("Here"));
    const int before = RobotsUnderMap();
    const float start = engine::Time::time();
    StepSeconds(0.6);
    // LastPlayed gives -1 for a sound that never played, which is below any start time, so silence
    // fails this check too.
    EXPECT_GE(LastPlayed("ElectrikCharge"), start);
    EXPECT_EQ(RobotsUnderMap(), before);
}

TEST_F(RobotFightTests, ASpawnerWithoutTemplatesSaysSoOnceAndSpawnsNothing) {
    const std::string carrier = Carrier(R"("firstSpawn": 0.5, "spawnDelay": 0, "enemiesToSpawn": [])");
    ASSERT_NE(StartWithCarrier(carrier), nullptr);
    // Has to be registered before play starts, since the fixture fails a test on an error line it
    // was not told to expect.
    log.ExpectError("no robot templates to spawn");
    Play(false);
    Hold(RobotNamed("Carrier"));
    const int before = RobotsUnderMap();
    // With a delay of 0 the attempts come every 2 s, at 0.5, 2.5 and 4.5 s. Three attempts must
    // leave a single error line.
    StepSeconds(5.2);
    EXPECT_EQ(RobotsUnderMap(), before);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no robot templates to spawn"), 1u);
}

}  // namespace
}  // namespace game::testing
