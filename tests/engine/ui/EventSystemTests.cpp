/*
 * Checks how pointer input finds its widget and what that widget then does with it. The fixture
 * places one button, and the tests cover it, disable it, move it or drag off it. Input is injected
 * in screen pixels, which Px makes from canvas units, and is handled when the next frame is
 * stepped. Most tests judge the result by click counters, while the late-change tests ask the
 * EventSystem directly what lies under a point. The last group checks that a press taken by a
 * widget is kept from the pan gesture.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/GestureRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiTestDriver.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/CaseNames.h"

namespace engine::testing {
namespace {

class EventSystemTests : public UiFixture {
protected:
    int clicks = 0;
    // Created with the fixture, so it is an earlier sibling than anything a test adds to the same
    // canvas, and later widgets cover it. It spans x 500..700 and y 550..650. It counts into
    // `clicks`, which is declared before it.
    Button* button = MakeButton("bPlay", {600, 600}, {200, 100}, &clicks);
};

TEST_F(EventSystemTests, ClickByPathPressesAndReleasesAtTheWidgetCentre) {
    EXPECT_EQ(UiTestDriver::ScreenCentre("Canvas/bPlay"), Px({600, 600}));
    // A click on a found widget returns true at once but only queues the input. A path that finds
    // no active widget returns false and logs an error, which is why the error is announced before
    // the second call.
    ASSERT_TRUE(UiTestDriver::Click("Canvas/bPlay"));
    EXPECT_EQ(clicks, 0) << "events take effect at the next frame";
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
    log.ExpectError("no active widget at \"Canvas/nope\"");
    EXPECT_FALSE(UiTestDriver::Click("Canvas/nope"));
}

// A panel covering the button, and whether it takes pointer events.
struct CoverCase {
    const char* name;
    bool raycastTarget;
    bool active;
    bool blocksRaycasts;
    int expectedClicks;
};

class CoverTests : public EventSystemTests, public ::testing::WithParamInterface<CoverCase> {};

// The panel spans 1100 units less than its double on each side, in effect 100..1100 on both axes,
// so it covers the whole button. Each row after the first switches off one condition for blocking,
// and any one of them is enough to let the click through.
TEST_P(CoverTests, ButtonUnderAPanelIsReachedOnlyWhenThePanelLetsEventsThrough) {
    const CoverCase& c = GetParam();
    Image* panel = Panel("Panel", {600, 600}, {1000, 1000});  // later sibling: on top
    panel->raycastTarget = c.raycastTarget;
    panel->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = c.blocksRaycasts;
    panel->gameObject().SetActive(c.active);
    UiTestDriver::Click("Canvas/bPlay");
    StepFrames(1);
    EXPECT_EQ(clicks, c.expectedClicks) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Covers, CoverTests,
                         ::testing::Values(CoverCase{"blocking panel", true, true, true, 0},
                                           CoverCase{"panel not a raycast target", false, true, true, 1},
                                           CoverCase{"inactive panel", true, false, true, 1},
                                           CoverCase{"group not blocking", true, true, false, 1}),
                         tvr::testing::NameFrom([](const CoverCase& row) { return std::string(row.name); }));

// Both canvases have a button at the same point. With orders 5 and 1 the fixture's canvas gets the
// tap although the overlay was created later; raising the overlay to 9 hands it the next tap, so
// the order is read again after a change.
TEST_F(EventSystemTests, HigherSortingOrderCanvasIsOnTopWhateverItsCreationOrder) {
    canvas->sortingOrder = 5;
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 1;
    overlay->AddComponent<CanvasScaler>();
    int overlayClicks = 0;
    MakeButton("Cover", {600, 600}, {400, 400}, &overlayClicks, &overlay->transform());
    UiTestDriver::Tap(Px({600, 600}));
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(overlayClicks, 0);
    overlay->GetComponent<Canvas>()->sortingOrder = 9;
    UiTestDriver::Tap(Px({600, 600}));
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(overlayClicks, 1);
}

TEST_F(EventSystemTests, DisabledButtonIgnoresClicksButStillBlocksAndShowsDisabledTint) {
    int under = 0;
    // Created later, so it would cover the fixture's button if that were not moved to the end of
    // the siblings below.
    MakeButton("Under", {600, 600}, {200, 100}, &under);
    button->transform().SetAsLastSibling();  // the disabled button on top
    button->SetInteractable(false);
    UiTestDriver::Click("Canvas/bPlay");
    StepFrames(1);
    EXPECT_EQ(clicks, 0);
    // The disabled button still takes the hit. Without that, the click would fall through to the
    // button beneath it.
    EXPECT_EQ(under, 0);
    EXPECT_EQ(button->targetGraphic->tint(), button->colors.disabledColor);
    button->SetInteractable(true);
    EXPECT_EQ(button->currentTint(), button->colors.normalColor);
}

// Covers a release over another widget, which clicks neither of the two, and a pointer that leaves
// and returns.
TEST_F(EventSystemTests, ClickNeedsReleaseOverThePressedWidget) {
    int other = 0;
    MakeButton("Other", {600, 1200}, {200, 100}, &other);
    Input::InjectPointerDown(0, Px({600, 600}));
    StepFrames(1);
    // The press and the release are in separate frames so that the pressed tint can be seen in
    // between.
    EXPECT_EQ(button->currentTint(), button->colors.pressedColor);
    Input::InjectPointerMove(0, Px({600, 1200}));
    Input::InjectPointerUp(0, Px({600, 1200}));
    StepFrames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(button->currentTint(), button->colors.normalColor);
    // Off and back on before release still clicks.
    Input::InjectPointerDown(0, Px({600, 600}));
    // These moves and the release are queued for one frame and take effect in order. The release
    // at (610, 610) is inside the button's area, so only where the pointer ends up counts, not the
    // path it took.
    Input::InjectPointerMove(0, Px({600, 1200}));
    Input::InjectPointerMove(0, Px({610, 610}));
    Input::InjectPointerUp(0, Px({610, 610}));
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTests, MaskedChildIsNotHitOutsideTheMask) {
    RectTransform* clip = Rect("Clip", nullptr, {200, 200}, {100, 100});
    clip->gameObject().AddComponent<RectMask2D>();
    int inner = 0;
    MakeButton("Wide", {50, 50}, {600, 100}, &inner, &clip->transform());  // centred on the mask, wider
    // This test has not stepped a frame yet, so the layout is brought up to date before the
    // centres are read.
    Canvas::ForceUpdateCanvases();
    // Tap inside the child but outside the mask.
    Vector2 child = *UiTestDriver::ScreenCentre("Canvas/Clip/Wide");
    // The offset is in screen pixels, so 100 is 200 canvas units. That is inside the child's half
    // width of 300 but well outside the mask's half width of 50.
    UiTestDriver::Tap(child + Vector2(100, 0));
    StepFrames(1);
    EXPECT_EQ(inner, 0);
    UiTestDriver::Tap(*UiTestDriver::ScreenCentre("Canvas/Clip"));
    StepFrames(1);
    EXPECT_EQ(inner, 1);
}

// Whatever moves, grows, appears or reparents after a frame's layout pass is hit where it
// is now, before the next pass runs.
struct LateChangeCase {
    const char* name;
    // Runs after the frame: the button (centre {600, 600}, 200 x 100) and the fixture.
    void (*change)(Button& button, UiFixture& ui);
    Vector2 point;  // canvas units
    // The name of the object that must be hit at the point after the change; an empty string means
    // that nothing is hit.
    const char* expected;
};

// Makes the two helpers public, so that the functions in the case table, which are not members,
// can call them after casting the fixture to this type.
class LateChangeTests : public EventSystemTests, public ::testing::WithParamInterface<LateChangeCase> {
public:
    using UiFixture::MakeButton;
    using UiFixture::Panel;
};

TEST_P(LateChangeTests, HitTestSeesChangesMadeAfterTheLayoutPass) {
    const LateChangeCase& c = GetParam();
    // placed by one pass, then inactive through the next
    Image* hidden = Panel("Hidden", {300, 2400}, {200, 200});
    // Lays the panel out while it is active. It is then switched off and another frame is run, so
    // the "activated" case begins with a panel that has been placed before but took no part in the
    // latest pass.
    StepFrames(1);
    hidden->gameObject().SetActive(false);
    // centred at {1200, 600}: outside its parent, which is laid out with it
    MakeButton("Side", {700, 50}, {100, 100}, nullptr, &button->transform());
    StepFrames(1);
    // Asks for the hit directly instead of stepping a frame, since a frame would run the layout
    // pass that this test must do without.
    auto nameAt = [](Vector2 point) {
        GameObject* hit = EventSystem::current().Raycast(Px(point));
        return std::string(hit ? hit->name : "");
    };
    // Proves that the point does not already give the expected answer, so a case cannot pass
    // without its change having an effect.
    ASSERT_NE(nameAt(c.point), c.expected) << c.name;
    c.change(*button, *this);
    EXPECT_EQ(nameAt(c.point), c.expected) << c.name;
}

// Each point is hit only after its change. Moving the button by (400, 1400) takes its centre from
// (600, 600) to (1000, 2000). A width of 1000 makes it reach x 1100, past 1050, and a scale of 3
// makes it span 300..900, past 850.
INSTANTIATE_TEST_SUITE_P(
    Changes, LateChangeTests,
    ::testing::Values(LateChangeCase{"moved by its transform",
                                     [](Button& b, UiFixture&) {
                                         b.transform().SetLocalPosition(b.transform().localPosition() +
                                                                        Vector3(400, 1400, 0));
                                     },
                                     {1000, 2000},
                                     "bPlay"},
                      LateChangeCase{"grown by its rect",
                                     [](Button& b, UiFixture&) {
                                         b.GetComponent<RectTransform>()->SetSizeDelta({1000, 100});
                                     },
                                     {1050, 600},
                                     "bPlay"},
                      LateChangeCase{"scaled",
                                     [](Button& b, UiFixture&) {
                                         b.transform().SetLocalScale({3, 1, 1});
                                     },
                                     {850, 600},
                                     "bPlay"},
                      LateChangeCase{"child added outside its parent",
                                     [](Button& b, UiFixture& ui) {
                                         // The cast holds because the test passes itself as the
                                         // fixture. The position counts from the parent's lower
                                         // left corner at (500, 550), so (-300, 50) puts the
                                         // centre at (200, 600), outside the parent.
                                         static_cast<LateChangeTests&>(ui).MakeButton(
                                             "Late", {-300, 50}, {100, 100}, nullptr, &b.transform());
                                     },
                                     {200, 600},
                                     "Late"},
                      LateChangeCase{"child moved away with its parent",
                                     [](Button& b, UiFixture&) {
                                         // Only the parent is moved, yet the child must be found
                                         // 1000 units higher as well.
                                         b.transform().SetLocalPosition(b.transform().localPosition() +
                                                                        Vector3(0, 1000, 0));
                                     },
                                     {1200, 1600},
                                     "Side"},
                      LateChangeCase{"child reparented under an inactive panel",
                                     [](Button& b, UiFixture&) {
                                         Transform* hidden = b.transform().parent()->Find("Hidden");
                                         // The new parent is inactive, so the child stops being
                                         // hit and nothing is left at its old place.
                                         b.transform().Find("Side")->SetParent(hidden, true);
                                     },
                                     {1200, 600},
                                     ""},
                      LateChangeCase{"activated",
                                     [](Button& b, UiFixture&) {
                                         b.transform().parent()->Find("Hidden")->gameObject().SetActive(true);
                                     },
                                     {300, 2400},
                                     "Hidden"}),
    tvr::testing::NameFrom([](const LateChangeCase& row) { return std::string(row.name); }));

// Records each state the pan reports, so an empty list means that it never began.
class PanOverUiTests : public EventSystemTests {
protected:
    void SetUp() override {
        pan->onStateUpdated.AddListener([this](PanGesture& g) { states.push_back(g.state()); });
        // The registration is kept in a member, so it lasts as long as the fixture does.
        reg = GestureRegistry::Instance().AddGesture(pan);
    }
    std::shared_ptr<PanGesture> pan = std::make_shared<PanGesture>(0.f);
    GestureRegistration reg;
    std::vector<GestureState> states;
};

TEST_F(PanOverUiTests, DragStartingOnAButtonDoesNotBeginAPan) {
    UiTestDriver::Drag(Px({600, 600}), Px({600, 2000}));
    // A second pointer is pressed and not released, so it is still down when the two queries below
    // ask about it.
    Input::InjectPointerDown(1, Px({600, 600}));
    StepFrames(1);
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(1));
    EXPECT_TRUE(EventSystem::IsPointerCaptured(1));
}

TEST_F(PanOverUiTests, DragOnEmptySpacePans) {
    Panel("Decor", {200, 2000}, {300, 300});  // a graphic with no handlers does not capture
    // The drag starts on the panel's centre. A visible graphic alone must not stop the pan; what
    // stops it in the test above is a widget that handles the press.
    UiTestDriver::Drag(Px({200, 2000}), Px({300, 2200}), 2);
    StepFrames(1);
    EXPECT_EQ(states, (std::vector<GestureState>{GestureState::Began, GestureState::Executing,
                                                 GestureState::Executing, GestureState::Ended}));
    // Pressed away from both the button and the panel, so no object lies under this pointer.
    Input::InjectPointerDown(2, Px({1000, 100}));
    StepFrames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(2));
}

}  // namespace
}  // namespace engine::testing
