/*
 * Drives the remote's buttons through a built player, its aiming ray and its animator, and checks
 * what each press does to the robot under the laser. Most tests take the same path: Robot places a
 * target in a chosen state, Aim turns the laser on it and steps a frame so that the player picks
 * its target, and PressTookEffect presses and reads the armed trigger. That order matters, because
 * a press acts on the target chosen in the last frame, not on where the laser points at that
 * moment. The tests at the end launch the curved flight directly, without any robot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "tests/game/player/PlayerScene.h"

namespace game::testing {
namespace {

using engine::Vector3;
using B = TypeRemoteButton;

// A station at the origin with the player 10 units before it, aiming at one of its robots.
class ButtonActionTests : public PlayerScene {
protected:
    // Robots stand near z = 0 and the avatar at z = -10, so a robot made with x = 0 is straight
    // ahead along the z axis. Avatar and map must exist before the last lines, which use them.
    void SetUp() override {
        BuildPlayer();
        BuildMap(3);
        player->AddButton(B::Two | B::Three | B::Four | B::Five | B::Six | B::Seven | B::Eight | B::Nine |
                          B::Sound);
        player->character->transform().SetPosition({0, 0, -10});
    }

    // A robot of the station (or, with atStation false, standing alone) in `state`.
    Enemy* Robot(const std::string& state, bool atStation = true, float x = 0) {
        Enemy* robot = AddRobot({x, 0, 0}, atStation ? &step->transform() : nullptr);
        StepFrames(2);                       // the station takes the robots it holds on its first frame
        // Both directions of the link are set before StateEnemy runs: the station lists the robot
        // and the robot refers to its station. A robot the station has already taken skips this,
        // or it would be listed twice.
        if (atStation && !robot->hisStep) {  // later ones join it as spawned robots do
            step->enemies.emplace_back(robot);
            robot->hisStep = engine::Ref<Step>(step);
            robot->StateEnemy();
        }
        // "hostile" and "alone" match none of these branches, so such a robot keeps the state it
        // already has.
        if (state == "ally") robot->StateAlly();
        if (state == "off") robot->StateOff();
        if (state == "drums") robot->isSono = true;
        // One more frame lets the new state settle before a test aims or presses.
        StepFrames(1);
        return robot;
    }
    // The aim point rises and falls with the robot's size: 1.2 above its position at scale 1, but
    // 0.3 at scale 0.25, where a fixed height could pass over its head. The frame is needed
    // because the target is picked during a step.
    bool Aim(Enemy* robot) {
        AimAt(robot->transform().position() + Vector3{0, 1.2f * robot->transform().localScale().y, 0});
        StepFrames(1);
        return player->target() == robot;
    }
    // Presses `b`; true when the action took effect (its trigger fired).
    bool PressTookEffect(B b) {
        auto* animator = player->character->GetComponent<engine::Animator>();
        Press(b);
        // Read straight after the press, with no frame between, since a running animator may use
        // up a trigger.
        const bool fired = animator->IsTriggerSet(TypeRemoteButtonName(b));
        // onComplete tests true while the action is still waiting, so the two must disagree:
        // trigger set and nothing waiting, or no trigger and the action left waiting. It is a soft
        // check, so the result still reaches the caller.
        EXPECT_EQ(fired, !ButtonAction::onComplete)
            << "the armed trigger runs exactly when the action completes";
        return fired;
    }
};

struct Row {
    const char* label;
    const char* state;  // "hostile", "ally", "off", "drums" at the station, or "alone" outside it
    B button;
    bool effect;
    int chargesAfter;  // from 3
};

// Rows that expect no effect still need a robot that can be targeted. The Aim assertion proves
// this, so a false result comes from the action refusing the robot and not from a laser that
// missed.
TEST_F(ButtonActionTests, EachButtonOnEachKindOfRobot) {
    const Row rows[] = {
        {"swap hostile", "hostile", B::Swap, true, 3},
        {"swap ally", "ally", B::Swap, true, 3},
        {"swap switched-off robot", "off", B::Swap, false, 3},
        {"swap drum carrier", "drums", B::Swap, false, 3},
        {"swap robot outside a station", "alone", B::Swap, false, 3},
        {"power hostile", "hostile", B::Power, true, 2},
        {"power ally of the station", "ally", B::Power, false, 3},
        {"power switched-off robot", "off", B::Power, false, 3},
        {"power drum carrier", "drums", B::Power, false, 3},
        {"power idle robot without a current station", "alone", B::Power, false, 3},
        {"plus hostile", "hostile", B::Plus, true, 3},
        {"plus ally", "ally", B::Plus, true, 3},
        {"plus robot outside a station", "alone", B::Plus, false, 3},
        {"minus hostile", "hostile", B::Minus, true, 3},
        {"sound drum carrier", "drums", B::Sound, true, 3},
        {"sound plain robot", "hostile", B::Sound, false, 3},
        {"one hostile", "hostile", B::One, true, 3},
        {"one robot outside a station", "alone", B::One, false, 3},
        {"two hostile", "hostile", B::Two, true, 3},
        {"three hostile", "hostile", B::Three, true, 3},
        {"bonus without a bonus", "hostile", B::Bonus, true, 3},
        {"bonus robot outside a station", "alone", B::Bonus, false, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Refilled for each row, so a charge spent by "power hostile" (3 to 2) does not lower the
        // count the next row starts from.
        player->ChangePowerLimit(true, 3);
        const std::string state = row.state;
        // "alone" does double duty: it leaves the robot without a station as parent, and it
        // changes no state inside Robot.
        Enemy* robot = Robot(state, state != "alone");
        ASSERT_TRUE(Aim(robot));
        EXPECT_EQ(PressTookEffect(row.button), row.effect);
        EXPECT_EQ(player->powerLimit(), row.chargesAfter);
        // The robot goes first, a frame passes, and only then is the station's list emptied, so
        // the next row starts with neither an old robot in the laser's way nor an old entry in the
        // list.
        engine::Destroy(&robot->gameObject());
        StepFrames(1);
        step->enemies.clear();
    }
}

TEST_F(ButtonActionTests, TheBossIsNeverATargetSoNoButtonActsOnIt) {
    engine::GameObject* boss = engine::Instantiate(Template("Robots/Boss"), Vector3{0, 0, 8},
                                                   engine::Euler(0, 180, 0), &step->transform());
    ASSERT_NE(boss, nullptr);
    StepFrames(2);
    AimAt(boss->transform().position() + Vector3{0, 2, 0});
    StepFrames(1);
    // The laser is on the boss's body, and still there is no target.
    engine::RaycastHit hit;
    // Repeats the aiming ray with the player's own start, range and mask. Without it, a null
    // target could just mean that the laser passed beside the boss.
    const engine::Transform* start = player->aimStartPos();
    ASSERT_TRUE(engine::Physics::Raycast(start->position(), start->forward(), hit, Player::kRange,
                                         GameLayers::kAimMask));
    EXPECT_TRUE(hit.transform()->IsChildOf(boss->transform()));
    EXPECT_EQ(player->target(), nullptr);
    for (B b : kAllRemoteButtons) {
        SCOPED_TRACE(std::string(TypeRemoteButtonName(b)));
        EXPECT_FALSE(PressTookEffect(b));
    }
    // A refused Power press must not cost a charge either, so the count is still at its starting
    // 3.
    EXPECT_EQ(player->powerLimit(), 3);
}

// Two charges meet three robots: presses 0 and 1 take effect and disable their robots, while press
// 2 finds no charge and leaves its robot enabled.
TEST_F(ButtonActionTests, PowerSwitchesOffAndSpendsChargesUntilNoneAreLeft) {
    player->ChangePowerLimit(true, 2);
    // Two units apart, so that each robot can be aimed at without another one standing in the
    // laser.
    std::vector<Enemy*> robots = {Robot("hostile", true, -2), Robot("hostile", true, 0),
                                  Robot("hostile", true, 2)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Aim(robots[i]));
        EXPECT_EQ(PressTookEffect(B::Power), i < 2);
        EXPECT_EQ(robots[i]->enabled(), i >= 2);  // switched off robots stop thinking
    }
    // The label shows charges left over the limit, so spending them lowers the first number and
    // leaves the second at 2.
    EXPECT_EQ(player->character->tPowerLimit->text, "0/2");
}

TEST_F(ButtonActionTests, PlusAndMinusScaleFromTheCurrentSizeAndMinusStopsAtAQuarter) {
    Enemy* robot = Robot("hostile");
    ASSERT_TRUE(Aim(robot));
    const float start = robot->transform().localScale().x;
    EXPECT_TRUE(PressTookEffect(B::Plus));
    // Stopping partway tells the two possible rules apart. With a start of 1 and a mid of 1.1,
    // growing from the current size ends at 1.35, while adding two full steps to the start would
    // end at 1.5.
    StepSeconds(0.1);  // mid-tween
    const float mid = robot->transform().localScale().x;
    EXPECT_TRUE(PressTookEffect(B::Plus));
    StepSeconds(1);
    EXPECT_NEAR(robot->transform().localScale().x, mid + 0.25f, 0.02f);
    EXPECT_GT(mid, start);

    // Aim is repeated for each press because the robot shrinks and its aim point sinks with it.
    // The full second lets each shrink finish, so that the next one starts from a settled size.
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(Aim(robot));
        EXPECT_TRUE(PressTookEffect(B::Minus));
        StepSeconds(1);
    }
    EXPECT_NEAR(robot->transform().localScale().x, ButtonAction::kMinScale, 1e-3f);
    EXPECT_NEAR(robot->transform().localScale().y, ButtonAction::kMinScale, 1e-3f);
}

// The effect's position shows which rule was used: the point where the ray meets the robot, or the
// robot's own position when the ray finds nothing.
TEST_F(ButtonActionTests, KnockBackHitsWhereTheLaserMeetsTheRobotOrTheRobotItselfOnAMiss) {
    for (bool miss : {false, true}) {
        SCOPED_TRACE(miss ? "ray misses" : "ray hits");
        // The second robot stands on the other side, since the first one is not removed between
        // the rounds.
        Enemy* robot = Robot("hostile", true, miss ? 3.f : -3.f);
        ASSERT_TRUE(Aim(robot));
        const Vector3 at = robot->transform().position();
        // Turned away within the frame: the target chosen this frame is kept, the ray finds nothing.
        if (miss) AimAt({-30, 1.2f, -10});
        EXPECT_TRUE(PressTookEffect(B::One));
        // An instantiated object carries its template's name with "(Clone)" added, which is how
        // the tests find what a press has made.
        engine::GameObject* fx = engine::GameObject::Find(Template("Effects/Hit")->name() + "(Clone)");
        ASSERT_NE(fx, nullptr);
        const Vector3 p = fx->transform().position();
        if (miss) {
            EXPECT_NEAR(glm::length(p - at), 0, 1e-3f);
        } else {
            // On the laser, at the robot's near side.
            const engine::Transform* start = player->aimStartPos();
            const Vector3 v = p - start->position(), d = start->forward();
            // Taking away the part of v that runs along d leaves the sideways distance from the
            // laser. With d = (0, 0, 1) and v = (0, 0.1, 5) that is 0.1, which would fail.
            EXPECT_NEAR(glm::length(v - glm::dot(v, d) * d), 0, 1e-2f);
            // Height is left out because the laser meets the body well above the robot's position.
            EXPECT_LT(glm::length(Vector3{p.x - at.x, 0, p.z - at.z}), 1.f);
            EXPECT_LT(p.z, at.z);
        }
        // Renamed so that the next round's Find cannot return this effect in place of the new one.
        fx->name = "seen";
    }
}

TEST_F(ButtonActionTests, PowerButtonsWithoutTheirTemplateOnlyWarn) {
    player->prefCatProjectil = player->prefOrbitalPower = player->prefTornadoPower = nullptr;
    player->prefImpalePower = player->prefPortalPower = player->prefDiscoPower = nullptr;
    Enemy* robot = Robot("hostile");
    for (B b : {B::Four, B::Five, B::Six, B::Seven, B::Eight, B::Nine}) {
        SCOPED_TRACE(std::string(TypeRemoteButtonName(b)));
        ASSERT_TRUE(Aim(robot));
        // Taken after Aim, so that only messages from the press itself count. The total must grow
        // by exactly one for each button.
        const size_t warnings = log.Count(engine::LogLevel::Warning);
        EXPECT_FALSE(PressTookEffect(b));
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), warnings + 1);
    }
}

TEST_F(ButtonActionTests, PowerButtonsMakeTheirObjectAtTheRobot) {
    // Any template stands in for the power objects here.
    const auto stand_in = Template("Effects/Puff");
    player->prefOrbitalPower = player->prefTornadoPower = player->prefImpalePower = stand_in;
    player->prefPortalPower = player->prefDiscoPower = stand_in;
    struct PowerRow {
        B button;
        float lift;
    };
    // Four is left out because its object starts beside the avatar and flies; it has its own test
    // below.
    const PowerRow rows[] = {{B::Five, 0}, {B::Six, 0}, {B::Seven, 0}, {B::Eight, 0.1f}, {B::Nine, 0.1f}};
    Enemy* robot = Robot("hostile");
    for (const PowerRow& row : rows) {
        SCOPED_TRACE(std::string(TypeRemoteButtonName(row.button)));
        ASSERT_TRUE(Aim(robot));
        // Recorded before the press, because the action may move the robot that the object is
        // compared with.
        const Vector3 at = robot->transform().position();
        EXPECT_TRUE(PressTookEffect(row.button));
        // No Game here, so the object is a root of the scene.
        engine::GameObject* made = engine::GameObject::Find(stand_in->name() + "(Clone)");
        ASSERT_NE(made, nullptr);
        EXPECT_NEAR(glm::length(made->transform().position() - (at + Vector3{0, row.lift, 0})), 0, 1e-3f);
        // The new name keeps the next row's Find from picking up this object, even if its
        // destruction only takes effect later.
        made->name = "used";
        engine::Destroy(made);
    }
}

// Two robots are needed: the press on the second one shows that the first press did not use up the
// bonus.
TEST_F(ButtonActionTests, BonusActsAsItsButtonAndIsNotUsedUp) {
    player->ActivateBonus(Bonus::Rocket);
    Enemy* first = Robot("hostile", true, -2);
    Enemy* second = Robot("hostile", true, 2);
    const float y0 = first->transform().position().y;
    for (Enemy* robot : {first, second}) {
        ASSERT_TRUE(Aim(robot));
        EXPECT_TRUE(PressTookEffect(B::Bonus));
    }
    EXPECT_EQ(player->currentBonus, Bonus::Rocket);
    StepSeconds(1.0);
    EXPECT_GT(first ? first->transform().position().y : y0 + 1, y0);  // lifted by its rocket
}

TEST_F(ButtonActionTests, CatFlightStartsBesideTheAvatarAndLandsAtTheRobot) {
    player->prefCatProjectil = Template("Effects/Puff");
    Enemy* robot = Robot("hostile");
    ASSERT_TRUE(Aim(robot));
    const Vector3 aimed = robot->transform().position();
    engine::Transform& avatar = player->character->transform();
    // Taken before the press as the frame for measuring the start. Despite its name, back holds
    // the forward direction, so the -1.5 expected below means 1.5 units behind the avatar.
    const Vector3 from = avatar.position(), back = avatar.forward(), right = avatar.right();
    EXPECT_TRUE(PressTookEffect(B::Four));  // completes at once, the cat still in the air
    engine::GameObject* cat = engine::GameObject::Find(player->prefCatProjectil->name() + "(Clone)");
    ASSERT_NE(cat, nullptr);
    const Vector3 offset = cat->transform().position() - from;
    EXPECT_NEAR(glm::dot(offset, back), -1.5f, 1e-3f);
    // The cat may start on either side, so only the distance counts. For an avatar at (0, 0, -10)
    // facing +z, the start is x = 4.5 or -4.5 at z = -11.5.
    EXPECT_NEAR(std::abs(glm::dot(offset, right)), 4.5f, 1e-3f);
    StepSeconds(0.9);
    // Compared with the position stored before the press, so the result does not depend on what
    // the robot does during the flight.
    EXPECT_LT(glm::length(cat->transform().position() - aimed), 0.6f);
}

// ---- the arc ----

class BezierTests : public PlayerScene {};

TEST_F(BezierTests, FlightArcsToTheEndAndCallsBackOnce) {
    struct ArcRow {
        const char* label;
        Vector3 end;
        float sizeY;
    };
    const ArcRow rows[] = {{"flat", {6, 0, 0}, 0}, {"arc", {6, 0, 0}, 6}, {"in place", {0, 0, 0}, 3}};
    BuildPlayer();
    for (const ArcRow& row : rows) {
        SCOPED_TRACE(row.label);
        engine::GameObject* moving = engine::GameObject::Create("Moving");
        int landed = 0;
        float highest = 0;
        player->LaunchBezier(*moving, row.end, row.sizeY, 0.8f, [&] { ++landed; });
        // The frame limit ends the loop if the callback never comes; the check on landed then
        // fails instead of the test hanging.
        for (int frame = 0; frame < 60 && landed == 0; ++frame) {
            StepFrames(1);
            const Vector3 p = moving->transform().position();
            highest = std::max(highest, p.y);
            if (row.sizeY == 0) {
                EXPECT_NEAR(p.y, 0, 1e-4f);  // a straight line
            }
            EXPECT_NEAR(p.z, 0, 1e-4f);
        }
        EXPECT_EQ(landed, 1);
        if (row.sizeY > 0) {
            // The curve's height is 2t(1 - t) times the control height, largest at t = 0.5: a
            // sizeY of 6 peaks at 3, and the "in place" row's 3 peaks at 1.5.
            EXPECT_NEAR(highest, row.sizeY / 2, 0.1f);  // a quadratic peaks at half its control height
        }
        // The last applied point is one frame short of the end.
        EXPECT_LT(glm::length(moving->transform().position() - row.end), 0.5f);
        // Further frames after landing would expose a flight that keeps running and calls back
        // again.
        StepFrames(5);
        EXPECT_EQ(landed, 1);
        engine::Destroy(moving);
    }
}

TEST_F(BezierTests, FlightEndsQuietlyWhenItsObjectGoes) {
    BuildPlayer();
    engine::GameObject* moving = engine::GameObject::Create("Moving");
    bool landed = false;
    player->LaunchBezier(*moving, {5, 0, 0}, 2, 0.5f, [&] { landed = true; });
    // Five frames put the object in mid-flight when it is destroyed. The second that follows is
    // longer than the whole 0.5 s flight, so a callback that was still coming would have arrived.
    StepFrames(5);
    engine::Destroy(moving);
    StepSeconds(1);
    EXPECT_FALSE(landed);
}

}  // namespace
}  // namespace game::testing
