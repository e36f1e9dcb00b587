/*
 * Checks the player in the small PlayerScene, without a running game: how a drag becomes angles,
 * what the laser picks, what a remote press does, and how charges, owned buttons, skin and bonus
 * show on the avatar. The usual path is to build the player, add robots or boxes, turn the avatar
 * with AimAt, step frames so that the target is found, and only then press a button. Calls on the
 * player such as ChangePowerLimit take effect at once, while scale changes and the lighting of
 * buttons need simulated time. Preferences, the press event and ButtonAction::onComplete are
 * shared state, which the fixture resets around a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/input/GestureRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/ButtonId.h"
#include "tests/game/player/PlayerScene.h"

namespace game::testing {
namespace {

using engine::Vector3;
using B = TypeRemoteButton;

constexpr float kTol = 1e-3f;

// ---- pan maths ----

struct PanRow {
    const char* label;
    Vector3 start;  // local Euler angles as read back ([0, 360))
    // The drag distance, and the screen height divided by the reference height of 2688 that the
    // drag test below also uses.
    float dx, dy, screenScaleH;
    float pitch, yaw;
};

TEST(PanAngles, PitchClampsAtFortyEitherWayAndYawTurnsFreely) {
    // The turn is a tenth of a degree per unit of drag, divided by the screen scale: dx 100 on a
    // half-height screen gives 100 * 0.1 / 0.5 = 20. A positive dy lowers the pitch, so 50 from 0
    // gives -5, which reads 355. The pitch is wrapped into one turn before it is limited, and from
    // there the nearer side decides: 200 counts as -160 and stops at 320, while 370 becomes 10 and
    // is within the limits. Yaw is neither wrapped nor limited, hence 350 + 30 = 380.
    const PanRow rows[] = {
        {"small drag", {0, 0, 0}, 100, 50, 1, 355, 10},
        {"up to 100 stops at 40", {0, 0, 0}, 0, -1000, 1, 40, 0},
        {"down to -40 reads 320", {0, 0, 0}, 0, 400, 1, 320, 0},
        {"down past -40 stops at 320", {0, 0, 0}, 0, 500, 1, 320, 0},
        {"to 200 wraps to 320", {0, 0, 0}, 0, -2000, 1, 320, 0},
        {"from 330 further down", {330, 0, 0}, 0, 50, 1, 325, 0},
        {"from 30 up past the limit", {30, 0, 0}, 0, -200, 1, 40, 0},
        {"past a full turn counts from 0", {0, 0, 0}, 0, -3700, 1, 10, 0},
        {"a half-height screen doubles the turn", {0, 0, 0}, 100, 0, 0.5f, 0, 20},
        {"yaw has no bound", {0, 350, 0}, 300, 0, 1, 0, 380},
    };
    for (const PanRow& row : rows) {
        SCOPED_TRACE(row.label);
        // The roll is a fixed 7 instead of the row's z, so that a result with its roll reset to 0
        // would be noticed.
        const Vector3 out =
            Player::PanAngles({row.start.x, row.start.y, 7}, row.dx, row.dy, row.screenScaleH);
        EXPECT_NEAR(out.x, row.pitch, kTol);
        EXPECT_NEAR(out.y, row.yaw, kTol);
        EXPECT_FLOAT_EQ(out.z, 7);  // roll untouched
    }
}

using PlayerTests = PlayerScene;

TEST_F(PlayerTests, DragOnTheScreenTurnsTheAvatarThroughTheGesture) {
    BuildPlayer();
    engine::Transform& avatar = player->character->transform();
    const float scale = engine::Screen::height() / 2688.f;
    // The y coordinate grows upwards, so going from 900 to 880 is a finger moving down. The two
    // moves add up to 100 across and 20 down, and the expected angles rest on that sum, not on the
    // last move. A frame after each injected event makes the press, the moves and the release
    // arrive one by one.
    engine::Input::InjectPointerDown(1, {300, 900});
    StepFrames(1);
    engine::Input::InjectPointerMove(1, {340, 880});
    StepFrames(1);
    engine::Input::InjectPointerMove(1, {400, 880});
    StepFrames(1);
    engine::Input::InjectPointerUp(1, {400, 880});
    StepFrames(1);
    EXPECT_NEAR(avatar.localEulerAngles().y, 100 / scale * 0.1f, 0.01f);
    EXPECT_NEAR(avatar.localEulerAngles().x, 20 / scale * 0.1f, 0.01f);  // finger down: looks down
    EXPECT_FALSE(engine::GestureRegistry::Instance().showTouches);
}

TEST_F(PlayerTests, DestroyedPlayerLeavesNoListenerAndNoGesture) {
    BuildPlayer();
    // The press event and the gesture registry outlive the player, so a player that did not sign
    // off would still be called after its destruction, even in a later test.
    EXPECT_EQ(RemoveEvent::onPressButton().ListenerCount(), 1u);
    EXPECT_EQ(engine::GestureRegistry::Instance().gestureCount(), 1u);
    engine::Destroy(&player->gameObject());
    StepFrames(1);
    EXPECT_EQ(RemoveEvent::onPressButton().ListenerCount(), 0u);
    EXPECT_EQ(engine::GestureRegistry::Instance().gestureCount(), 0u);
    Press(B::Swap);  // nobody listens: nothing happens
}

// ---- aim ----

TEST_F(PlayerTests, AimPicksTheRobotUnderTheLaser) {
    BuildPlayer();
    Enemy* robot = AddRobot({0, 0, 12});
    AimAt({0, 1.2f, 12});
    StepFrames(2);
    ASSERT_EQ(player->target(), robot);
    engine::LineRenderer* line = player->aimLine();
    ASSERT_NE(line, nullptr);
    // The laser's colour tells the two cases apart: the worn avatar supplies the one for a hit,
    // the player's own aimNull the one for no target.
    EXPECT_EQ(line->startColor(), player->character->lasterActif.Evaluate(0));
    const Vector3 start = player->aimStartPos()->position();
    EXPECT_NEAR(glm::length(line->GetPosition(0) - start), 0, kTol);
    // The laser stops on the robot's body, not behind it.
    const float reach = glm::length(line->GetPosition(1) - start);
    EXPECT_LT(reach, glm::length(Vector3{0, 1.2f, 12} - start));
    EXPECT_GT(reach, glm::length(Vector3{0, 1.2f, 12} - start) - 1.0f);

    // Turning away drops the target and the laser's colour.
    AimAt({20, 1.2f, 0});
    StepFrames(1);
    EXPECT_EQ(player->target(), nullptr);
    EXPECT_EQ(line->startColor(), player->aimNull.Evaluate(0));
}

struct AimRow {
    const char* label;
    float robotZ;
    bool killZone, wall;
    bool targeted;
};

TEST_F(PlayerTests, AimSeesThroughKillZonesButNotWallsOrPastItsRange) {
    const AimRow rows[] = {
        {"robot behind a kill zone", 12, true, false, true},
        {"robot behind a wall", 12, false, true, false},
        {"robot past the range", 37, false, false, false},
    };
    BuildPlayer();
    for (const AimRow& row : rows) {
        SCOPED_TRACE(row.label);
        Enemy* robot = AddRobot({0, 0, row.robotZ});
        // Both boxes have the same place and size, halfway to the robot at 12, so only the layer
        // and the trigger flag can make the first two rows differ.
        engine::GameObject* killZone =
            row.killZone ? AddBox({0, 1, 6}, {6, 4, 1}, GameLayers::kKillZone, true) : nullptr;
        engine::GameObject* wall = row.wall ? AddBox({0, 1, 6}, {6, 4, 1}, GameLayers::kDefault) : nullptr;
        AimAt({0, 1.2f, row.robotZ});
        StepFrames(2);
        EXPECT_EQ(player->target() == robot, row.targeted);
        const Vector3 start = player->aimStartPos()->position();
        const float reach = glm::length(player->aimLine()->GetPosition(1) - start);
        // Only a robot stops the laser; past anything else it runs the whole range.
        if (!row.targeted) {
            EXPECT_NEAR(reach, Player::kRange, 1e-2f);
        }
        // The player is kept for all rows, so the robot and boxes of this row must go, and a frame
        // must pass, before the next row aims along the same line.
        for (engine::GameObject* o : {&robot->gameObject(), killZone, wall})
            if (o) engine::Destroy(o);
        StepFrames(1);
    }
}

TEST_F(PlayerTests, DestroyedTargetIsDroppedAtOnce) {
    BuildPlayer();
    Enemy* robot = AddRobot({0, 0, 10});
    AimAt({0, 1.2f, 10});
    StepFrames(2);
    ASSERT_EQ(player->target(), robot);
    // No frame is stepped from here on, so the checks show the effect of TestLoseTarget itself and
    // not of a new aim.
    player->TestLoseTarget(AddRobot({5, 0, 10}));  // another robot: kept
    EXPECT_EQ(player->target(), robot);
    player->TestLoseTarget(robot);
    EXPECT_EQ(player->target(), nullptr);
}

// ---- presses ----

TEST_F(PlayerTests, LockedOrTargetlessPressFiresNoTrigger) {
    BuildPlayer();
    BuildMap();
    // Placed under a station, the robot counts as an enemy, which the check after the locked press
    // relies on.
    Enemy* robot = AddRobot({0, 0, 10}, &step->transform());
    StepFrames(2);
    AimAt({0, 1.2f, 10});
    StepFrames(1);
    ASSERT_EQ(player->target(), robot);
    auto* animator = player->character->GetComponent<engine::Animator>();
    const Vector3 scale = robot->transform().localScale();

    ASSERT_FALSE(player->HaveButton(B::Two));
    Press(B::Two);  // locked: not even armed
    EXPECT_FALSE(ButtonAction::onComplete);
    EXPECT_FALSE(animator->IsTriggerSet("Two"));
    EXPECT_TRUE(robot->isEnemy);

    // Dropping the target is not enough: with the laser still on the robot, the next frame would
    // pick it again. So the avatar is turned away as well.
    player->LoseTarget();
    AimAt({20, 1.2f, 0});
    StepFrames(1);
    ASSERT_EQ(player->target(), nullptr);
    Press(B::Plus);  // unlocked, but nothing aimed at: armed, never completed
    // The action stays armed after the press because nothing completes it. It is static, and the
    // fixture clears it so that it cannot run in another test.
    EXPECT_TRUE(ButtonAction::onComplete);
    EXPECT_FALSE(animator->IsTriggerSet("Plus"));
    StepSeconds(0.5);
    EXPECT_EQ(robot->transform().localScale(), scale);
}

TEST_F(PlayerTests, EffectivePressFiresTheTriggerNamedAfterTheButton) {
    BuildPlayer();
    BuildMap();
    Enemy* robot = AddRobot({0, 0, 10}, &step->transform());
    StepFrames(2);
    AimAt({0, 1.2f, 10});
    StepFrames(1);
    ASSERT_EQ(player->target(), robot);
    auto* animator = player->character->GetComponent<engine::Animator>();
    Press(B::Plus);
    // Read before any frame is stepped, since the animator uses the trigger up when it moves to
    // the Press state.
    EXPECT_TRUE(animator->IsTriggerSet("Plus"));
    EXPECT_FALSE(ButtonAction::onComplete);  // run and cleared
    StepFrames(1);
    EXPECT_TRUE(animator->IsInState("Press"));
    StepSeconds(0.5);  // the clip's key click runs on the avatar, then it rests again
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

// ---- charges ----

TEST_F(PlayerTests, ChargesReadLeftOverStartAndPressThePowerButtonInWhenSpent) {
    BuildPlayer();
    Character* avatar = player->character.get();
    engine::Transform& powerButton = avatar->buttonPowerObject->transform();
    // The spent look is found by position, as the first child of the power button, so the order of
    // children in the skin template matters.
    engine::GameObject& spentLook = powerButton.GetChild(0)->gameObject();

    // With true, a level starts and the number becomes both the start value and what is left. With
    // false, the number is added to what is left and the start value stays: 3/3, then -1 twice,
    // reads 1/3.
    player->ChangePowerLimit(true, 3);
    EXPECT_EQ(avatar->tPowerLimit->text, "3/3");
    EXPECT_FALSE(spentLook.activeSelf());
    EXPECT_FLOAT_EQ(powerButton.localScale().z, 1);

    player->ChangePowerLimit(false, -1);
    player->ChangePowerLimit(false, -1);
    EXPECT_EQ(avatar->tPowerLimit->text, "1/3");
    EXPECT_FALSE(spentLook.activeSelf());
    player->ChangePowerLimit(false, -1);
    EXPECT_EQ(avatar->tPowerLimit->text, "0/3");
    EXPECT_EQ(player->powerLimit(), 0);
    EXPECT_TRUE(spentLook.activeSelf());
    // The spent look switches at once, but the button sinks gradually, so its depth is read only
    // after this wait.
    StepSeconds(0.3);
    EXPECT_NEAR(powerButton.localScale().z, 0.45f, kTol);

    // A charge given back mid-level leaves the button pressed in until the next level.
    player->ChangePowerLimit(false, 1);
    EXPECT_EQ(avatar->tPowerLimit->text, "1/3");
    EXPECT_TRUE(spentLook.activeSelf());
    EXPECT_NEAR(powerButton.localScale().z, 0.45f, kTol);

    // A new level gives the charges back and raises the button again.
    player->ChangePowerLimit(true, 2);
    EXPECT_EQ(avatar->tPowerLimit->text, "2/2");
    EXPECT_FALSE(spentLook.activeSelf());
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(powerButton.localScale().z, 1);

    // A level without charges starts spent.
    player->ChangePowerLimit(true, 0);
    EXPECT_EQ(avatar->tPowerLimit->text, "0/0");
    EXPECT_TRUE(spentLook.activeSelf());
    StepSeconds(0.3);
    EXPECT_NEAR(powerButton.localScale().z, 0.45f, kTol);
}

// ---- buttons and skins ----

std::string Stored(const char* key) {
    // Values are stored under the key with "1" appended. The fallback text makes a key that was
    // never written differ from one holding an empty text.
    return engine::PlayerPrefs::GetString(std::string(key) + "1", "<none>");
}

TEST_F(PlayerTests, AddButtonStoresTheSetAndLightsThatButton) {
    BuildPlayer();
    StepSeconds(0.2);  // the relight after the skin change
    auto lit = [&](B b) {
        for (const auto& ref : player->allButtons())
            if (ref && ref->id == b) return ref->lit();
        // A missing button is reported as a failure, so that it cannot pass for one that is merely
        // dark.
        ADD_FAILURE() << "no button " << TypeRemoteButtonName(b);
        return false;
    };
    EXPECT_TRUE(lit(B::Swap));
    EXPECT_FALSE(lit(B::Two));
    EXPECT_EQ(Stored(DataManager::BUTTONUNLOCK), "<none>");  // the editor set is never stored by itself

    player->AddButton(B::Two);
    EXPECT_TRUE(lit(B::Two));
    EXPECT_TRUE(player->HaveButton(B::Two | B::Swap));
    EXPECT_EQ(Stored(DataManager::BUTTONUNLOCK),
              std::to_string(static_cast<int>(player->currentButtonUnlock())));
    const B before = player->currentButtonUnlock();
    player->AddButton(B::Two);  // again: same set, stored again
    EXPECT_EQ(player->currentButtonUnlock(), before);
}

TEST_F(PlayerTests, StoredButtonSetReplacesTheEditorSetAndAnUnreadableOneIsIgnored) {
    struct Row {
        const char* label;
        const char* stored;
        bool haveTwo, haveSwap;
    };
    const Row rows[] = {
        {"stored set", "128", true, false},
        {"unreadable text", "{not a number", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Announced before BuildPlayer, because the player reads the stored set while it starts
        // up.
        if (std::string(row.stored) == "{not a number") log.ExpectError("BUTTONUNLOCK");
        engine::PlayerPrefs::SetString(std::string(DataManager::BUTTONUNLOCK) + "1", row.stored);
        BuildPlayer();
        EXPECT_EQ(player->HaveButton(B::Two), row.haveTwo);
        EXPECT_EQ(player->HaveButton(B::Swap), row.haveSwap);
        engine::Destroy(root);
        StepFrames(1);
        // The fixture does this only before and after a whole test. Here each row builds a scene
        // of its own, so references to the destroyed one must be dropped in between.
        QVBehaviour::ClearSceneReferences();
    }
}

TEST_F(PlayerTests, SkinChangeSwapsTheAvatarAndKeepsWhatThePlayerHas) {
    BuildPlayer("Skins/SkinClassic");
    player->ChangePowerLimit(true, 3);
    player->ChangePowerLimit(false, -3);
    player->AddButton(B::Two);
    StepSeconds(0.2);
    Character* old = player->character.get();

    player->ChangeSkin(Template("Skins/SkinGold"));
    Character* worn = player->character.get();
    ASSERT_NE(worn, nullptr);
    EXPECT_NE(worn, old);
    EXPECT_EQ(Stored(DataManager::LASTSKIN), "SkinGold");
    // Looked up without a frame in between: a search among the player's children must find the new
    // avatar straight away, not the one being replaced.
    EXPECT_EQ(player->GetComponentInChildren<Character>(), worn);

    // The camera holder points at the new avatar's camera at once, at 72 degrees.
    Cam* holder = root->GetComponent<Cam>();
    ASSERT_TRUE(holder->qvCamera);
    EXPECT_TRUE(holder->qvCamera->transform().IsChildOf(worn->transform()));
    EXPECT_FLOAT_EQ(holder->qvCamera->fieldOfView, 72);

    // The charges and the pressed-in power button carry over.
    EXPECT_EQ(worn->tPowerLimit->text, "0/3");
    EXPECT_TRUE(worn->buttonPowerObject->transform().GetChild(0)->gameObject().activeSelf());
    // No time has passed since the change, so the new button has to start pressed in instead of
    // sinking again.
    EXPECT_NEAR(worn->buttonPowerObject->transform().localScale().z, 0.45f, kTol);
    // No bonus: the bonus image is not on show.
    EXPECT_FALSE(worn->iBonus->gameObject().activeInHierarchy());

    // The owned buttons light up a tenth of a second later, the others stay dark.
    auto lit = [&](B b) {
        for (const auto& ref : player->allButtons())
            if (ref && ref->id == b) return ref->lit();
        return false;
    };
    // The three readings, at 0, 0.05 and 0.15 seconds, enclose the delay of a tenth of a second
    // from both sides.
    EXPECT_FALSE(lit(B::Two));
    StepSeconds(0.05);
    EXPECT_FALSE(lit(B::Two));
    StepSeconds(0.1);
    EXPECT_TRUE(lit(B::Two));
    EXPECT_TRUE(lit(B::Swap));
    EXPECT_FALSE(lit(B::Three));
    // The player's button list has to be refilled from the new avatar, or lighting a button would
    // change one on the old avatar.
    for (const auto& ref : player->allButtons()) EXPECT_TRUE(ref->transform().IsChildOf(worn->transform()));

    StepFrames(1);
    EXPECT_EQ(player->GetComponentsInChildren<Character>(true).size(), 1u);  // the old avatar is gone
}

TEST_F(PlayerTests, BonusShowsOnTheAvatarAndHidesWhenItEnds) {
    BuildPlayer();
    Character* avatar = player->character.get();
    player->ActivateBonus(Bonus::Cat);
    EXPECT_EQ(player->currentBonus, Bonus::Cat);
    // The bonus key and the bonus image trade places: the key is hidden while the image is on
    // show.
    EXPECT_FALSE(avatar->buttonBonus->activeSelf());
    EXPECT_TRUE(avatar->iBonus->gameObject().activeSelf());
    player->ActivateBonus(Bonus::None);
    EXPECT_FALSE(avatar->iBonus->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::testing
