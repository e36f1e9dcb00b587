/*
 * Puts robots into their states and checks what each entry sets and how the robot then behaves:
 * chasing and attacking, wandering, taking the ally's side or standing dark until woken. The state
 * methods are called directly on the robot. Before Play they change only the robot itself; during
 * play they also move it in or out of its station's list of enemies, so the place of the Play call
 * decides what a test can see. Voices, attacks and new destinations come later than the call that
 * causes them, which is why time is stepped before they are checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/Material.h"
#include "game/core/ResourcesManager.h"
#include "tests/game/robots/RobotTestContext.h"

namespace game::testing {
namespace {

class EnemyStateTests : public RobotTestContext {};

// One row of expectations per state, with a member function pointer so that one loop can enter
// them all.
struct StateEntry {
    const char* name;
    void (Enemy::*enter)();
    // Also the index of the state's face and screen colour in ResourcesManager, so the order of
    // those two lists is tied to these ids.
    int id;
    float animatorSpeed;
    float speed;  // negative: that many times the template's speed
    bool enemy, ally, walk;
};

TEST_F(EnemyStateTests, EachStateEntrySetsSpeedsFlagsFaceAndScreenColour) {
    const StateEntry entries[] = {
        {"StateEnemy", &Enemy::StateEnemy, 0, 1, -1, true, false, true},
        {"StateAlly", &Enemy::StateAlly, 1, 1.25f, 2, false, true, true},
        {"StateNeutral", &Enemy::StateNeutral, 2, 1, 0.5f, false, false, true},
        {"StateStun", &Enemy::StateStun, 3, 1, 0, false, false, false},
        {"StateDanger", &Enemy::StateDanger, 4, 2, -2, true, false, true},
        {"StateDisco", &Enemy::StateDisco, 5, 2, 3, false, true, true},
    };
    ASSERT_NE(StartWithMap({Robot("R", 6, 12)}), nullptr);
    Enemy* robot = RobotNamed("R");
    ASSERT_NE(robot, nullptr);
    const ResourcesManager* rm = resources();
    // The loop indexes both lists with ids up to 5, so a shorter list has to stop the test here.
    ASSERT_EQ(rm->faces.size(), 6u);
    ASSERT_EQ(rm->colors.size(), 6u);
    const float base = robot->baseSpeed();
    EXPECT_GT(base, 0.f);
    for (const StateEntry& e : entries) {
        SCOPED_TRACE(e.name);
        (robot->*e.enter)();
        StepFrames(1);
        EXPECT_EQ(robot->lastState(), e.id);
        EXPECT_FLOAT_EQ(AnimatorOf(robot)->speed, e.animatorSpeed);
        // Only values below zero are scaled: -2 for StateDanger means twice the base speed, while
        // 0 for StateStun and 0.5 for StateNeutral are taken as they stand.
        EXPECT_FLOAT_EQ(Agent(robot)->speed, e.speed < 0 ? -e.speed * base : e.speed);
        EXPECT_EQ(robot->isEnemy, e.enemy);
        EXPECT_EQ(robot->isAlly, e.ally);
        EXPECT_EQ(AnimatorOf(robot)->GetBool("Walk"), e.walk);
        ASSERT_NE(robot->actualFace(), nullptr);
        EXPECT_EQ(robot->actualFace()->name, rm->faces[static_cast<size_t>(e.id)]->name() + "(Clone)");
        EXPECT_TRUE(robot->actualFace()->transform().IsChildOf(*robot->facePos));
        ASSERT_NE(robot->screenMaterial(), nullptr);
        EXPECT_EQ(robot->screenMaterial()->color, rm->colors[static_cast<size_t>(e.id)]);
        // one face at a time on the screen
        EXPECT_EQ(robot->facePos->childCount(), 1);
    }
    // the screen colour is the robot's own: another robot's material is not touched
    EXPECT_NE(robot->screenMaterial()->name, robot->screenMatBase->name);
}

TEST_F(EnemyStateTests, HostileRobotsChaseTheAvatarAndTheirHitLosesTheLevel) {
    ASSERT_NE(StartWithMap({Robot("Chaser", 4, 14)}), nullptr);
    Enemy* robot = RobotNamed("Chaser");
    ASSERT_NE(robot, nullptr);
    EXPECT_FALSE(robot->activated) << "robots wait for play";
    StepSeconds(1);
    EXPECT_EQ(state(), Game::States::Home);
    Play();
    EXPECT_TRUE(robot->activated);
    const float startDistance = glm::distance(robot->transform().position(), Avatar()->position());
    StepSeconds(1);
    EXPECT_LT(glm::distance(robot->transform().position(), Avatar()->position()), startDistance - 1.f);
    EXPECT_EQ(AnimatorOf(robot)->currentStateName(), "Walk");
    // Ten seconds at most for the robot to come within range and begin its attack clip. The level
    // is lost only later, when the clip delivers the hit.
    ASSERT_TRUE(StepUntil(60 * 10, [&] { return AnimatorOf(robot)->currentStateName() == "Attack"; }));
    EXPECT_EQ(state(), Game::States::Playing) << "the hit comes with the clip";
    ASSERT_TRUE(StepUntilState(Game::States::Lose, 60));
}

TEST_F(EnemyStateTests, AnAttackStartsStrictlyInsideTheRange) {
    // The avatar stands at the origin, so the robots are 3.99 and exactly 4 units away, on either
    // side of the limit of 4.
    ASSERT_NE(StartWithMap({Robot("Near", 3.99f, 0), Robot("AtRange", -4, 0)}), nullptr);
    // held where they stand; the chase still aims at the avatar every frame
    for (const char* name : {"Near", "AtRange"}) RobotNamed(name)->SetSpeed(0, 1);
    Play();
    // Guards the premise: if "AtRange" stood slightly farther off, its missing attack would prove
    // nothing about the limit itself.
    ASSERT_NEAR(glm::distance(RobotNamed("AtRange")->transform().position(), Avatar()->position()), 4.f,
                1e-4f);
    StepFrames(2);
    EXPECT_EQ(AnimatorOf(RobotNamed("Near"))->currentStateName(), "Attack");
    EXPECT_NE(AnimatorOf(RobotNamed("AtRange"))->currentStateName(), "Attack");
}

TEST_F(EnemyStateTests, AStateChangeDuringPlayMovesTheRobotOutOfAndBackIntoItsStationList) {
    // "B" keeps the list filled, so the station does not end when "A" leaves it.
    ASSERT_NE(StartWithMap({Robot("A", 8, 15), Robot("B", -8, 15)}), nullptr);
    Enemy* a = RobotNamed("A");
    Step* step = StepAt(0);
    a->StateAlly();  // before play: face and flags change, the list is left alone
    EXPECT_TRUE(Listed(step, a));
    EXPECT_FALSE(a->activated);
    a->StateEnemy();
    Play();
    // A neutral robot is no ally either, but being no longer hostile is enough to leave the list.
    a->StateNeutral();
    EXPECT_EQ(Count(step, a), 0);
    a->StateDanger();
    EXPECT_EQ(Count(step, a), 1);
    EXPECT_EQ(step->enemies.back().get(), a) << "appended at the end";
    a->StateEnemy();
    EXPECT_EQ(Count(step, a), 1) << "never listed twice";
}

TEST_F(EnemyStateTests, StateVoicesPlayAFewTenthsOfASecondAfterTheSwitch) {
    ASSERT_NE(StartWithMap({Robot("V", 10, 20)}), nullptr);
    Enemy* robot = RobotNamed("V");
    struct Voice {
        void (Enemy::*enter)();
        const char* sound;  // null: silent
    };
    const Voice voices[] = {{&Enemy::StateAlly, "RobotHappy"}, {&Enemy::StateNeutral, "RobotStun"},
                            {&Enemy::StateStun, "RobotStun"},  {&Enemy::StateDanger, "RobotKiller"},
                            {&Enemy::StateEnemy, nullptr},     {&Enemy::StateDisco, nullptr}};
    // Listening for all three voices at once makes a wrong voice fail as well as a missing one.
    const std::vector<std::string> all = {"RobotHappy", "RobotStun", "RobotKiller"};
    for (const Voice& v : voices) {
        SCOPED_TRACE(v.sound ? v.sound : "silent");
        // Longer than the 0.3 s delay, so the previous state's voice has already played before
        // this state's time is taken.
        StepSeconds(1);
        const float switchedAt = engine::Time::time();
        (robot->*v.enter)();
        // The two checks, at 0.28 and 0.33 s, enclose the expected 0.3 s. The tolerance further
        // down is one and a half frames, or 25 ms.
        StepSeconds(0.28);
        EXPECT_TRUE(PlayedSince(all, switchedAt).empty());
        StepSeconds(0.05);
        const auto played = PlayedSince(all, switchedAt);
        if (v.sound) {
            ASSERT_EQ(played.size(), 1u);
            EXPECT_EQ(played.front(), v.sound);
            EXPECT_NEAR(LastPlayed(v.sound) - switchedAt, 0.3f, 1.5f / 60);
        } else {
            EXPECT_TRUE(played.empty());
        }
    }
}

TEST_F(EnemyStateTests, ANeutralRobotWandersOnOneChainHoweverOftenItIsStarted) {
    ASSERT_NE(StartWithMap({Robot("Wanderer", 6, 18), Robot("Guard", -12, 34)}), nullptr);
    Play();
    // Held in place, the guard never reaches the avatar. It also keeps the station open, since the
    // neutral wanderer is no longer on its list.
    RobotNamed("Guard")->SetSpeed(0, 1);
    Enemy* robot = RobotNamed("Wanderer");
    for (int i = 0; i < 4; ++i) robot->StateNeutral();  // each entry starts the roaming again
    engine::Vector3 last = Agent(robot)->destination();
    int changes = 0;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        StepFrames(1);
        const engine::Vector3 now = Agent(robot)->destination();
        // Counts new destinations, not movement: the robot walks many frames towards the same
        // point.
        if (glm::distance(now, last) > 1e-3f) ++changes;
        last = now;
    }
    // one chain: a new point every 3 to 5 s, so 6 to 10 in 30 s (four chains would give about 30)
    EXPECT_GE(changes, 5);
    // The bounds leave one change of slack on either side of the expected 6 to 10.
    EXPECT_LE(changes, 11);
    // However many points it draws, the robot must still be within 15 units of where it started.
    EXPECT_LE(glm::distance(robot->transform().position(), engine::Vector3(6, 0, 18)), 10.f * 1.5f);
}

TEST_F(EnemyStateTests, AnAllyWithNobodyLeftToFightWandersForGood) {
    ASSERT_NE(StartWithMap({Robot("Ally", 6, 18)}, {Robot("Later", 0, 8)}), nullptr);
    Play();
    Enemy* ally = RobotNamed("Ally");
    ally->StateAlly();  // the only robot of its station: the list empties and the station ends
    EXPECT_TRUE(StepAt(0)->enemies.empty());
    StepSeconds(1);
    // The robot has had a second to find that there is no one to fight, and must have fallen back
    // to roaming.
    EXPECT_TRUE(ally->IsInvoking("Roaming"));
    const engine::Vector3 from = ally->transform().position();
    // Longer than the longest wait of 5 s between two points, so at least one new destination
    // falls within it.
    StepSeconds(6);
    EXPECT_GT(glm::distance(ally->transform().position(), from), 0.5f) << "it wanders";
}

TEST_F(EnemyStateTests, AnIdleAllyStandsDarkUntilWokenIntoTheCurrentStation) {
    // Placed as an extra object with isAlly set from the start, so it belongs to no station until
    // StartAlly gives it one.
    const std::string idle =
        R"({"template": "Robots/RobotBasic", "name": "Idle", "transform": {"position": [12, 0, 8]},
                                 "set": {"Enemy": {"isAlly": true}}})";
    ASSERT_NE(StartWithMap({Robot("Hostile", -10, 18)}, {}, {idle}), nullptr);
    Enemy* ally = RobotNamed("Idle");
    ASSERT_NE(ally, nullptr);
    // Black screen, stopped animator and disabled agent together make up the idle look.
    EXPECT_EQ(ally->screenMaterial()->color, engine::Color::Black());
    EXPECT_FLOAT_EQ(AnimatorOf(ally)->speed, 0.f);
    EXPECT_FALSE(Agent(ally)->enabled());
    ally->StartAlly();  // no current station on the home screen: nothing happens
    EXPECT_FALSE(ally->activated);
    EXPECT_EQ(ally->hisStep, nullptr);

    Play();
    const engine::Vector3 before = ally->transform().position();
    StepSeconds(1);
    EXPECT_EQ(ally->transform().position(), before) << "an idle ally does not move";
    ally->StartAlly();
    EXPECT_TRUE(ally->activated);
    // The ally is tied to the current station but not added to its list, which holds the robots to
    // be beaten; listed there, it would keep the station from ending.
    EXPECT_EQ(ally->hisStep.get(), StepAt(0));
    EXPECT_FALSE(Listed(StepAt(0), ally));
    EXPECT_TRUE(ally->isAlly);
    EXPECT_FLOAT_EQ(AnimatorOf(ally)->speed, 1.25f);
    StepFrames(2);
    // Two frames after waking, the ally has already picked the station's hostile robot as its
    // target.
    EXPECT_EQ(ally->target(), &RobotNamed("Hostile")->transform());
}

}  // namespace
}  // namespace game::testing
