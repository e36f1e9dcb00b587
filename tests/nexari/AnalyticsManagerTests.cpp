#include <gtest/gtest.h>

#include <map>

#include "engine/core/Application.h"
#include "engine/data/Uuid.h"
#include "engine/ui/Image.h"
#include "nexari/AdsManager.h"
#include "tests/nexari/AnalyticsTestContext.h"

namespace nexari::testing {
namespace {

using Json = nlohmann::ordered_json;

class AnalyticsManagerTests : public AnalyticsTestContext {};

TEST_F(AnalyticsManagerTests, PauseAndResumeBeforeTheFirstFrameAreIgnored) {
    CreateAnalyticsHub();
    engine().SetPaused(true);
    engine().SetPaused(false);
    EXPECT_EQ(Analytics().session(), nullptr);
    EXPECT_TRUE(Posts().empty());
    StepFrames(1);
    ASSERT_NE(Analytics().session(), nullptr) << "the first frame opens the first session";
    EXPECT_TRUE(engine::Uuid::IsCanonical(*Analytics().session()->key));
    EXPECT_TRUE(Posts().empty());
}

TEST_F(AnalyticsManagerTests, PausePostsTheSessionAndAQuitWithNothingNewPostsNothing) {
    CreateAnalyticsHub();
    StepFrames(3);
    const std::string key = *Analytics().session()->key;
    engine().SetPaused(true);
    auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].url, std::string(kBase) + "6/analytics/session");
    EXPECT_EQ(posts[0].body["session"]["key"], key);
    EXPECT_EQ(posts[0].body["game_key"], "tvremote");
    EXPECT_EQ(posts[0].body["device_platform"], 2);
    EXPECT_EQ(posts[0].body["sdk_version"], "2.12.0");
    EXPECT_EQ(Analytics().session(), nullptr);
    engine().Shutdown();
    EXPECT_EQ(Posts().size(), 1u);
}

TEST_F(AnalyticsManagerTests, QuitPostsTheOpenSession) {
    CreateAnalyticsHub();
    StepFrames(2);
    Analytics().AddCustomEvent(5, 1);
    engine().Shutdown();
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(LastSession()["events"], Json::parse(R"({"custom_event_5":1})"));
}

TEST_F(AnalyticsManagerTests, RecordingWhilePausedOpensASessionWithANewKeyThatTheResumeKeeps) {
    CreateAnalyticsHub();
    StepFrames(1);
    const std::string first = *Analytics().session()->key;
    engine().SetPaused(true);
    Analytics().InterstitialClick();  // an ad callback after the pause's post
    ASSERT_NE(Analytics().session(), nullptr);
    const std::string second = *Analytics().session()->key;
    EXPECT_NE(second, first);
    engine().SetPaused(false);
    EXPECT_EQ(*Analytics().session()->key, second);
    engine().SetPaused(true);
    ASSERT_EQ(Posts().size(), 2u);
    EXPECT_EQ(LastSession()["key"], second);
    EXPECT_EQ(LastSession()["events"], Json::parse(R"({"interstitial_click":1})"));
    EXPECT_EQ(Posts()[0].body["device_key"], Posts()[1].body["device_key"]);
}

TEST_F(AnalyticsManagerTests, GameInProgressAtAPauseIsPostedAsStartedAndItsLaterEndIsDropped) {
    QVManager* hub = CreateAnalyticsHub();
    StepFrames(1);
    hub->OnGameStarted(3);
    StepSeconds(2.0);
    engine().SetPaused(true);
    Json game = LastSession()["games"][0];
    EXPECT_EQ(game["level"], 3);
    EXPECT_EQ(game["status"], "START");
    EXPECT_EQ(game["data"], "{}");
    EXPECT_NEAR(game["playtime"].get<int>(), 2000, 20);
    EXPECT_EQ(LastSession()["nb_start"], 1);
    engine().SetPaused(false);
    hub->OnGameFinished(true);
    engine().SetPaused(true);
    EXPECT_EQ(LastSession()["nb_win"], 0);
    EXPECT_EQ(LastSession()["nb_start"], 0);
    EXPECT_TRUE(LastSession()["games"].empty());
}

TEST_F(AnalyticsManagerTests, FinishedGamesCarryStatusDataAndTheirOwnPlaytime) {
    QVManager* hub = CreateAnalyticsHub();
    StepFrames(1);
    hub->OnGameStarted(1);
    StepSeconds(1.0);
    hub->OnGameFinished(true, std::map<std::string, double>{{"score", 12.5}});
    hub->OnGameStarted(2);
    StepSeconds(0.5);
    hub->OnGameFinished(false);
    engine().SetPaused(true);
    const Json s = LastSession();
    ASSERT_EQ(s["games"].size(), 2u);
    EXPECT_EQ(s["games"][0]["status"], "WIN");
    EXPECT_EQ(s["games"][0]["data"], R"({"score":12.5})");
    EXPECT_NEAR(s["games"][0]["playtime"].get<int>(), 1000, 20);
    EXPECT_EQ(s["games"][1]["status"], "LOSE");
    EXPECT_NEAR(s["games"][1]["playtime"].get<int>(), 500, 20);
    EXPECT_EQ(s["nb_win"], 1);
    EXPECT_EQ(s["nb_lose"], 1);
    EXPECT_EQ(s["nb_start"], 0);
    EXPECT_TRUE(s["is_first"]) << "the first launch of the install";
}

TEST_F(AnalyticsManagerTests, StartingAGameOverAnotherLeavesTheFirstStartedWithItsTimeSoFar) {
    CreateAnalyticsHub();
    StepFrames(1);
    Analytics().OnGameStarted(1);
    StepSeconds(1.0);
    Analytics().OnGameStarted(2);
    StepSeconds(1.0);
    Analytics().OnGameFinished(true, "{}");
    const auto& games = Analytics().session()->games;
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(*games[0]->status, "START");
    EXPECT_NEAR(games[0]->playtime, 1000, 20);
    EXPECT_EQ(*games[1]->status, "WIN");
    EXPECT_EQ(Analytics().session()->nb_start, 1) << "the first game is still counted as started";
    Analytics().OnGameFinished(false, "{}");
    EXPECT_EQ(Analytics().session()->nb_lose, 0) << "no game in progress";
}

TEST_F(AnalyticsManagerTests, CustomEventsTakeKeysZeroToSixtyThree) {
    CreateAnalyticsHub();
    StepFrames(1);
    Analytics().AddCustomEvent(0, 1);
    Analytics().AddCustomEvent(63, 2);
    Analytics().AddCustomEvent(63, 2);
    for (int key : {64, -1}) {
        log.ExpectError(
            "[Analytics Manager] The custom event ID  you are trying to send is out of bounds. Please "
            "have it between 0 and 63 included");
        Analytics().AddCustomEvent(key, 1);
    }
    Analytics().BannerShow();
    Analytics().InappAdShow();
    const auto& events = Analytics().session()->events;
    EXPECT_EQ(events.Count(), 4u);
    EXPECT_EQ(*events.Find("custom_event_0"), 1);
    EXPECT_EQ(*events.Find("custom_event_63"), 4);
    EXPECT_EQ(*events.Find("banner_show"), 1);
    EXPECT_EQ(*events.Find("inapp_show"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(AnalyticsManagerTests, PaidImpressionsGoToTheListOfTheirKind) {
    CreateAnalyticsHub();
    StepFrames(1);
    engine().SetPaused(true);
    AnalyticsManager::AdData ad;
    ad.revenue = 0.25f;
    Analytics().AddRewardedAdData(ad);  // opens a session while paused
    Analytics().AddInappAdAdData(ad);
    Analytics().AddInappAdAdData(ad);
    engine().SetPaused(false);
    engine().SetPaused(true);
    const Json s = LastSession();
    EXPECT_EQ(s["ads_rewarded"].size(), 1u);
    EXPECT_EQ(s["ads_inapp"].size(), 2u);
    EXPECT_TRUE(s["ads_interstitial"].empty() && s["ads_banner"].empty());
    EXPECT_EQ(s["ads_rewarded"][0]["revenue"].get<float>(), 0.25f);
}

// The load time is the first ten frames' real time, to the nearest second, halves to even.
TEST_F(AnalyticsManagerTests, LoadTimeRoundsHalvesToTheEvenSecond) {
    struct Case {
        double frameSeconds;
        int framesWithTime;  // of the ten load frames; the rest take no time
        int timeLoad;
    };
    const Case cases[] = {{0.04, 10, 0}, {0.25, 10, 2}, {0.375, 4, 2},
                          {0.125, 4, 0}, {0.875, 4, 4}, {0.3, 10, 3}};
    for (const Case& c : cases) {
        log.Clear();
        RestartEngine();
        CreateAnalyticsHub();
        for (int i = 0; i < AnalyticsManager::TIME_LOAD_NB; ++i)
            Frame(i < c.framesWithTime ? c.frameSeconds : 0.0);
        Frame(1.0);  // later frames do not count
        engine().SetPaused(true);
        EXPECT_EQ(LastSession()["time_load"], c.timeLoad) << c.frameSeconds << " x " << c.framesWithTime;
    }
}

TEST_F(AnalyticsManagerTests, FrameRatesCoverTheFramesAfterLoadingAcrossSessions) {
    CreateAnalyticsHub();
    for (int i = 0; i < 10; ++i) Frame(0.1);
    engine().SetPaused(true);
    Json s = LastSession();
    EXPECT_EQ(s["fps"], 0) << "no frame after the load frames";
    EXPECT_EQ(s["fps_no_ads"], 0);
    EXPECT_EQ(s["fps_ads"], 0);
    EXPECT_EQ(s["time_load"], 1);
    // resume 3 s later: the resume takes one frame and the paused seconds off the no-ads bucket
    utcNow += std::chrono::seconds(3);
    engine().SetPaused(false);
    Frame(3.0);  // the first frame after the resume carries the paused time
    for (int i = 0; i < 30; ++i) Frame(1.0 / 30);
    engine().SetPaused(true);
    s = LastSession();
    EXPECT_EQ(s["fps"], 30);
    EXPECT_EQ(s["fps_no_ads"], 30);
    EXPECT_EQ(s["fps_ads"], 0) << "no frame with an ad on screen";
    EXPECT_EQ(s["time_no_ads"], 1);
    EXPECT_EQ(s["time_ads"], 0);
    EXPECT_EQ(s["time_load"], 1) << "the second session reports the run's load time";
}

TEST_F(AnalyticsManagerTests, FramesBehindAFullScreenAdCountInTheAdsBucket) {
    config->AndroidInterstitial = "inter";
    config->InterstitialInterval = 0;
    CreateHub([](engine::GameObject& hub) {
        hub.AddComponent<PushNotificationManager>();
        hub.AddComponent<RequestManager>();
        hub.AddComponent<AnalyticsManager>();
        auto* ads = hub.AddComponent<AdsManager>();
        ads->iInterstitial =
            engine::GameObject::Create("iInterstitial", &hub.transform())->AddComponent<engine::Image>();
        ads->iBanner = engine::GameObject::Create("iBanner", &hub.transform())->AddComponent<engine::Image>();
    });
    for (int i = 0; i < AnalyticsManager::TIME_LOAD_NB; ++i) Frame(0.1);  // the load frames
    AdsManager& ads = *QVManager::instance->adsManager();
    vendors.ads().RaiseInitialized();
    vendors.ads().SetInterstitialReady("inter", true);
    ads.ShowInterstitial();  // a run's first request is skipped
    ASSERT_TRUE(ads.ShowInterstitial({}, -1, true));
    const auto info =
        engine::ScriptedAdMediationClient::MakeAdInfo("inter", engine::kAdFormatInterstitial, 0);
    vendors.ads().interstitial.onAdDisplayed.Invoke("", info);
    ASSERT_TRUE(ads.IsInterstitialOrRewardedVisible());
    for (int i = 0; i < 20; ++i) Frame(1.0 / 20);  // 1 s at 20 fps behind the ad
    vendors.ads().interstitial.onAdHidden.Invoke("", info);
    for (int i = 0; i < 60; ++i) Frame(1.0 / 60);  // 1 s at 60 fps in play
    engine().SetPaused(true);
    const Json s = LastSession();
    EXPECT_EQ(s["fps_ads"], 20);
    EXPECT_EQ(s["fps_no_ads"], 60);
    EXPECT_EQ(s["time_ads"], 1);
    EXPECT_EQ(s["time_no_ads"], 1);
}

TEST_F(AnalyticsManagerTests, AClockThatRunsBackwardsAcrossAPauseCountsAsNoPause) {
    CreateAnalyticsHub();
    for (int i = 0; i < 10; ++i) Frame(0.0);
    for (int i = 0; i < 60; ++i) Frame(1.0 / 60);
    engine().SetPaused(true);
    utcNow -= std::chrono::hours(1);
    engine().SetPaused(false);
    Frame(0.0);
    engine().SetPaused(true);
    EXPECT_EQ(LastSession()["time_no_ads"], 1);
    EXPECT_EQ(LastSession()["fps_no_ads"], 60);
}

TEST_F(AnalyticsManagerTests, SessionCarriesTheAttributionRecordAndTheStoredAdvertisingId) {
    engine::Application::SetAdvertisingIdentifier("ad-id-1");
    CreateAnalyticsHub();
    StepFrames(3);  // the identifier answer arrives on a later frame
    engine().SetPaused(true);
    engine::Application::SetAdvertisingIdentifier("");
    const Json body = Posts().back().body;
    EXPECT_EQ(body["device_advertising_id"], "ad-id-1");
    EXPECT_EQ(body["session"]["mmp"], "TENJIN");
    EXPECT_EQ(body["session"]["mediation"], "APPLOVIN");
    EXPECT_EQ(body["session"]["subplatform"], "Google");
    EXPECT_EQ(body["session"]["inApps"], Json::array());
    EXPECT_EQ(body["session"]["tenjin"]["is_init"], false);
    EXPECT_TRUE(body["session"]["tenjin"]["campaign_id"].is_null());
}

TEST_F(AnalyticsManagerTests, WithTenjinOffTheSessionStillCarriesTheUntouchedRecord) {
    config->MmpTenjin = false;
    CreateAnalyticsHub();
    StepFrames(1);
    engine().SetPaused(true);
    EXPECT_EQ(LastSession()["mmp"], "");
    ASSERT_TRUE(LastSession()["tenjin"].is_object());
    EXPECT_EQ(LastSession()["tenjin"]["is_init"], false);
}

TEST_F(AnalyticsManagerTests, DebugPrintShowsTheIndentedSessionOnlyWhenSwitchedOn) {
    CreateAnalyticsHub();
    StepFrames(1);
    Analytics().BannerClick();
    EXPECT_FALSE(log.Contains("DebugSession"));
    AnalyticsManager::SHOW_DEBUG = true;
    Analytics().BannerClick();
    AnalyticsManager::SHOW_DEBUG = false;
    EXPECT_TRUE(log.Contains("DebugSession {\n  \"key\": "));
    EXPECT_TRUE(log.Contains("\"banner_click\": 2"));
}

}  // namespace
}  // namespace nexari::testing
