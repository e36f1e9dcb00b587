/*
 * Checks the manager that connects the in-game advertising client to the game: when it starts the
 * client, which camera it hands over, and how impressions and clicks reach the session data. Most
 * tests use the scripted client, whose calls are recorded and whose events a test can raise
 * itself. The last group installs the simulated client instead and taps the screen, so that a
 * click passes through input, camera and game state. The forced sample and the choice of client
 * must both be settled before StartGame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/InGameAdTouches.h"
#include "engine/vendor/InGameAdSurface.h"
#include "engine/vendor/SimulatedInGameAdsClient.h"
#include "engine/vendor/VendorClients.h"
#include "game/ads/InappAdDisplay.h"
#include "game/player/Cam.h"
#include "game/player/Player.h"
#include "tests/game/ads/AdsFixture.h"

namespace game::testing {

std::vector<std::string> AdsFixture::VisibleSurfaces() {
    std::vector<std::string> names;
    for (engine::InGameAdSurface* s : engine::FindObjectsOfType<engine::InGameAdSurface>())
        if (s->isVisible()) names.push_back(s->transform().parent()->gameObject().name);
    // Sorted because the search promises no order, while the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

using GadsmeManagerTests = AdsFixture;

struct SampleRow {
    const char* sample;
    std::vector<std::string> surfaces;  // the boards' objects shown
    // The expected number of Init calls. It also tells the test whether the sample is active:
    // above 0, clicks and touches must be switched on as well.
    size_t inits;
};

class SampleTests : public AdsFixture, public ::testing::WithParamInterface<SampleRow> {};

TEST_P(SampleTests, SurfacesAndTheClientOnlyForTheSample) {
    // Replaces the "gadsme" sample that the fixture's constructor has already forced.
    ForceSample(GetParam().sample);
    StartGame(3);
    ASSERT_EQ(state(), Game::States::Home);
    EXPECT_EQ(VisibleSurfaces(), GetParam().surfaces);
    EXPECT_EQ(client().calls().Count("Init"), GetParam().inits);
    // Outside the sample the state machine leaves the click switch alone.
    EXPECT_EQ(client().calls().Count("SetClicksEnabled") > 0, GetParam().inits > 0);
    EXPECT_EQ(engine::InGameAdTouches::IsEnabled(), GetParam().inits > 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleTests,
                         ::testing::Values(SampleRow{"gadsme", {"AdBoard0", "AdBoardHome"}, 1},
                                           SampleRow{"control", {}, 0}),
                         [](const auto& row) { return std::string(row.param.sample); });

TEST_F(GadsmeManagerTests, StartsTheClientMutedWithTheAvatarsCamera) {
    StartGame(3);
    const auto& calls = client().calls();
    ASSERT_EQ(calls.Count("Init"), 1u);
    // Last gives null when no such call was recorded, so this is asserted before the result is
    // used.
    ASSERT_NE(calls.Last("SetVideoVolume"), nullptr);
    EXPECT_EQ(calls.Last("SetVideoVolume")->arguments[0], "0");
    EXPECT_EQ(calls.Last("SetDebugMode")->arguments[0], "false");
    ASSERT_NE(cam(), nullptr);
    ASSERT_NE(cam()->qvCamera.get(), nullptr);
    EXPECT_EQ(client().camera(), cam()->qvCamera.get());
    EXPECT_TRUE(engine::InGameAdTouches::IsEnabled());
}

TEST_F(GadsmeManagerTests, ANewAvatarHandsTheClientItsCamera) {
    StartGame(3);
    Player* p = player();
    ASSERT_NE(p, nullptr);
    ASSERT_GE(resources()->Skin.size(), 2u);
    // Kept only for comparison and never dereferenced, since the old camera may be gone once the
    // skin has changed.
    engine::Camera* before = cam()->qvCamera.get();
    p->ChangeSkin(resources()->Skin[1]);
    StepFrames(2);
    ASSERT_NE(cam()->qvCamera.get(), nullptr);
    EXPECT_NE(cam()->qvCamera.get(), before);
    EXPECT_EQ(client().camera(), cam()->qvCamera.get());
}

TEST_F(GadsmeManagerTests, ImpressionsWithRevenueAndClicksReachTheSession) {
    StartGame(3);
    engine::InGameImpression impression;
    impression.netRevenue = 0.00123;
    impression.countryCode = "FR";
    impression.currency = "EUR";
    client().onImpression.Invoke(impression);
    client().onAdContentClick.Invoke(engine::InGameAdContent{"Screen", "map0-gantry", ""});
    // The same click is sent twice on purpose: both must count, giving 2 below.
    client().onAdContentClick.Invoke(engine::InGameAdContent{"Screen", "map0-gantry", ""});

    ASSERT_NE(session(), nullptr);
    ASSERT_EQ(session()->ads_inapp.size(), 1u);
    const auto& record = session()->ads_inapp[0];
    // The record keeps a float, so the expected value goes through the same conversion and can be
    // compared exactly.
    EXPECT_EQ(record.revenue, static_cast<float>(0.00123));
    EXPECT_EQ(record.country_code, "FR");
    EXPECT_EQ(record.currency, "EUR");
    // The impression carries neither a network nor a placement, and the record leaves both empty
    // instead of filling in a blank text.
    EXPECT_FALSE(record.network_name.has_value());
    EXPECT_FALSE(record.placement.has_value());
    EXPECT_EQ(SessionEvent("inapp_show"), 1);
    EXPECT_EQ(SessionEvent("inapp_click"), 2);
}

TEST_F(GadsmeManagerTests, ASecondManagerGoesAndADestroyedOneStopsListening) {
    StartGame(3);
    GadsmeManager* first = GadsmeManager::instance.get();
    ASSERT_NE(first, nullptr);
    engine::GameObject* second = engine::GameObject::Create("SecondManager");
    second->AddComponent<GadsmeManager>();
    StepFrames(2);
    // The newcomer's whole object disappears, the first manager stays the instance, and the client
    // is not started a second time.
    EXPECT_EQ(engine::GameObject::Find("SecondManager"), nullptr);
    EXPECT_EQ(GadsmeManager::instance.get(), first);
    EXPECT_EQ(client().calls().Count("Init"), 1u);

    // The frame lets the destruction finish before the events are raised. A handler left connected
    // would add a record or a click to the session.
    engine::Destroy(&first->gameObject());
    StepFrames(1);
    client().onImpression.Invoke(engine::InGameImpression{});
    client().onAdContentClick.Invoke(engine::InGameAdContent{});
    EXPECT_TRUE(session()->ads_inapp.empty());
    EXPECT_EQ(SessionEvent("inapp_click"), 0);
}

// The simulated client the app runs with, reached by real touches on the screen.
class AdTouchTests : public AdsFixture {
protected:
    AdTouchTests() {
        engine::SimulatedInGameAdsSettings settings;
        settings.impressionIntervalSeconds = 1;
        simulated = std::make_shared<engine::SimulatedInGameAdsClient>(settings);
        // Starts from the set already installed and swaps only the advertising client, so the
        // other clients stay as they were. The test's own pointer gives it access to the simulated
        // client.
        engine::VendorClientSet set = engine::VendorClients::Installed();
        set.inGameAds = simulated;
        engine::VendorClients::Install(set);
    }
    // Taps the screen where the map's board shows; true when the board is on screen.
    bool TapBoard() {
        engine::GameObject* board = engine::GameObject::Find("AdBoard0");
        engine::Camera* camera = cam() ? cam()->qvCamera.get() : nullptr;
        if (!board || !camera) return false;
        const engine::Vector3 at = camera->WorldToScreenPoint(board->transform().position());
        // A point behind the camera has no usable screen position, so depth is checked along with
        // the screen's edges.
        if (at.z <= 0 || at.x < 0 || at.y < 0 || at.x > engine::Screen::width() ||
            at.y > engine::Screen::height())
            return false;
        engine::Input::InjectPointerDown(3, {at.x, at.y});
        // A frame passes between down and up so that the game sees a press and then a release. The
        // result says only that a tap was sent, not that it counted as a click.
        StepFrames(1);
        engine::Input::InjectPointerUp(3, {at.x, at.y});
        StepFrames(2);
        return true;
    }
    std::shared_ptr<engine::SimulatedInGameAdsClient> simulated;
};

// The count goes 0, 1, 1: the tap at Home is ignored, the one while Playing counts, and the one
// after the loss adds nothing. Each tap is asserted to be on screen, so an unchanged count cannot
// come from a missed board.
TEST_F(AdTouchTests, TouchesOnABoardCountAsClicksOnlyWhilePlaying) {
    StartGame(3);
    ASSERT_TRUE(simulated->IsInitialized());
    ASSERT_TRUE(TapBoard());
    EXPECT_EQ(SessionEvent("inapp_click"), 0) << "at Home";

    SetState(Game::States::Playing);
    StepFrames(1);
    ASSERT_TRUE(TapBoard());
    EXPECT_EQ(SessionEvent("inapp_click"), 1) << "while Playing";

    SetState(Game::States::Lose);
    StepFrames(1);
    ASSERT_TRUE(TapBoard());
    EXPECT_EQ(SessionEvent("inapp_click"), 1) << "after a loss";

    // Each visible board makes impressions with their revenue.
    StepSeconds(2.5);
    ASSERT_NE(session(), nullptr);
    EXPECT_GE(session()->ads_inapp.size(), 2u);
    EXPECT_EQ(SessionEvent("inapp_show"), static_cast<int>(session()->ads_inapp.size()));
    EXPECT_GT(session()->ads_inapp[0].revenue, 0.f);
}

}  // namespace
}  // namespace game::testing
