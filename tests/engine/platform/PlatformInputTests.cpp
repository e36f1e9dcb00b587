/*
 * Follows window events into the engine: coordinate conversion, key names, pausing, resizing and
 * quitting, pointer and key delivery, and the ad overlay in front of the game. Pause, size and
 * quit are read straight after an event is applied, while pointer and key state is read after a
 * frame has run. An ad on screen takes new presses, but a press that began before it still ends in
 * the game, and a banner takes none.
 */
#include "engine/platform/PlatformInput.h"

#include "engine/core/Application.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/KeyNames.h"
#include "engine/render/AdOverlay.h"
#include "engine/ui/Button.h"
#include "engine/vendor/SimulatedAdMediationClient.h"
#include "tests/engine/platform/PlatformFixture.h"

namespace engine::testing {
namespace {

TEST(WindowToScreen, FlipsYToTheBottomLeftAndScalesToTheDrawable) {
    struct Case {
        Vector2 window;
        int ww, wh, dw, dh;
        Vector2 screen;
    };
    const Case cases[] = {
        {{0, 0}, 624, 1344, 624, 1344, {0, 1344}},         // top-left corner
        {{10, 1344}, 624, 1344, 624, 1344, {10, 0}},       // bottom edge
        {{100, 300}, 624, 1344, 1248, 2688, {200, 2088}},  // a high-density display
    };
    // In the last row the scale is 1248 / 624 = 2, so x becomes 200 and y becomes (1344 - 300) * 2
    // = 2088.
    for (const Case& c : cases) EXPECT_EQ(WindowToScreen(c.window, c.ww, c.wh, c.dw, c.dh), c.screen);
}

TEST(KeyNames, ScriptNamesMapToKeyCodes) {
    // Letter case does not matter: both cases appear among the letters, the function keys and the
    // words.
    const std::pair<const char*, KeyCode> known[] = {{"a", KeyCode::A},         {"Z", KeyCode::Z},
                                                     {"0", KeyCode::Alpha0},    {"9", KeyCode::Alpha9},
                                                     {"space", KeyCode::Space}, {"Enter", KeyCode::Return},
                                                     {"esc", KeyCode::Escape},  {"f1", KeyCode::F1},
                                                     {"F12", KeyCode::F12},     {"left", KeyCode::LeftArrow}};
    for (const auto& [name, key] : known) EXPECT_EQ(KeyCodeFromName(name), key) << name;
    // Near misses: f0 and f13 lie just outside the range f1 to f12, while f1x and aa begin like
    // valid names but carry an extra character.
    for (const char* name : {"", "f0", "f13", "f1x", "aa", "hyper"})
        EXPECT_FALSE(KeyCodeFromName(name)) << name;
}

// Keeps every call in order, so a repeated notification shows up as well as a wrong one.
class PauseProbe final : public Behaviour {
public:
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class PlatformInputTests : public PlatformFixture {};

TEST_F(PlatformInputTests, WindowStateEventsPauseResizeAndQuit) {
    auto* probe = GameObject::Create("probe")->AddComponent<PauseProbe>();
    input.Apply({WindowEvent::Type::Hidden});
    // Hiding a window that is already hidden must not notify again; the list below holds a single
    // true.
    input.Apply({WindowEvent::Type::Hidden});
    EXPECT_TRUE(engine().paused());
    input.Apply({WindowEvent::Type::Shown});
    EXPECT_FALSE(engine().paused());
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));

    WindowEvent resized{WindowEvent::Type::Resized};
    resized.width = 700;
    resized.height = 900;
    input.Apply(resized);
    EXPECT_EQ(Screen::width(), 700);
    EXPECT_EQ(Screen::height(), 900);
    // A zero width is ignored and the last usable size stays.
    resized.width = 0;
    input.Apply(resized);
    EXPECT_EQ(Screen::width(), 700);

    EXPECT_FALSE(Application::quitRequested());
    input.Apply({WindowEvent::Type::Close});
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(PlatformInputTests, PointerAndKeyEventsReachInput) {
    WindowEvent down{WindowEvent::Type::PointerDown};
    down.position = {30, 40};
    input.Apply(down);
    WindowEvent key{WindowEvent::Type::KeyDown};
    key.key = KeyCode::Escape;
    // Both events are applied before the one frame, which must report both as newly pressed.
    input.Apply(key);
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(30, 40));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

    // The button is still held and no release event follows, so losing focus has to end the press
    // itself.
    input.Apply({WindowEvent::Type::FocusLost});
    StepFrames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

class AdOverlayTests : public PlatformFixture {
protected:
    AdOverlayTests() {
        SimulatedAdSettings settings;
        // Without delays the client is ready within a few frames, which keeps the ten-frame limits
        // below sufficient.
        settings.initDelaySeconds = 0;
        settings.loadDelaySeconds = 0;
        ads = std::make_shared<SimulatedAdMediationClient>(settings);
        VendorClientSet set;
        set.ads = ads;
        VendorClients::Install(set);
    }
    // Each stage is awaited before the next call, since initializing, loading and showing finish
    // on later frames. A failed ASSERT leaves only this helper, not the test that called it.
    void ShowAd() {
        ads->InitializeSdk();
        ASSERT_TRUE(StepUntil(10, [&] { return ads->IsInitialized(); }));
        ads->LoadInterstitial("unit");
        ASSERT_TRUE(StepUntil(10, [&] { return ads->IsInterstitialReady("unit"); }));
        ads->ShowInterstitial("unit");
        ASSERT_TRUE(StepUntil(10, [&] { return ads->isShowingAd(); }));
        // One more frame, so that the frame data read by the tests includes the overlay.
        StepFrames(1);
    }
    Vector2 CloseButtonCentre() const {
        ScreenRect b = AdOverlay::Layout(624, 1344).closeButton;
        return {b.x + b.width / 2, b.y + b.height / 2};
    }

    std::shared_ptr<SimulatedAdMediationClient> ads;
};

TEST_F(AdOverlayTests, OverlayTakesPointersAndItsCloseButtonEndsTheAd) {
    // At two canvas units per pixel the panel is centred on pixel (594, 1314), 30 pixels in from
    // the top right corner. A tap that leaked through the overlay would therefore click this
    // button.
    Image* image = Panel("under", {1248 - 60, 2688 - 60}, {200, 200});  // under the close button
    int clicks = 0;
    image->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    ShowAd();
    EXPECT_TRUE(Stats().adOverlay);
    EXPECT_EQ(Frame().ad.adUnit, "unit");

    input.PointerDown(0, CloseButtonCentre());
    input.PointerUp(0, CloseButtonCentre());
    StepFrames(1);
    // The game must not see the press at all, not even as a button state.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    ASSERT_TRUE(StepUntil(10, [&] { return !ads->isShowingAd(); }));
    StepFrames(1);
    EXPECT_FALSE(Stats().adOverlay);
    EXPECT_EQ(clicks, 0);
}

TEST_F(AdOverlayTests, PressThatReachedTheGameEndsThereWhenAnAdAppears) {
    input.PointerDown(0, {100, 100});
    StepFrames(1);
    ShowAd();
    // The game saw the press, so it must get the release as well, or its button would stay down
    // for as long as the ad is up.
    input.PointerUp(0, {100, 100});
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(ads->isShowingAd());  // the release was not a tap on the ad's close button
}

TEST_F(AdOverlayTests, ShownBannerIsDrawnAtTheRequestedEdgeAndLeavesPointersToTheGame) {
    ads->InitializeSdk();
    ASSERT_TRUE(StepUntil(10, [&] { return ads->IsInitialized(); }));
    ads->CreateBanner("ban", BannerPosition::BottomCenter);
    ASSERT_TRUE(StepUntil(10, [&] { return ads->FindBanner("ban")->loaded; }));
    StepFrames(1);
    EXPECT_FALSE(Frame().bannerShowing);  // loaded but not shown

    ads->ShowBanner("ban");
    StepFrames(1);
    ASSERT_TRUE(Frame().bannerShowing);
    const AdBannerLayout bottom = Frame().bannerLayout;
    // Screen y grows upwards, so 0 is the bottom edge.
    EXPECT_EQ(bottom.band.y, 0);
    EXPECT_EQ(bottom.band.width, static_cast<float>(Screen::width()));
    EXPECT_GT(bottom.band.height, 0);
    // The band spans the whole width while the creative is centred in it, within half a pixel.
    EXPECT_NEAR(bottom.creative.x + bottom.creative.width / 2, Screen::width() / 2.f, 0.5f);
    // A banner does not count as the overlay that takes pointers.
    EXPECT_FALSE(Stats().adOverlay);
    // Five pixels inside the creative's corner, so the press lands on the banner itself.
    const Vector2 onBanner{bottom.creative.x + 5, bottom.creative.y + 5};
    input.PointerDown(0, onBanner);
    input.PointerUp(0, onBanner);
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    ads->HideBanner("ban");
    StepFrames(1);
    EXPECT_FALSE(Frame().bannerShowing);

    ads->CreateBanner("top", BannerPosition::TopRight);
    // Shown without waiting for the load this time; the banner appears in the frame once it is
    // ready. The other banner is hidden by now, so the layout read next belongs to this one.
    ads->ShowBanner("top");
    ASSERT_TRUE(StepUntil(10, [&] { return Frame().bannerShowing; }));
    const AdBannerLayout top = Frame().bannerLayout;
    EXPECT_EQ(top.band.y + top.band.height, static_cast<float>(Screen::height()));
    // TopRight puts the creative flush with the right edge instead of centring it.
    EXPECT_EQ(top.creative.x + top.creative.width, static_cast<float>(Screen::width()));
}

}  // namespace
}  // namespace engine::testing
