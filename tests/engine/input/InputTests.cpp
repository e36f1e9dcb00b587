/*
 * Checks how injected key and pointer events turn into the per-frame state that game code polls,
 * and how they reach pointer listeners. Events are injected between frames and take effect in the
 * next stepped frame. The key and touch tests read that state through a probe component which
 * records one sample per Update, so the index of a sample is the number of the frame. The mouse
 * test polls the state after a step instead, and the listener test records the order of the
 * callbacks.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

// Samples the key and touch state during each frame's Update, as game code reads it.
class InputProbe final : public Behaviour {
public:
    struct Sample {
        bool down, held, up;
        int touches;
        Touch first;
    };
    KeyCode key = KeyCode::Space;
    std::vector<Sample> samples;
    void Update() override {
        Sample s{Input::GetKeyDown(key), Input::GetKey(key), Input::GetKeyUp(key), Input::touchCount(), {}};
        // Touch 0 is only asked for when there is one; otherwise the sample keeps a default Touch.
        if (s.touches > 0) s.first = Input::GetTouch(0);
        samples.push_back(s);
    }
};

class InputTests : public EngineTestContext {
protected:
    // Base classes are constructed before members, so the test context is already set up when this
    // creates the object.
    InputProbe* probe = GameObject::Create("probe")->AddComponent<InputProbe>();
};

TEST_F(InputTests, KeyDownAndUpAreTrueForExactlyOneFrame) {
    Input::InjectKeyDown(KeyCode::Space);
    StepFrames(3);
    Input::InjectKeyUp(KeyCode::Space);
    StepFrames(2);
    ASSERT_EQ(probe->samples.size(), 5u);
    // Frames 0 to 2 follow the press, and frame 3 is the first after the release. In that frame
    // held is already false while up is true.
    const bool down[] = {true, false, false, false, false};
    const bool held[] = {true, true, true, false, false};
    const bool up[] = {false, false, false, true, false};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(probe->samples[i].down, down[i]) << "frame " << i;
        EXPECT_EQ(probe->samples[i].held, held[i]) << "frame " << i;
        EXPECT_EQ(probe->samples[i].up, up[i]) << "frame " << i;
    }
}

TEST_F(InputTests, RepeatedKeyDownWhileHeldDoesNotGoDownAgain) {
    Input::InjectKeyDown(KeyCode::Space);
    StepFrames(1);
    Input::InjectKeyDown(KeyCode::Space);  // platform key repeat
    StepFrames(1);
    EXPECT_TRUE(probe->samples[0].down);
    EXPECT_FALSE(probe->samples[1].down);
    EXPECT_TRUE(probe->samples[1].held);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

TEST_F(InputTests, TouchGoesThroughItsPhasesWithScreenPositionsYUp) {
    Input::InjectPointerDown(3, {100, 200});
    StepFrames(2);
    // Both moves fall into one frame. Their steps of (10, 60) and (10, 40) add up to the delta of
    // (20, 100) expected below.
    Input::InjectPointerMove(3, {110, 260});
    Input::InjectPointerMove(3, {120, 300});
    StepFrames(1);
    Input::InjectPointerUp(3, {120, 300});
    StepFrames(2);
    ASSERT_EQ(probe->samples.size(), 5u);
    auto& s = probe->samples;
    EXPECT_EQ(s[0].first.phase, TouchPhase::Began);
    EXPECT_EQ(s[0].first.fingerId, 3);
    EXPECT_EQ(s[0].first.position, Vector2(100, 200));
    EXPECT_EQ(s[1].first.phase, TouchPhase::Stationary);
    EXPECT_EQ(s[1].first.deltaPosition, Vector2(0, 0));
    EXPECT_EQ(s[2].first.phase, TouchPhase::Moved);
    EXPECT_EQ(s[2].first.deltaPosition, Vector2(20, 100)) << "moves within one frame add up";
    EXPECT_EQ(s[2].first.position, Vector2(120, 300));
    EXPECT_EQ(s[3].first.phase, TouchPhase::Ended);
    // A lifted finger still counts as a touch in the frame that reports Ended, and is gone one
    // frame later.
    EXPECT_EQ(s[3].touches, 1);
    EXPECT_EQ(s[4].touches, 0);
}

TEST_F(InputTests, PointerZeroIsAlsoTheMouseButton) {
    Input::InjectPointerDown(0, {5, 6});
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    StepFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // The release carries a new position, which the mouse position must take over even though no
    // move was injected.
    Input::InjectPointerUp(0, {7, 8});
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(7, 8));
}

TEST_F(InputTests, ListenersSeeEventsInPriorityOrderAndCaptureLastsUntilRelease) {
    std::vector<std::string> seen;
    // The gesture listener is added first but expected second, so the order must come from the
    // priority and not from registration.
    Input::AddPointerListener(Input::kGesturePriority, [&](const PointerEvent& e) {
        seen.push_back(
            Str("gesture ", static_cast<int>(e.type), " captured ", Input::IsPointerCaptured(e.pointerId)));
    });
    Input::AddPointerListener(Input::kUiPriority, [&](const PointerEvent& e) {
        if (e.type == PointerEventType::Down) Input::CapturePointer(e.pointerId);
        seen.push_back(Str("ui ", static_cast<int>(e.type)));
    });
    Input::InjectPointerDown(1, {0, 0});
    Input::InjectPointerUp(1, {0, 0});
    Input::InjectPointerUp(1, {0, 0});  // no press: reaches nobody
    StepFrames(1);
    // The digits are the enum values of the event type, 0 for the press and 2 for the release. The
    // gesture listener still sees the capture during the release, so it may only be dropped after
    // every listener has run.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"ui 0", "gesture 0 captured 1", "ui 2", "gesture 2 captured 1"}));
    EXPECT_FALSE(Input::IsPointerCaptured(1));
}

}  // namespace
}  // namespace engine::testing
