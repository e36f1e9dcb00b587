/*
 * Drives a UiJoystick with injected pointer events, one frame per event, and compares where its
 * images end up with the moves it reports. Make builds a stick whose onMove events are appended to
 * the fixture's moves list, and Drag then plays a fixed gesture on pointer 0. That list is shared
 * by the sticks made in one test, so a test that builds several clears it in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/graphics/Screen.h"
#include "engine/input/GestureRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/widgets/UiJoystick.h"
#include "tests/support/EngineTestContext.h"

namespace game {
namespace {

class UiJoystickTests : public engine::testing::EngineTestContext {
protected:
    // The old size is read in the initialiser list, before the body changes it, so the destructor
    // can put it back. A height of 2688 gives the knob 200 px of travel, which the expected
    // positions rely on.
    UiJoystickTests() : _width(engine::Screen::width()), _height(engine::Screen::height()) {
        engine::Screen::SetResolution(1242, 2688);
    }
    ~UiJoystickTests() override { engine::Screen::SetResolution(_width, _height); }

    UiJoystick* Make(bool isStatic) {
        engine::GameObject* root = engine::Instantiate("Joystick", [isStatic](engine::GameObject& o) {
            auto* bg = engine::GameObject::Create("IBg", &o.transform())->AddComponent<engine::Image>();
            auto* point = engine::GameObject::Create("IPoint", &o.transform())->AddComponent<engine::Image>();
            auto* stick = o.AddComponent<UiJoystick>();
            stick->isStatic = isStatic;
            stick->iBg = bg;
            stick->iPoint = point;
        });
        UiJoystick* stick = root->GetComponent<UiJoystick>();
        stick->onMove.AddListener([this](engine::Vector2 v, UiJoystick::e_Action a) {
            moves.push_back({v, a});
        });
        return stick;
    }
    // Press at (500, 500), start moving, then drag `dx` to the right, then lift.
    void Drag(float dx, bool lift = true) {
        // The 1 px move starts the pan, so the base is placed at x = 501 rather than at the press,
        // and dx counts from there.
        engine::Input::InjectPointerDown(0, {500, 500});
        StepFrames(1);
        engine::Input::InjectPointerMove(0, {501, 500});
        StepFrames(1);
        engine::Input::InjectPointerMove(0, {501 + dx, 500});
        StepFrames(1);
        if (lift) {
            engine::Input::InjectPointerUp(0, {501 + dx, 500});
            StepFrames(1);
        }
    }

    struct Move {
        engine::Vector2 vector;
        UiJoystick::e_Action action;
    };
    std::vector<Move> moves;

private:
    int _width, _height;
};

TEST_F(UiJoystickTests, APanMovesTheKnobWithinItsTravel) {
    struct Row {
        const char* label;
        bool isStatic;
        float baseX;   // where the base ends up
        float knobX;   // where the knob is drawn
        float length;  // the reported offset
    };
    // The pointer ends at 501 + 300 = 801. A following base is pulled along to 801 - 200 = 601,
    // giving 200 / 200 = 1. A static base stays at 501 and its knob stops at 701, but the reported
    // offset is not clamped: 300 / 200 = 1.5.
    const Row rows[] = {
        {"following base", false, 601, 801, 1.0f},
        {"static base", true, 501, 701, 1.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        moves.clear();
        UiJoystick* stick = Make(row.isStatic);
        EXPECT_FALSE(stick->iBg->gameObject().activeSelf()) << "hidden until touched";
        Drag(300, false);
        // Two moves at least, so that front and back below are different events.
        ASSERT_GE(moves.size(), 2u);
        EXPECT_EQ(moves.front().action, UiJoystick::e_Action::BEGAN);
        EXPECT_EQ(moves.back().action, UiJoystick::e_Action::EXECUTING);
        EXPECT_TRUE(stick->iBg->gameObject().activeSelf());
        EXPECT_NEAR(stick->iBg->transform().position().x, row.baseX, 1e-3f);
        EXPECT_NEAR(stick->iPoint->transform().position().x, row.knobX, 1e-3f);
        EXPECT_NEAR(moves.back().vector.x, row.length, 1e-4f);
        EXPECT_NEAR(moves.back().vector.y, 0, 1e-4f);

        engine::Input::InjectPointerUp(0, {801, 500});
        StepFrames(1);
        EXPECT_EQ(moves.back().action, UiJoystick::e_Action::ENDED);
        EXPECT_FALSE(stick->isPan());
        EXPECT_FALSE(stick->iBg->gameObject().activeSelf());
        // Removed here so that the next row's drag reaches only its own stick.
        engine::DestroyImmediate(&stick->gameObject());
    }
}

TEST_F(UiJoystickTests, TravelFollowsTheScreenHeight) {
    engine::Screen::SetResolution(621, 1344);  // half the reference height: 100 px of travel
    UiJoystick* stick = Make(true);
    Drag(150, false);
    ASSERT_FALSE(moves.empty());
    // The pointer is at 651, but the knob stops at 501 + 100; the report is 150 / 100 = 1.5, the
    // same as for 300 px at full height.
    EXPECT_NEAR(stick->iPoint->transform().position().x, 601, 1e-3f);
    EXPECT_NEAR(moves.back().vector.x, 1.5f, 1e-4f) << "in reference units";
}

TEST_F(UiJoystickTests, AnInactiveWidgetIgnoresPansAndItsGestureLeavesWithIt) {
    const size_t before = engine::GestureRegistry::Instance().gestureCount();
    UiJoystick* stick = Make(false);
    EXPECT_EQ(engine::GestureRegistry::Instance().gestureCount(), before + 1);
    stick->gameObject().SetActive(false);
    // This drag lifts at the end, so the second one below begins with a fresh press.
    Drag(50);
    EXPECT_TRUE(moves.empty());
    engine::DestroyImmediate(&stick->gameObject());
    EXPECT_EQ(engine::GestureRegistry::Instance().gestureCount(), before);
    Drag(50);  // nothing left to call
}

}  // namespace
}  // namespace game
