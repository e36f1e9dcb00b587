/*
 * Drives an Animator through small JSON controllers and checks state changes, event timing, curve
 * sampling and error reports. The context steps frames of 1/60 s, so expectations are worked out
 * as frame counts from the times in the JSON. The first fixture pairs the Animator with a
 * component that records the calls made by clip events; the second builds a small figure and reads
 * its transforms. Parameters are set between steps and take effect when the next frame runs. A
 * parameterised suite feeds in broken JSON and expects a null controller and one logged error.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/animation/Tweens.h"
#include "engine/core/World.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

// A robot-like controller: idle and walk loops, an attack whose hit lands half-way,
// and a switch-off reachable from any state.
constexpr const char* kRobotController = R"({
  "parameters": [
    {"name": "Walk", "type": "bool"},
    {"name": "Attack", "type": "trigger"},
    {"name": "Off", "type": "trigger"},
    {"name": "Speed", "type": "float", "default": 1.0},
    {"name": "Mood", "type": "int", "default": 2}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true},
    {"name": "Walk", "length": 1.0, "loop": true,
     "events": [{"time": 0.25, "function": "SoundFootstep"}, {"time": 0.75, "function": "SoundFootstep"}]},
    {"name": "Attack", "length": 1.0,
     "events": [{"time": 0.5, "function": "Damage", "string": "fist", "float": 1.5, "int": 3}]},
    {"name": "Off", "length": 0.5, "speed": 2.0}
  ],
  "transitions": [
    {"from": "Any", "to": "Off", "conditions": [{"parameter": "Off"}]},
    {"from": "Any", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walk"}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Walk", "mode": "ifNot"}]},
    {"from": "Attack", "to": "Walk", "hasExitTime": true, "exitTime": 1.0, "duration": 0.1,
     "conditions": [{"parameter": "Walk"}]},
    {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1.0}
  ]
})";

// Receives the clip events by name and counts them, so an event that fires twice shows up as well
// as one that never fires.
class Robot : public Behaviour {
public:
    int damage = 0, footsteps = 0;
    int64_t damageFrame = -1;
    std::string argument;
    float floatArgument = 0;
    int intArgument = 0;
    void Damage() {
        ++damage;
        damageFrame = Time::frameCount();
        // currentEvent() is null again once the event has been delivered, so the arguments are
        // copied into fields here for the test to read after the frame.
        if (const AnimationEvent* e = Animator::currentEvent()) {
            argument = e->stringParameter;
            floatArgument = e->floatParameter;
            intArgument = e->intParameter;
        }
    }
    void SoundFootstep() { ++footsteps; }
    // The names given to Callable must equal the function strings in the JSON. An event whose name
    // finds no receiver ends in a logged error instead of a call.
    static void Describe(TypeInfo<Robot>& type) {
        type.Name("AnimRobot")
            .Callable("Damage", &Robot::Damage)
            .Callable("SoundFootstep", &Robot::SoundFootstep);
    }
};

// Gives a test one robot already running kRobotController, in Idle and with no frame stepped yet,
// so frame numbers in the tests count from 1.
class AnimatorTests : public EngineTestContext {
protected:
    AnimatorTests() {
        controller = AnimatorController::FromJson(kRobotController, "Robot");
        GameObject* o = GameObject::Create("robot");
        robot = o->AddComponent<Robot>();
        animator = o->AddComponent<Animator>();
        animator->SetController(controller);
    }
    std::shared_ptr<const AnimatorController> controller;
    Robot* robot = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTests, ControllerParsesParametersStatesAndTransitions) {
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->states.size(), 4u);
    EXPECT_EQ(controller->states[static_cast<size_t>(controller->defaultState)].name, "Idle");
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.f);
    EXPECT_EQ(animator->GetInteger("Mood"), 2);
    EXPECT_FALSE(animator->GetBool("Walk"));
}

// The frame that takes the transition also advances the new state, so the attack is n/60 s in
// after frame n and its event at 0.5 s is due on frame 30 exactly.
TEST_F(AnimatorTests, TriggerPlaysTheStateAndItsEventFiresOnTheFrameItsTimeIsReached) {
    animator->SetTrigger("Attack");
    StepFrames(1);  // frame 1: the transition, then 1/60 s of the attack
    EXPECT_EQ(animator->currentStateName(), "Attack");
    EXPECT_FALSE(animator->IsTriggerSet("Attack"));  // used up
    StepFrames(28);                                  // frame 29: 29/60 s into the clip
    EXPECT_EQ(robot->damage, 0);
    StepFrames(1);  // frame 30: 0.5 s
    EXPECT_EQ(robot->damage, 1);
    EXPECT_EQ(robot->damageFrame, 30);
    EXPECT_EQ(robot->argument, "fist");
    EXPECT_FLOAT_EQ(robot->floatArgument, 1.5f);
    EXPECT_EQ(robot->intArgument, 3);
    EXPECT_EQ(Animator::currentEvent(), nullptr);
    StepFrames(25);
    EXPECT_EQ(robot->damage, 1);
}

// Attack has two ways out at exit time 1.0. The one to Walk needs its bool and is listed before
// the unconditional one to Idle. With Walk set both fit, and the earlier one is expected to win.
TEST_F(AnimatorTests, ExitTimeEndsTheClipIntoTheStateTheParametersPick) {
    animator->SetTrigger("Attack");
    StepFrames(59);
    EXPECT_EQ(animator->currentStateName(), "Attack");
    StepFrames(1);  // 1.0 s into a 1 s clip: exit time reached
    EXPECT_EQ(animator->currentStateName(), "Idle");

    // From Idle, both Any to Attack and Idle to Walk are open on the next frame. The attack is
    // taken first, so it plays for its whole 60 frames before Walk is reached.
    animator->SetBool("Walk", true);
    animator->SetTrigger("Attack");
    StepFrames(60);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_TRUE(animator->IsInTransition());  // 0.1 s of blend
    StepFrames(6);
    EXPECT_FALSE(animator->IsInTransition());
}

// After the entering frame the play head is at 1/60 s, and 3 s later at 3 + 1/60. That makes three
// full loops with two steps in each, so 6 footsteps, and the fourth loop has not reached its step
// at 0.25. Normalised time counts on across loops instead of wrapping.
TEST_F(AnimatorTests, LoopingEventsFireOncePerLoop) {
    animator->SetBool("Walk", true);
    StepFrames(1);
    ASSERT_EQ(animator->currentStateName(), "Walk");
    StepSeconds(3);
    EXPECT_EQ(robot->footsteps, 6);
    EXPECT_NEAR(animator->normalizedTime(), 3.f + 1.f / 60, 1e-4f);
    animator->SetBool("Walk", false);
    StepFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    StepSeconds(2);
    EXPECT_EQ(robot->footsteps, 6);
}

// Animator speed multiplies the frame time: at 2, 14 frames give 28/60 = 0.467 s, just short of
// the event, and the 15th reaches 0.5 s.
TEST_F(AnimatorTests, SpeedScalesTheClipAndZeroFreezesIt) {
    animator->SetTrigger("Attack");
    animator->speed = 0;
    StepSeconds(2);
    EXPECT_EQ(animator->currentStateName(), "Attack");  // transitions still happen
    EXPECT_EQ(animator->normalizedTime(), 0.f);
    EXPECT_EQ(robot->damage, 0);
    animator->speed = 2;
    StepFrames(14);
    EXPECT_EQ(robot->damage, 0);
    StepFrames(1);  // 15 frames x 2 = 0.5 s of clip
    EXPECT_EQ(robot->damage, 1);

    SetTimeScale(0);  // scaled time: the game's pause freezes it too
    // Play starts the attack again from 0, so the event lies ahead once more. No scaled time
    // passes, so it is not reached.
    animator->Play("Attack");
    StepSeconds(1);
    EXPECT_EQ(robot->damage, 1);
}

// Off is 0.5 s long with a speed of its own of 2, so 15 frames of 2/60 s cover it. It has no
// exit-time transition, so it stays current and its normalised time stops at 1.
TEST_F(AnimatorTests, StateSpeedMultipliesAndANonLoopingClipHoldsItsEnd) {
    animator->SetTrigger("Off");
    StepFrames(1);
    ASSERT_EQ(animator->currentStateName(), "Off");
    StepFrames(14);  // 15 frames at state speed 2 = 0.5 s: the whole clip
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.f);
    StepSeconds(1);
    EXPECT_EQ(animator->currentStateName(), "Off");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.f);
}

// Re-enabling resets what is playing, not what was asked for by lasting parameters. The pending
// trigger is dropped, while Walk stays true and takes the robot from Idle back to Walk through the
// ordinary transition one frame later.
TEST_F(AnimatorTests, ReenablingRestartsTheDefaultStateAndClearsTriggersButKeepsOtherParameters) {
    animator->SetBool("Walk", true);
    StepFrames(10);
    ASSERT_EQ(animator->currentStateName(), "Walk");
    animator->SetTrigger("Attack");
    animator->SetEnabled(false);
    StepFrames(10);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(animator->normalizedTime(), 0.f);
    EXPECT_FALSE(animator->IsTriggerSet("Attack"));
    EXPECT_TRUE(animator->GetBool("Walk"));
    StepFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Walk");

    // deactivating the object works the same way
    animator->gameObject().SetActive(false);
    animator->gameObject().SetActive(true);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

// Play changes the state at once, without a transition or a frame. A request that cannot be met
// changes nothing: the unknown state leaves Attack playing, and each of the three bad calls gives
// one warning.
TEST_F(AnimatorTests, PlayJumpsToAStateAndUnknownNamesAreWarnedAbout) {
    animator->Play("Attack", 0.5f);
    EXPECT_EQ(animator->currentStateName(), "Attack");
    StepFrames(1);
    EXPECT_EQ(robot->damage, 1);  // an event exactly at the start point fires
    animator->Play("Dance");
    animator->SetTrigger("Jump");
    animator->SetBool("Attack", true);  // a trigger, not a bool
    EXPECT_EQ(animator->currentStateName(), "Attack");
    EXPECT_EQ(log.Count(LogLevel::Warning, "Dance"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Jump"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Attack\""), 1u);
}

// The clip loops every 0.5 s, so in 2 s the event at 0.1 s comes round four times, yet one error
// is logged.
TEST_F(AnimatorTests, AnEventWithNoReceiverIsReportedOncePerEvent) {
    const auto lonely = AnimatorController::FromJson(
        R"({"states": [{"name": "Loop", "length": 0.5, "loop": true,
                        "events": [{"time": 0.1, "function": "Nobody"}]}]})",
        "Lonely");
    auto* other = GameObject::Create("lonely")->AddComponent<Animator>();
    other->SetController(lonely);
    log.ExpectError("\"Nobody\"");
    StepSeconds(2);
    EXPECT_EQ(log.Count(LogLevel::Error, "Nobody"), 1u);
}

// The event destroys the very object whose Animator is in the middle of its update, so the
// Animator must not use itself or its object once the call returns. The Ref turns false when the
// component is gone, where a raw pointer would dangle.
TEST_F(AnimatorTests, EventsThatDestroyTheirObjectStopTheAnimatorCleanly) {
    class Suicidal : public Behaviour {
    public:
        void Damage() { DestroyImmediate(&gameObject()); }
        static void Describe(TypeInfo<Suicidal>& type) {
            type.Name("Suicidal").Callable("Damage", &Suicidal::Damage);
        }
    };
    GameObject* o = GameObject::Create("doomed");
    o->AddComponent<Suicidal>();
    Ref<Animator> doomed(o->AddComponent<Animator>());
    doomed->SetController(controller);
    doomed->Play("Attack");
    StepSeconds(1);
    EXPECT_FALSE(doomed);
}

// One broken controller: name becomes the test's suffix, json is the text to parse, and error is a
// fragment the logged message must contain.
struct BadController {
    const char* name;
    const char* json;
    const char* error;
};

// WithParamInterface is used instead of TestWithParam because the fixture already derives from
// ::testing::Test, which must be a base only once.
class AnimatorControllerErrors : public AnimatorTests, public ::testing::WithParamInterface<BadController> {};

// A figure whose leg swings while it walks and whose body drops when it falls; the walk
// and the fall do not move the same things.
constexpr const char* kMovingController = R"({
  "parameters": [{"name": "Walk", "type": "bool"}, {"name": "Off", "type": "trigger"}],
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true},
    {"name": "Walk", "length": 1.0, "loop": true,
     "curves": [{"path": "Leg", "property": "rotation", "keys": [[0, 30, 0, 0], [0.5, -30, 0, 0], [1, 30, 0, 0]]},
                {"path": "Leg/Foot", "property": "position", "keys": [[0, 0, -1, 0], [0.5, 0, -0.5, 0], [1, 0, -1, 0]]}]},
    {"name": "Off", "length": 0.5,
     "curves": [{"path": "Body", "property": "position", "keys": [[0, 0, 1, 0], [0.5, 0, 0.25, 0]]},
                {"path": "", "property": "scale", "smooth": true, "keys": [[0, 1, 1, 1], [0.5, 2, 2, 2]]}]}
  ],
  "transitions": [
    {"from": "Any", "to": "Off", "duration": 0.25, "conditions": [{"parameter": "Off"}]},
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walk"}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Walk", "mode": "ifNot"}]}
  ]
})";

// Builds the hierarchy that the curve paths name: Leg, Leg/Foot and Body below the object holding
// the Animator, which an empty path stands for. The foot's y of -1 and the body's y of 1 are set
// before the controller is, and are the rest values the tests expect back.
class AnimatorCurveTests : public EngineTestContext {
protected:
    AnimatorCurveTests() {
        figure = GameObject::Create("figure");
        leg = GameObject::Create("Leg");
        leg->transform().SetParent(&figure->transform());
        foot = GameObject::Create("Foot");
        foot->transform().SetParent(&leg->transform());
        foot->transform().SetLocalPosition({0, -1, 0});
        body = GameObject::Create("Body");
        body->transform().SetParent(&figure->transform());
        body->transform().SetLocalPosition({0, 1, 0});
        animator = figure->AddComponent<Animator>();
        animator->SetController(AnimatorController::FromJson(kMovingController, "Moving"));
    }
    // Euler angles can come back as 330 for a leg at -30. DeltaAngle from 0 folds that into the
    // signed angle the tests compare with.
    float LegAngle() const { return mathf::DeltaAngle(0, leg->transform().localEulerAngles().x); }
    GameObject *figure, *leg, *foot, *body;
    Animator* animator = nullptr;
};

// The leg turns from 30 to -30 in 0.5 s, 120 degrees a second: 28 after one frame and 0 at 0.25 s.
// The foot rises from -1 to -0.5 in the same time. After 75 frames the play head is at 1.25 s,
// which wraps to 0.25 s and gives the same pose again.
TEST_F(AnimatorCurveTests, KeysAreSampledAsThePlayHeadMovesAndLoopsWrapAround) {
    animator->SetBool("Walk", true);
    StepFrames(1);  // enters Walk and plays 1/60 s of it
    ASSERT_EQ(animator->currentStateName(), "Walk");
    EXPECT_NEAR(LegAngle(), 30 - 60.f / 30, 0.05f);
    StepFrames(14);  // 0.25 s: half-way between the first two keys
    EXPECT_NEAR(LegAngle(), 0, 0.05f);
    EXPECT_NEAR(foot->transform().localPosition().y, -0.75f, 1e-4f);
    StepFrames(15);  // 0.5 s: on the middle key
    EXPECT_NEAR(LegAngle(), -30, 0.05f);
    StepFrames(45);  // 1.25 s: the second loop, a quarter in
    EXPECT_NEAR(LegAngle(), 0, 0.05f);
    EXPECT_NEAR(foot->transform().localPosition().y, -0.75f, 1e-4f);
}

// A transition without a duration drops the old pose at once, and properties the new state has no
// curve for return to rest. One with a duration mixes from the pose at its start, and the blend
// runs one frame behind the clip: on the second frame the clip is at 2/60 s but the blend at
// (1/60) / 0.25 = 1/15.
TEST_F(AnimatorCurveTests, WhatTheStateDoesNotMoveGoesBackToRestAndBlendsEaseFromThePoseLeft) {
    animator->SetBool("Walk", true);
    StepSeconds(0.5);
    ASSERT_NEAR(LegAngle(), -30, 0.05f);
    animator->SetBool("Walk", false);
    StepFrames(1);  // Idle moves nothing: the leg and foot are back at rest at once
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_NEAR(LegAngle(), 0, 1e-3f);
    EXPECT_NEAR(foot->transform().localPosition().y, -1.f, 1e-5f);

    animator->SetTrigger("Off");
    StepFrames(1);  // a 0.25 s blend into the fall starts from the pose it left
    EXPECT_NEAR(body->transform().localPosition().y, 1.f, 1e-5f);
    StepFrames(1);  // 1/15 of the way to the clip's pose at 2/60 s (1 - 1.5 x 2/60)
    EXPECT_NEAR(body->transform().localPosition().y, 1.f - 0.05f / 15, 1e-4f);
    StepSeconds(1);  // the fall holds its last key
    EXPECT_NEAR(body->transform().localPosition().y, 0.25f, 1e-5f);
    EXPECT_NEAR(figure->transform().localScale().x, 2.f, 1e-5f);
}

// At speed 0 the pose stays as it was. A disabled Animator writes nothing at all, so the 10
// degrees set by hand survive frames in which the walk would have overwritten them.
TEST_F(AnimatorCurveTests, ADisabledAnimatorLeavesThePoseAndASpeedOfZeroFreezesIt) {
    animator->SetBool("Walk", true);
    StepSeconds(0.25);
    animator->speed = 0;
    const float frozen = LegAngle();
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(LegAngle(), frozen);
    animator->speed = 1;
    animator->SetEnabled(false);
    leg->transform().SetLocalEulerAngles({10, 0, 0});
    StepSeconds(0.5);
    EXPECT_NEAR(LegAngle(), 10, 1e-3f);
}

// Holds are counted for a transform and property together, so holders can overlap, and the clip
// takes the property back when the last one lets go. The leg's rotation is not held and is
// animated throughout.
TEST_F(AnimatorCurveTests, AHeldPropertyIsLeftToATweenWhileTheRestOfTheFigureAnimatesOn) {
    Transform& footT = foot->transform();
    auto footY = [&] { return footT.localPosition().y; };
    animator->SetBool("Walk", true);
    StepSeconds(0.25);
    // the animator writes after the tweens: a tween on a driven property never shows
    Tweens::DOLocalMoveY(footT, 3, 0.2f)->SetEase(Ease::Linear);
    // The walk is now 0.35 s in, where the clip puts the foot at -0.65. The tween alone, half-way
    // from -0.75 to 3, would have it above 1.
    StepSeconds(0.1);
    EXPECT_LT(footY(), -0.4f);

    animator->Hold(footT, CurveProperty::LocalPosition);
    EXPECT_TRUE(animator->IsHeld(footT, CurveProperty::LocalPosition));
    EXPECT_FALSE(animator->IsHeld(footT, CurveProperty::LocalEulerAngles));
    // The tween has 0.1 s left and finishes within this step. The walk reaches 0.55 s, so the leg
    // is 0.05 s past its middle key, at -30 + 6 = -24.
    StepSeconds(0.2);
    EXPECT_NEAR(footY(), 3.f, 1e-4f) << "the tween reached its end";
    EXPECT_NEAR(LegAngle(), -30 + 120 * (0.55f - 0.5f), 0.5f) << "the leg swings on";

    animator->Hold(footT, CurveProperty::LocalPosition);  // a second holder
    animator->Release(footT, CurveProperty::LocalPosition);
    animator->SetBool("Walk", false);
    StepFrames(1);  // Idle sends the foot back to rest, unless it is still held
    ASSERT_EQ(animator->currentStateName(), "Idle");
    EXPECT_NEAR(footY(), 3.f, 1e-4f);
    EXPECT_NEAR(LegAngle(), 0, 1e-3f);

    animator->Release(footT, CurveProperty::LocalPosition);
    animator->Release(footT, CurveProperty::LocalPosition);  // one too many: ignored
    EXPECT_FALSE(animator->IsHeld(footT, CurveProperty::LocalPosition));
    StepFrames(1);
    EXPECT_NEAR(footY(), -1.f, 1e-5f) << "back under the clip's rule once released";
    animator->Hold(footT, CurveProperty::LocalPosition);
    animator->Release(footT, CurveProperty::LocalPosition);
    EXPECT_FALSE(animator->IsHeld(footT, CurveProperty::LocalPosition))
        << "no debt left by the extra release";
}

// The release and the trigger fall between the same two frames. A frame of Idle after the release
// would send the body back to its rest at 1, and the blend would start from there instead of from
// 5.
TEST_F(AnimatorCurveTests, ABlendAfterAHoldStartsFromWhereTheHolderLeftTheProperty) {
    Transform& bodyT = body->transform();
    animator->Hold(bodyT, CurveProperty::LocalPosition);
    bodyT.SetLocalPosition({0, 5, 0});
    StepFrames(2);
    EXPECT_NEAR(bodyT.localPosition().y, 5.f, 1e-5f) << "Idle's return to rest leaves a held body alone";
    animator->Release(bodyT, CurveProperty::LocalPosition);
    animator->SetTrigger("Off");
    StepFrames(1);  // the 0.25 s blend into the fall starts from the body's real place
    EXPECT_NEAR(bodyT.localPosition().y, 5.f, 1e-4f);
    StepFrames(1);  // 1/15 of the way from 5 to the clip's 1 - 1.5 x 2/60
    EXPECT_NEAR(bodyT.localPosition().y, 5.f + (0.95f - 5.f) / 15, 1e-3f);
    StepSeconds(1);
    EXPECT_NEAR(bodyT.localPosition().y, 0.25f, 1e-5f);
}

// The curve for Ghost finds no target and gives one warning over 30 frames, while the curve beside
// it keeps working. At 0.5 s the arm is half-way between its keys at 0 and 2, so y is 1.
TEST_F(AnimatorCurveTests, APathThatNamesNoChildIsReportedOnceAndTheRestStillMoves) {
    GameObject* other = GameObject::Create("other");
    GameObject* arm = GameObject::Create("Arm");
    arm->transform().SetParent(&other->transform());
    auto* a = other->AddComponent<Animator>();
    a->SetController(AnimatorController::FromJson(R"({"states": [{"name": "Wave", "loop": true, "curves": [
        {"path": "Ghost", "property": "position", "keys": [[0, 1, 1, 1]]},
        {"path": "Arm", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, 2, 0]]}]}]})",
                                                  "Waving"));
    StepSeconds(0.5);
    EXPECT_NEAR(arm->transform().localPosition().y, 1.f, 1e-4f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Ghost\""), 1u);
}

// A failed parse gives null, not a partly built controller, and a single error that carries the
// name passed to FromJson.
TEST_P(AnimatorControllerErrors, AreReportedWithTheControllerNameAndGiveNull) {
    const BadController& c = GetParam();
    log.ExpectError(c.error);
    EXPECT_EQ(AnimatorController::FromJson(c.json, "Broken"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "\"Broken\""), 1u);
}

// The row names go straight into the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerErrors,
    ::testing::Values(
        BadController{"NotJson", "{states: [", "not valid JSON"},
        BadController{"NoStates", R"({"states": []})", "at least one state"},
        BadController{"UnknownTarget",
                      R"({"states": [{"name": "A"}], "transitions": [{"to": "B", "hasExitTime": true}]})",
                      "no state \"B\""},
        BadController{
            "UnknownParameter",
            R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "P"}]}]})",
            "no parameter \"P\""},
        BadController{"WrongMode",
                      R"({"parameters": [{"name": "W", "type": "bool"}], "states": [{"name": "A"}],
                          "transitions": [{"to": "A", "conditions": [{"parameter": "W", "mode": "greater"}]}]})",
                      "does not fit"},
        BadController{"NegativeLength", R"({"states": [{"name": "A", "length": -1}]})",
                      "must not be negative"},
        BadController{"EventWithoutFunction", R"({"states": [{"name": "A", "events": [{"time": 0}]}]})",
                      "\"function\""},
        BadController{"BadDefault", R"({"defaultState": "Z", "states": [{"name": "A"}]})", "no state \"Z\""},
        BadController{
            "CurveProperty",
            R"({"states": [{"name": "A", "curves": [{"property": "colour", "keys": [[0, 0, 0, 0]]}]}]})",
            "unknown property"},
        BadController{
            "CurveKeyShape",
            R"({"states": [{"name": "A", "curves": [{"property": "scale", "keys": [[0, 1, 1]]}]}]})",
            "[time, x, y, z]"},
        BadController{"CurveKeysOutOfOrder",
                      R"({"states": [{"name": "A", "curves": [{"property": "scale",
                          "keys": [[1, 1, 1, 1], [0, 2, 2, 2]]}]}]})",
                      "time order"},
        BadController{"CurveWithoutKeys",
                      R"({"states": [{"name": "A", "curves": [{"property": "position"}]}]})",
                      "at least one key"},
        BadController{
            "TwoCurvesOneProperty",
            R"({"states": [{"name": "A", "curves": [{"path": "L", "property": "position", "keys": [[0, 0, 0, 0]]},
                          {"path": "L", "property": "position", "keys": [[0, 1, 0, 0]]}]}]})",
            "a second curve"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine::testing
