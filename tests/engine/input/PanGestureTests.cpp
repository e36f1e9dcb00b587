/*
 * Drives a pan gesture with injected pointer events and compares the exact list of state changes
 * it reports. MakePan hooks a listener to the gesture that copies each report into the fixture's
 * list, and adding the gesture to the registry connects it to input for as long as the returned
 * registration is held. Events only reach the gesture when a frame is stepped. The last test
 * stands apart from the fixture because it needs an engine that ends before the registration does.
 */
#include "engine/input/PanGesture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/GestureRegistry.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

// One report flattened to plain values, so that a whole sequence can be compared in a single
// assertion. Equality is exact, which works because the tests use whole pixel positions.
struct Update {
    GestureState state;
    float dx, dy, fx, fy;
    friend bool operator==(const Update&, const Update&) = default;
};
// GoogleTest uses this operator to print the values when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Update& u) {
    return os << GestureStateName(u.state) << " d(" << u.dx << "," << u.dy << ") f(" << u.fx << "," << u.fy
              << ")";
}

class PanGestureTests : public EngineTestContext {
protected:
    std::shared_ptr<PanGesture> MakePan(float threshold) {
        auto pan = std::make_shared<PanGesture>(threshold);
        // The values are copied out inside the callback, since the gesture changes them again with
        // the next event.
        pan->onStateUpdated.AddListener([this](PanGesture& g) {
            updates.push_back({g.state(), g.deltaX(), g.deltaY(), g.focusX(), g.focusY()});
        });
        return pan;
    }
    std::vector<Update> updates;
};

TEST_F(PanGestureTests, DragReportsBeganExecutingPerUpdateAndEndedWithYUp) {
    auto pan = MakePan(0);
    GestureRegistration reg = GestureRegistry::Instance().AddGesture(pan);
    Input::InjectPointerDown(0, {100, 100});
    StepFrames(1);
    EXPECT_TRUE(updates.empty()) << "a press alone is still Possible";
    Input::InjectPointerMove(0, {110, 130});
    StepFrames(1);
    Input::InjectPointerMove(0, {105, 180});
    StepFrames(1);
    Input::InjectPointerUp(0, {105, 180});
    StepFrames(1);
    // The first move yields two reports: Began with a zero delta, then Executing with the full
    // (110 - 100, 130 - 100) = (10, 30). The second gives (105 - 110, 180 - 130) = (-5, 50).
    EXPECT_EQ(updates, (std::vector<Update>{{GestureState::Began, 0, 0, 110, 130},
                                            {GestureState::Executing, 10, 30, 110, 130},
                                            {GestureState::Executing, -5, 50, 105, 180},
                                            {GestureState::Ended, 0, 0, 105, 180}}));
    EXPECT_EQ(pan->state(), GestureState::Possible);
}

TEST_F(PanGestureTests, MovementUnderTheThresholdNeverBeginsAndReleaseFails) {
    auto pan = MakePan(20);
    GestureRegistration reg = GestureRegistry::Instance().AddGesture(pan);
    Input::InjectPointerDown(0, {0, 0});
    Input::InjectPointerMove(0, {10, 10});
    Input::InjectPointerUp(0, {10, 10});
    StepFrames(1);
    // The move covers sqrt(200), about 14.1 px, which is under 20, so the release reports Failed
    // without a Began before it.
    EXPECT_EQ(updates, (std::vector<Update>{{GestureState::Failed, 0, 0, 10, 10}}));
    updates.clear();
    Input::InjectPointerDown(0, {0, 0});
    Input::InjectPointerMove(0, {12, 16});  // exactly 20 px
    StepFrames(1);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].state, GestureState::Began);
    // The limit is inclusive, as sqrt(12 x 12 + 16 x 16) = 20 begins the pan, and the distance
    // used up in reaching it is part of the first delta.
    EXPECT_EQ(updates[1], (Update{GestureState::Executing, 12, 16, 12, 16}));
}

TEST_F(PanGestureTests, OnlyTheFirstFingerIsTrackedAndCapturedPointersAreIgnored) {
    auto pan = MakePan(0);
    GestureRegistration reg = GestureRegistry::Instance().AddGesture(pan);
    Input::AddPointerListener(Input::kUiPriority, [](const PointerEvent& e) {
        if (e.type == PointerEventType::Down && e.pointerId == 7) Input::CapturePointer(7);
    });
    Input::InjectPointerDown(7, {0, 0});
    Input::InjectPointerMove(7, {50, 50});
    StepFrames(1);
    EXPECT_TRUE(updates.empty()) << "a captured press must not start a pan";
    Input::InjectPointerDown(1, {0, 0});
    Input::InjectPointerDown(2, {0, 0});
    // The threshold is 0, so this move would begin a pan at once if the second finger were
    // tracked.
    Input::InjectPointerMove(2, {30, 30});
    StepFrames(1);
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(pan->trackedPointer(), 1);
}

TEST_F(PanGestureTests, DroppingTheRegistrationStopsUpdates) {
    auto pan = MakePan(0);
    GestureRegistration reg = GestureRegistry::Instance().AddGesture(pan);
    EXPECT_EQ(GestureRegistry::Instance().gestureCount(), 1u);
    reg.Reset();
    EXPECT_EQ(GestureRegistry::Instance().gestureCount(), 0u);
    Input::InjectPointerDown(0, {0, 0});
    Input::InjectPointerMove(0, {30, 30});
    StepFrames(1);
    EXPECT_TRUE(updates.empty());
}

TEST(PanGestureRegistrationTests, OutlivingTheEngineIsSafe) {
    // Declared outside the engine's scope, so it is still there after the engine is destroyed; it
    // must then read as empty and accept a Reset.
    GestureRegistration reg;
    {
        Engine engine;
        reg = GestureRegistry::Instance().AddGesture(std::make_shared<PanGesture>());
        EXPECT_TRUE(static_cast<bool>(reg));
    }
    EXPECT_FALSE(static_cast<bool>(reg));
    reg.Reset();
}

}  // namespace
}  // namespace engine::testing
