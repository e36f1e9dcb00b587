/*
 * Drives AdsManager against scripted vendor clients: a test raises the ad events by hand, then
 * reads back the recorded client calls, the stored values, the time scale and the analytics. The
 * usual order is settings, Hub, RaiseInitialized, an ad marked ready, a request, and then
 * Displayed and Hidden or DisplayFailed; ReadyHub covers the steps up to the request. An accepted
 * request stays pending until a test raises its close or its display failure. Tests that loop over
 * several runs call RestartEngine between rows and clear whatever recorded calls or stored values
 * would leak from one row into the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioRegistration.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentRegistration.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/vendor/ScriptedVendorClients.h"
#include "nexari/AdsManager.h"
#include "nexari/AnalyticsManager.h"
#include "nexari/Sound/SoundElement.h"
#include "nexari/Sound/SoundManager.h"
#include "tests/nexari/FrameworkTestContext.h"

namespace nexari::testing {
namespace {

// The three keys differ from each other, so a client call made with another format's key fails the
// comparison of its arguments.
constexpr const char* kInter = "inter-key";
constexpr const char* kRewarded = "rewarded-key";
constexpr const char* kBanner = "banner-key";
constexpr const char* kRevenueStoreKey = "MORVATH_REVENUE1";
using Override = AdsManager::BooleanOverride;

// A hub with the ads wrapper (overlay and strip images on children), the analytics
// recorder and, on request, the sound manager playing a music; scripted vendor clients.
class AdsManagerTests : public FrameworkTestContext {
protected:
    // The settings are filled in before a hub exists, so a test body can still change them as long
    // as it does so before calling Hub or ReadyHub.
    AdsManagerTests() {
        config->AndroidInterstitial = kInter;
        config->AndroidRewarded = kRewarded;
        config->AndroidBanner = kBanner;
        config->InterstitialInterval = 20;
        config->DATA_PRIVACY_URL = "https://example.org/privacy";
        // The list of opened addresses is static and outlives a test. It is emptied here and again
        // in the destructor, so neither this test nor the next one sees foreign entries.
        engine::Application::ClearOpenedUrls();
        // With opening switched off the addresses are still recorded for OpenedUrls, so the
        // consent tests can check them without starting a browser.
        engine::Application::SetOpenUrlsEnabled(false);
    }
    ~AdsManagerTests() override { engine::Application::ClearOpenedUrls(); }

    engine::ScriptedAdMediationClient& client() { return vendors.ads(); }

    // The hub, awake; its first frame has run (the launch is counted).
    AdsManager& Hub(bool withSound = false) {
        // The callback adds the components while the hub is being built and fills in the two image
        // fields of AdsManager. Both images sit on child objects of their own, so each can be
        // switched on and off without touching the hub.
        QVManager* hub = CreateHub([&](engine::GameObject& h) {
            if (withSound) {
                // The types are registered before the prefab that is built from them is loaded.
                engine::RegisterAudioTypes();
                engine::TypeRegistry::Register<SoundElement>();
                engine::RegisterContentTypes();
                config->SoundMusic = true;
                h.AddComponent<SoundManager>()->pfSoundElement =
                    engine::Resources::Load<engine::Prefab>("Prefabs/SoundElement");
            }
            if (withRecorder) h.AddComponent<AnalyticsManager>();
            engine::GameObject* canvas = engine::GameObject::Create("AdsCanvas", &h.transform());
            auto* overlay = engine::GameObject::Create("iInterstitial", &canvas->transform())
                                ->AddComponent<engine::Image>();
            auto* strip =
                engine::GameObject::Create("iBanner", &canvas->transform())->AddComponent<engine::Image>();
            auto* ads = h.AddComponent<AdsManager>();
            ads->iInterstitial = overlay;
            ads->iBanner = strip;
        });
        StepFrames(1);
        // A new hub is a new run, whose first interstitial request is skipped again. Without this
        // reset, RequestInterstitial in the second row of a loop would send its checked request
        // first and fail.
        _firstRequestUsed = false;
        if (withSound) hub->soundManager()->PlayMusic("Theme");
        return *hub->adsManager();
    }
    // The hub with the client ready, both formats loaded and the cool-down over.
    AdsManager& ReadyHub(bool withSound = false) {
        // Must come before Hub, because the count starts from this setting. It also replaces an
        // interval that the test set itself, so tests about the cool-down use Hub and raise
        // readiness themselves.
        config->InterstitialInterval = 0;
        AdsManager& ads = Hub(withSound);
        client().RaiseInitialized();
        client().SetInterstitialReady(kInter, true);
        client().SetRewardedReady(kRewarded, true);
        return ads;
    }
    // An accepted interstitial request (the run's first, skipped one, is used up first).
    void RequestInterstitial(AdsManager& ads, std::function<void()> action = {}) {
        // The plain request is sent without an action and its answer is dropped, since it only
        // uses up the skip. The second one passes true to get past the cool-down, so the helper
        // also works with an interval of 20 or 300 seconds. A failed ASSERT_TRUE leaves this
        // helper but not the test that called it.
        if (!_firstRequestUsed) ads.ShowInterstitial();
        _firstRequestUsed = true;
        ASSERT_TRUE(ads.ShowInterstitial(std::move(action), -1, true));
    }

    // Formats other than rewarded, the banner included, get the interstitial key. The comparison
    // goes through std::string because == on two char pointers would compare addresses, not text.
    engine::AdInfo Info(const char* format, double revenue = 0) {
        const char* unit = std::string(format) == engine::kAdFormatRewarded ? kRewarded : kInter;
        return engine::ScriptedAdMediationClient::MakeAdInfo(unit, format, revenue);
    }
    // This and the next two helpers play the vendor's callbacks. The test decides which of them
    // come and in what order, which is how repeated, stray and missing events are produced.
    void Displayed(engine::FullscreenAdEvents& events, const char* format) {
        events.onAdDisplayed.Invoke("", Info(format));
    }
    void Hidden(engine::FullscreenAdEvents& events, const char* format) {
        events.onAdHidden.Invoke("", Info(format));
    }
    void DisplayFailed(engine::FullscreenAdEvents& events, const char* format) {
        events.onAdDisplayFailed.Invoke(
            "", engine::AdErrorInfo{engine::kAdErrorDisplayFailed, "failed", 0, {}}, Info(format));
    }
    void Paid(const char* format, double revenue) {
        // The cast gives both branches the same base type, so the reference binds to the client's
        // own event object and the listeners added by AdsManager are reached.
        engine::FullscreenAdEvents& events = std::string(format) == engine::kAdFormatRewarded
                                                 ? static_cast<engine::FullscreenAdEvents&>(client().rewarded)
                                                 : client().interstitial;
        events.onAdRevenuePaid.Invoke("", Info(format, revenue));
    }

    // Dereferences the hub's AnalyticsManager, so it is for tests that leave withRecorder on.
    // Event goes through it too.
    const AnalyticsManager& recorder() { return *QVManager::instance->analyticsManager(); }
    int Event(const std::string& key) {
        const auto* session = recorder().session();
        // A missing session and a missing key both read as zero, so a test can ask for a count
        // before anything was recorded.
        const int* count = session ? session->events.Find(key) : nullptr;
        return count ? *count : 0;
    }
    // The pointers lead into the client's own event list and are not copies. Callers therefore ask
    // again after each payment instead of keeping an older result.
    std::vector<const engine::ScriptedAnalyticsClient::LoggedEvent*> Impressions() {
        std::vector<const engine::ScriptedAnalyticsClient::LoggedEvent*> out;
        for (const auto& e : vendors.analytics().events())
            if (e.name == "ad_impression") out.push_back(&e);
        return out;
    }
    nlohmann::json StoredRevenue() {
        // A missing key reads as an empty object, so this cannot tell "nothing stored" from
        // "everything sent". A test that needs the difference asks HasKey.
        return nlohmann::json::parse(engine::PlayerPrefs::GetString(kRevenueStoreKey, "{}"));
    }
    bool OverlayActive(AdsManager& ads) { return ads.iInterstitial->gameObject().activeSelf(); }
    bool StripActive(AdsManager& ads) { return ads.iBanner->gameObject().activeSelf(); }
    bool MusicPlaying() {
        engine::AudioSource* music = QVManager::instance->soundManager()->GetMusicAudiosource();
        // False means either that the music is stopped or that there is no music source. The tests
        // therefore also look for true after the ad has ended.
        return music && music->isPlaying();
    }

    engine::ScriptedVendorClients vendors;
    // Tests that start several runs leave the recorder out: at each run's end it reports
    // that the code-built hub has no web client.
    bool withRecorder = true;

private:
    // Set by RequestInterstitial alone; a direct call to ShowInterstitial does not change it.
    // After a direct first call the helper would send its plain request as the run's second, which
    // may be accepted and leave the checked one refused as a double request.
    bool _firstRequestUsed = false;
};

// ---------------------------------------------------------------- set-up

TEST_F(AdsManagerTests, CreationSetsTheClientUpAndReadinessSetsUpEveryFormatOnce) {
    AdsManager& ads = Hub();
    EXPECT_FALSE(OverlayActive(ads));
    EXPECT_FALSE(StripActive(ads));
    // Comparing the whole list fixes the order, with the user id and both log settings handed over
    // before InitializeSdk. It also shows that no ad is loaded or created at this stage.
    EXPECT_EQ(client().calls().Names(), (std::vector<std::string>{"SetUserId", "SetVerboseLogging",
                                                                  "SetExtraParameter", "InitializeSdk"}));
    EXPECT_EQ(client().calls().Last("SetUserId")->arguments[0], config->deviceKey());
    EXPECT_EQ(client().calls().Last("SetVerboseLogging")->arguments[0], "false");
    EXPECT_EQ(client().calls().Last("SetExtraParameter")->arguments,
              (std::vector<std::string>{"disable_all_logs", "true"}));
    EXPECT_FALSE(ads.IsRewardedAdReady()) << "nothing is set up before the client is ready";

    int mmpStarts = 0;
    // The listener is added before the client reports ready, so it would count a second start
    // caused by the repeated report.
    QVManager::instance->mmpManager()->OnMmpsInit.AddListener([&] { ++mmpStarts; });
    client().RaiseInitialized();
    client().RaiseInitialized();  // a client that reports ready twice
    EXPECT_EQ(mmpStarts, 1);
    EXPECT_EQ(client().calls().Count("LoadInterstitial"), 1u);
    EXPECT_EQ(client().calls().Count("LoadRewardedAd"), 1u);
    EXPECT_EQ(client().calls().Count("CreateBanner"), 1u);
    EXPECT_EQ(client().interstitial.onAdHidden.ListenerCount(), 1u);
    // One set-up puts two listeners on the revenue events and one on the close event. If the
    // second ready report set the formats up again, the counts would be 4 and 2, and each payment
    // would be handled twice.
    EXPECT_EQ(client().rewarded.onAdRevenuePaid.ListenerCount(), 2u);
    EXPECT_EQ(client().banner.onAdRevenuePaid.ListenerCount(), 2u);
    EXPECT_FLOAT_EQ(ads.delayInterstitial(), 20.f);
}

TEST_F(AdsManagerTests, VerboseLogFlagSwitchesTheClientsLogging) {
    // Set before Hub because the client's log settings are sent while the hub is created. The two
    // values are opposites: verbose logging "true" goes with disable_all_logs "false".
    config->activeLogs = QVConfig::ApplovinMax;
    Hub();
    EXPECT_EQ(client().calls().Last("SetVerboseLogging")->arguments[0], "true");
    EXPECT_EQ(client().calls().Last("SetExtraParameter")->arguments[1], "false");
}

TEST_F(AdsManagerTests, WithoutKeysNothingIsSetUpAndEveryRequestEndsAtOnce) {
    config->AndroidInterstitial = config->AndroidRewarded = config->AndroidBanner = "";
    AdsManager& ads = Hub();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[Nexari][CONFIG][Ads] not init"), 1u);
    EXPECT_EQ(client().calls().Count("InitializeSdk"), 0u);
    int calls = 0;
    std::vector<bool> rewards;
    // A refused request still calls its action, or a game that waits for it would hang. The plain
    // and the forced interstitial request give the two calls, and the rewarded one answers false.
    EXPECT_FALSE(ads.ShowInterstitial([&] { ++calls; }));
    EXPECT_FALSE(ads.ShowInterstitial([&] { ++calls; }, -1, true));
    EXPECT_FALSE(ads.ShowRewarded([&](bool r) { rewards.push_back(r); }));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(rewards, std::vector<bool>{false});
}

TEST_F(AdsManagerTests, FailedLoadsRetryTwoSecondsLater) {
    Hub();
    client().RaiseInitialized();
    client().interstitial.onAdLoadFailed.Invoke(
        kInter, engine::AdErrorInfo{engine::kAdErrorNoFill, "No Fill", 0, {}});
    client().rewarded.onAdLoadFailed.Invoke(kRewarded,
                                            engine::AdErrorInfo{engine::kAdErrorNoFill, "No Fill", 0, {}});
    // The checks stand at 1.95 and 2.05 seconds, on either side of the two-second wait. Each count
    // is already 1 from the set-up, so the retry makes it 2.
    StepSeconds(1.95);
    EXPECT_EQ(client().calls().Count("LoadInterstitial"), 1u);
    EXPECT_EQ(client().calls().Count("LoadRewardedAd"), 1u);
    StepSeconds(0.1);
    EXPECT_EQ(client().calls().Count("LoadInterstitial"), 2u);
    EXPECT_EQ(client().calls().Count("LoadRewardedAd"), 2u);
}

// ---------------------------------------------------------------- interstitial flow

TEST_F(AdsManagerTests, FirstRequestOfTheRunIsSkippedWithItsActionCalledAtOnce) {
    AdsManager& ads = ReadyHub();
    // An ad is ready and the cool-down is over, so the refusal that follows can only come from the
    // rule about the first request.
    ASSERT_TRUE(ads.IsInterstitialAdReady());
    int calls = 0;
    EXPECT_FALSE(ads.ShowInterstitial([&] { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client().calls().Count("ShowInterstitial"), 0u);
    EXPECT_TRUE(ads.ShowInterstitial([&] { ++calls; }));
    EXPECT_EQ(calls, 1) << "an accepted request calls its action only at the close";
    EXPECT_EQ(client().calls().Last("ShowInterstitial")->arguments,
              (std::vector<std::string>{kInter, "", ""}));
    // Displayed leaves the action uncalled; the close raises the count from 1 to 2.
    Displayed(client().interstitial, engine::kAdFormatInterstitial);
    Hidden(client().interstitial, engine::kAdFormatInterstitial);
    EXPECT_EQ(calls, 2);
}

// One row per case of the delay argument. A negative delay shows the ad inside the request without
// the overlay, zero also shows it at once but with the overlay, and a positive delay puts the
// overlay up first and shows the ad when the time is over.
struct DelayRow {
    float delaySeconds;
    bool overlay;
    double showAfterSeconds;  // 0: shown inside the request
};

class AdsDelayTests : public AdsManagerTests, public ::testing::WithParamInterface<DelayRow> {};

TEST_P(AdsDelayTests, DelayChoosesTheOverlayAndWhenTheAdIsShown) {
    const DelayRow row = GetParam();
    AdsManager& ads = ReadyHub();
    // Uses up the skipped first request of the run, so the next one is accepted.
    ads.ShowInterstitial();
    ASSERT_TRUE(ads.ShowInterstitial({}, row.delaySeconds));
    EXPECT_EQ(OverlayActive(ads), row.overlay);
    if (row.showAfterSeconds == 0) {
        EXPECT_EQ(client().calls().Count("ShowInterstitial"), 1u);
        // The rows without a wait are done here; the rest checks the timer and that the close
        // takes the overlay away.
        return;
    }
    // For the delay of 2.5 seconds this looks at 2.45 and then at 2.55 seconds, so an ad shown too
    // early and one shown too late both fail.
    StepSeconds(row.showAfterSeconds - 0.05);
    EXPECT_EQ(client().calls().Count("ShowInterstitial"), 0u);
    StepSeconds(0.1);
    EXPECT_EQ(client().calls().Count("ShowInterstitial"), 1u);
    Displayed(client().interstitial, engine::kAdFormatInterstitial);
    Hidden(client().interstitial, engine::kAdFormatInterstitial);
    EXPECT_FALSE(OverlayActive(ads));
}

INSTANTIATE_TEST_SUITE_P(Delays, AdsDelayTests,
                         ::testing::Values(DelayRow{-1, false, 0}, DelayRow{0, true, 0},
                                           DelayRow{2.5f, true, 2.5}),
                         [](const ::testing::TestParamInfo<DelayRow>& row) {
                             // GoogleTest allows just letters, digits and underscores in these
                             // names, so the values are spelled out: "-1" or "2.5" would be
                             // rejected.
                             if (row.param.delaySeconds < 0) return std::string("NoDelay");
                             return row.param.delaySeconds == 0 ? std::string("ZeroDelay")
                                                                : std::string("DelayOfTwoAndAHalfSeconds");
                         });

TEST_F(AdsManagerTests, CoolDownRunsOnUnscaledTimeAndRestartsAtEveryClose) {
    AdsManager& ads = Hub();
    client().RaiseInitialized();
    client().SetInterstitialReady(kInter, true);
    // Uses up the skipped first request, so that later refusals come from the cool-down alone.
    ads.ShowInterstitial();
    SetTimeScale(0);  // a paused game does not stop the count
    // Of the 20 seconds 0.1 remain here, and the later step of 0.15 takes the count past its end.
    // With the time scale at 0, a count on scaled time would not have moved at all.
    StepSeconds(19.9);
    EXPECT_FALSE(ads.IsInterstitialAdReady());
    EXPECT_FALSE(ads.ShowInterstitial());
    // Passing true leaves the cool-down out of the answer, which shows that the client and its ad
    // are ready.
    EXPECT_TRUE(ads.IsInterstitialAdReady(true));
    StepSeconds(0.15);
    EXPECT_TRUE(ads.IsInterstitialAdReady());
    SetTimeScale(1);
    ASSERT_TRUE(ads.ShowInterstitial());
    Displayed(client().interstitial, engine::kAdFormatInterstitial);
    Hidden(client().interstitial, engine::kAdFormatInterstitial);
    EXPECT_FLOAT_EQ(ads.delayInterstitial(), 20.f);
    ads.delayInterstitialOverride = 4;
    // The reset starts the count from the override, 4 seconds, in place of the configured 20.
    ads.ResetInterstitialDelay();
    EXPECT_FLOAT_EQ(ads.delayInterstitial(), 4.f);
}

TEST_F(AdsManagerTests, FirstLaunchDelayWinsOverTheOverrideUntilAnInterstitialIsCounted) {
    config->useCustomFirstInterDelay = true;
    config->firstInterstitialDelay = 300;
    AdsManager& ads = Hub();
    ads.delayInterstitialOverride = 5;
    client().RaiseInitialized();
    client().SetInterstitialReady(kInter, true);
    // Three sources are tried in turn: the first-launch delay gives 300 while no interstitial has
    // been counted, then the override gives 5, and with the override at -1 the configured interval
    // of 20 applies.
    EXPECT_FLOAT_EQ(ads.delayInterstitial(), 300.f);
    RequestInterstitial(ads);
    // Displayed is needed as well as Hidden: the counter moves when the ad is displayed, and the
    // close then picks the new delay by that counter.
    Displayed(client().interstitial, engine::kAdFormatInterstitial);
    Hidden(client().interstitial, engine::kAdFormatInterstitial);
    EXPECT_FLOAT_EQ(ads.delayInterstitial(), 5.f) << "the override applies once one interstitial was counted";
    ads.delayInterstitialOverride = -1;
    ads.ResetInterstitialDelay();
    EXPECT_FLOAT_EQ(ads.delayInterstitial(), 20.f);
}

TEST_F(AdsManagerTests, FirstLaunchDelayIsOnlyForTheFirstLaunch) {
    config->useCustomFirstInterDelay = true;
    config->firstInterstitialDelay = 300;
    // One launch is already stored, so the first frame of the hub raises the count to 2 and the
    // custom delay of 300 no longer applies.
    engine::PlayerPrefs::SetInt("QV_PLAYER_LAUNCH_COUNT1", 1);
    AdsManager& ads = Hub();
    client().RaiseInitialized();
    EXPECT_EQ(QVManager::instance->GetPlayerLaunchCount(), 2);
    EXPECT_FLOAT_EQ(ads.delayInterstitial(), 20.f);
}

TEST_F(AdsManagerTests, NegativeIntervalLeavesInterstitialsOffForTheRun) {
    config->InterstitialInterval = -1;
    AdsManager& ads = Hub();
    client().RaiseInitialized();
    client().SetInterstitialReady(kInter, true);
    EXPECT_EQ(client().calls().Count("LoadInterstitial"), 0u);
    ads.delayInterstitialOverride = 5;  // too late: the formats were set up at readiness
    int calls = 0;
    // Forced requests are refused as well, and three of them show that the cause is more than the
    // skipped first request. Each one still calls its action at once.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ads.ShowInterstitial([&] { ++calls; }, -1, true));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(client().calls().Count("ShowInterstitial"), 0u);
    EXPECT_EQ(client().calls().Count("LoadRewardedAd"), 1u) << "rewarded ads are set up all the same";
}

TEST_F(AdsManagerTests, ForceSkipsOnlyTheCoolDown) {
    AdsManager& ads = Hub();
    EXPECT_FALSE(ads.ShowInterstitial({}, -1, true)) << "client not ready";
    client().RaiseInitialized();
    client().SetInterstitialReady(kInter, true);
    EXPECT_FALSE(ads.ShowInterstitial()) << "cool-down running";
    // The two refusals above have also used up the run's skipped first request, so the cool-down
    // is the one thing left for the force argument to pass.
    EXPECT_TRUE(ads.ShowInterstitial({}, -1, true));
    // Ends the pending request even though no display was reported. Otherwise the next request
    // would be refused for being a second one, not for the missing ad.
    Hidden(client().interstitial, engine::kAdFormatInterstitial);
    client().SetInterstitialReady(kInter, false);
    EXPECT_FALSE(ads.ShowInterstitial({}, -1, true)) << "no ad loaded";
    client().SetInterstitialReady(kInter, true);
    engine::PlayerPrefs::SetInt("ADSSHOW1", 0);
    EXPECT_FALSE(ads.ShowInterstitial({}, -1, true)) << "ads switched off";
    EXPECT_EQ(client().calls().Count("ShowInterstitial"), 1u);
}

TEST_F(AdsManagerTests, CountersAndMilestonesMoveOnlyOnTheDisplayedEvent) {
    AdsManager& ads = ReadyHub();
    // The counters are stored one below a milestone, 9 before 10 interstitials and 1 before 2
    // rewarded ads. A single wrongly counted ad would therefore change the counter and also send a
    // milestone.
    engine::PlayerPrefs::SetInt("INTERSTITIALS_NB1", 9);
    engine::PlayerPrefs::SetInt("REWARDEDS_NB1", 1);
    RequestInterstitial(ads);
    ASSERT_TRUE(ads.ShowRewarded([](bool) {}));
    // The interstitial alone fails. The rewarded request stays pending and is displayed further
    // down, so it needs no second request.
    DisplayFailed(client().interstitial, engine::kAdFormatInterstitial);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("INTERSTITIALS_NB1", 0), 9);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("REWARDEDS_NB1", 0), 1);
    EXPECT_EQ(Event("interstitial_show") + Event("rewarded_show"), 0);

    RequestInterstitial(ads);
    Displayed(client().interstitial, engine::kAdFormatInterstitial);
    Displayed(client().rewarded, engine::kAdFormatRewarded);
    client().interstitial.onAdClicked.Invoke("", Info(engine::kAdFormatInterstitial));
    client().rewarded.onAdClicked.Invoke("", Info(engine::kAdFormatRewarded));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("INTERSTITIALS_NB1", 0), 10);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("REWARDEDS_NB1", 0), 2);
    EXPECT_EQ(RecordingMmp::Sent(),
              (std::vector<std::string>{"10_interstitials_watched", "2_rewardeds_watched"}));
    for (const char* key : {"interstitial_show", "rewarded_show", "interstitial_click", "rewarded_click"})
        EXPECT_EQ(Event(key), 1) << key;
    // Both ads were displayed and neither was closed.
    EXPECT_TRUE(ads.IsInterstitialOrRewardedVisible());
}

TEST_F(AdsManagerTests, ThrowingActionsGiveOneErrorLineAndTheCloseStillRuns) {
    config->rewardedResetDelay = true;
    AdsManager& ads = Hub();
    client().RaiseInitialized();
    client().SetInterstitialReady(kInter, true);
    client().SetRewardedReady(kRewarded, true);
    // The expected errors are announced before the actions that cause them.
    log.ExpectError("[Nexari - Ads] Error during interstitial end callback: boom");
    log.ExpectError("[Nexari - Ads] Error during rewarded end callback: bang");
    RequestInterstitial(ads, [] { throw std::runtime_error("boom"); });
    Displayed(client().interstitial, engine::kAdFormatInterstitial);
    // Time passes before the close, so a full 20 afterwards shows that the count was restarted and
    // had not merely stood still.
    StepSeconds(1);
    Hidden(client().interstitial, engine::kAdFormatInterstitial);
    EXPECT_FLOAT_EQ(ads.delayInterstitial(), 20.f) << "the cool-down restarts after a throwing action";
    StepSeconds(1);
    ASSERT_TRUE(ads.ShowRewarded([](bool) { throw std::runtime_error("bang"); }));
    Displayed(client().rewarded, engine::kAdFormatRewarded);
    Hidden(client().rewarded, engine::kAdFormatRewarded);
    // This depends on rewardedResetDelay, set at the top: with it on, the close of a rewarded ad
    // restarts the cool-down, and the exception must not cut that step off.
    EXPECT_FLOAT_EQ(ads.delayInterstitial(), 20.f) << "the reset rule still runs";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "end callback"), 2u);
    EXPECT_FALSE(ads.IsInterstitialOrRewardedVisible());
}

TEST_F(AdsManagerTests, MissingActionsAreNoOps) {
    AdsManager& ads = ReadyHub();
    // Calling an empty std::function throws std::bad_function_call, so each path has to check for
    // one. The paths covered are a skipped request, a close, a display failure and a refused
    // rewarded request.
    EXPECT_FALSE(ads.ShowInterstitial());
    EXPECT_TRUE(ads.ShowInterstitial());
    Displayed(client().interstitial, engine::kAdFormatInterstitial);
    Hidden(client().interstitial, engine::kAdFormatInterstitial);
    EXPECT_TRUE(ads.ShowRewarded(nullptr));
    DisplayFailed(client().rewarded, engine::kAdFormatRewarded);
    client().SetRewardedReady(kRewarded, false);
    EXPECT_FALSE(ads.ShowRewarded(nullptr));
}

TEST_F(AdsManagerTests, ActionMayRequestTheNextInterstitial) {
    AdsManager& ads = ReadyHub();
    // The action runs inside the close. Its own request is accepted only if the closed one no
    // longer counts as pending at that moment, so the pending request has to be released before
    // its action is called.
    RequestInterstitial(ads, [&] { EXPECT_TRUE(ads.ShowInterstitial({}, -1, true)); });
    Displayed(client().interstitial, engine::kAdFormatInterstitial);
    Hidden(client().interstitial, engine::kAdFormatInterstitial);
    EXPECT_EQ(client().calls().Count("ShowInterstitial"), 2u);
}

// ---------------------------------------------------------------- rewarded flow

TEST_F(AdsManagerTests, RewardedActionGetsWhetherTheRewardCameBeforeTheClose) {
    withRecorder = false;
    for (bool rewardEvent : {false, true}) {
        // The client outlives the run, so its calls are cleared to let the count of loads start
        // from zero in each row.
        client().calls().Clear();
        AdsManager& ads = ReadyHub();
        engine::PlayerPrefs::SetInt("ADSSHOW1", 0);  // the ads-on flag does not gate rewarded ads
        std::vector<bool> results;
        ASSERT_TRUE(ads.ShowRewarded([&](bool r) { results.push_back(r); }));
        EXPECT_EQ(client().calls().Last("ShowRewardedAd")->arguments,
                  (std::vector<std::string>{kRewarded, "", ""}));
        Displayed(client().rewarded, engine::kAdFormatRewarded);
        if (rewardEvent)
            client().rewarded.onAdReceivedReward.Invoke("", engine::AdReward{"coins", 1},
                                                        Info(engine::kAdFormatRewarded));
        // The reward event by itself answers nothing; the result is kept until the close, where it
        // is passed on as true or false.
        EXPECT_TRUE(results.empty());
        Hidden(client().rewarded, engine::kAdFormatRewarded);
        EXPECT_EQ(results, std::vector<bool>{rewardEvent}) << rewardEvent;
        // One load comes from the set-up and one from the close.
        EXPECT_EQ(client().calls().Count("LoadRewardedAd"), 2u) << "reloaded at the close";
        RestartEngine();
    }
}

TEST_F(AdsManagerTests, RewardedNotReadyAnswersFalseAtOnce) {
    AdsManager& ads = Hub();
    client().RaiseInitialized();
    std::vector<bool> results;
    // The client is ready but no rewarded ad was marked as loaded, so the answer comes inside the
    // call.
    EXPECT_FALSE(ads.ShowRewarded([&](bool r) { results.push_back(r); }));
    EXPECT_EQ(results, std::vector<bool>{false});
    Hidden(client().rewarded, engine::kAdFormatRewarded);  // a stray close calls nothing again
    EXPECT_EQ(results.size(), 1u);
}

// The override, when given, replaces the setting; without one the setting decides. While the
// custom first delay is in force neither of them restarts the count: the last two rows ask for a
// reset and get none.
struct ResetRow {
    bool setting;
    Override override;
    bool firstDelayCase;
    bool resets;
};

TEST_F(AdsManagerTests, RewardedCloseRestartsTheCoolDownByTheResetRule) {
    withRecorder = false;
    const ResetRow rows[] = {
        {false, Override::NoOverride, false, false}, {false, Override::True, false, true},
        {false, Override::False, false, false},      {true, Override::NoOverride, false, true},
        {true, Override::False, false, false},       {true, Override::True, false, true},
        {true, Override::NoOverride, true, false},   {false, Override::True, true, false},
    };
    for (const ResetRow& row : rows) {
        RestartEngine();
        // Removes the launch count of the row before. Otherwise the later rows would be second
        // launches, and the first-launch delay they rely on would not apply.
        store->DeleteAll();
        config->rewardedResetDelay = row.setting;
        config->useCustomFirstInterDelay = row.firstDelayCase;
        config->firstInterstitialDelay = 300;
        AdsManager& ads = Hub();
        ads.rewardedResetDelayOverride = row.override;
        client().RaiseInitialized();
        client().SetRewardedReady(kRewarded, true);
        // Moves the count away from its start, to about 18 or 298 seconds. A restart to 20 can
        // then be told from a count left alone.
        StepSeconds(2);
        const float before = ads.delayInterstitial();
        ASSERT_TRUE(ads.ShowRewarded([](bool) {}));
        Displayed(client().rewarded, engine::kAdFormatRewarded);
        Hidden(client().rewarded, engine::kAdFormatRewarded);
        // With no frame stepped between the two readings, a count that is not restarted must still
        // be exactly what it was.
        const float expected = row.resets ? 20.f : before;
        EXPECT_FLOAT_EQ(ads.delayInterstitial(), expected)
            << row.setting << " " << static_cast<int>(row.override) << " " << row.firstDelayCase;
    }
}

// ---------------------------------------------------------------- time scale

TEST_F(AdsManagerTests, GameIsFrozenDuringAdsOnlyWithPauseGameDuringAd) {
    withRecorder = false;
    for (bool pause : {true, false}) {
        RestartEngine();
        config->ApplyOverride("PauseGameDuringAd", pause ? "true" : "false");
        AdsManager& ads = ReadyHub();
        // Half speed instead of 1, so that a close which simply sets normal speed would be
        // noticed.
        SetTimeScale(0.5f);
        RequestInterstitial(ads);
        Displayed(client().interstitial, engine::kAdFormatInterstitial);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), pause ? 0.f : 0.5f);
        Hidden(client().interstitial, engine::kAdFormatInterstitial);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
        // A new value for the second ad: if the close restored the 0.5 saved for the interstitial,
        // the last check would fail.
        SetTimeScale(0.25f);
        ASSERT_TRUE(ads.ShowRewarded([](bool) {}));
        Displayed(client().rewarded, engine::kAdFormatRewarded);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), pause ? 0.f : 0.25f);
        Hidden(client().rewarded, engine::kAdFormatRewarded);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
    }
}

TEST_F(AdsManagerTests, TimeScaleIsSavedOnlyWhenTheGameIsNotAlreadyFrozenByAnAd) {
    AdsManager& ads = ReadyHub();
    SetTimeScale(0.5f);
    RequestInterstitial(ads);
    Displayed(client().interstitial, engine::kAdFormatInterstitial);
    // The time scale is already 0 here. Saving it again would replace the stored 0.5 by 0, and the
    // game would stay frozen after the last close.
    Displayed(client().interstitial, engine::kAdFormatInterstitial);  // reported twice
    ASSERT_TRUE(ads.ShowRewarded([](bool) {}));
    Displayed(client().rewarded, engine::kAdFormatRewarded);
    // Two ads are on screen, so the first close must not thaw the game; the later close of the
    // interstitial brings 0.5 back.
    Hidden(client().rewarded, engine::kAdFormatRewarded);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "the interstitial is still on screen";
    Hidden(client().interstitial, engine::kAdFormatInterstitial);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    // A close with no ad shown leaves the game's own pause alone.
    SetTimeScale(0);
    ASSERT_TRUE(ads.ShowRewarded([](bool) {}));
    // The request was accepted but no display was reported, so nothing was frozen. Restoring the
    // 0.5 left over from the earlier ad would end the game's own pause.
    Hidden(client().rewarded, engine::kAdFormatRewarded);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
}

// ---------------------------------------------------------------- display failures and double taps

TEST_F(AdsManagerTests, InterstitialDisplayFailureEndsTheRequestExactlyOnce) {
    AdsManager& ads = ReadyHub(/*withSound=*/true);
    ASSERT_TRUE(MusicPlaying());
    SetTimeScale(0.5f);
    StepSeconds(1);
    int calls = 0;
    ads.ShowInterstitial();
    // A delay of 0 puts the overlay up and still asks for the ad inside the call, so the failure
    // has an overlay to take away.
    ASSERT_TRUE(ads.ShowInterstitial([&] { ++calls; }, 0, true));
    EXPECT_TRUE(OverlayActive(ads));
    // The music stops at the request, before a display is reported. The failure path therefore has
    // to start it again itself.
    EXPECT_FALSE(MusicPlaying());
    // Both values are read just before the failure. The failure must leave the cool-down as it is,
    // since no ad was seen, and add exactly one load.
    const float coolDown = ads.delayInterstitial();
    const size_t loads = client().calls().Count("LoadInterstitial");
    DisplayFailed(client().interstitial, engine::kAdFormatInterstitial);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_FALSE(OverlayActive(ads));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(ads.delayInterstitial(), coolDown);
    EXPECT_EQ(client().calls().Count("LoadInterstitial"), loads + 1) << "a new load is asked at once";
    // The failure has already ended the request, so this close finds none pending: no second
    // action call, no restarted count and no further load.
    Hidden(client().interstitial, engine::kAdFormatInterstitial);
    EXPECT_EQ(calls, 1) << "a later close of the failed request does nothing";
    EXPECT_FLOAT_EQ(ads.delayInterstitial(), coolDown);
    EXPECT_EQ(client().calls().Count("LoadInterstitial"), loads + 1);
}

TEST_F(AdsManagerTests, RewardedDisplayFailureAnswersFalseExactlyOnce) {
    AdsManager& ads = ReadyHub(/*withSound=*/true);
    std::vector<bool> results;
    ASSERT_TRUE(ads.ShowRewarded([&](bool r) { results.push_back(r); }));
    EXPECT_FALSE(MusicPlaying());
    DisplayFailed(client().rewarded, engine::kAdFormatRewarded);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(client().calls().Count("LoadRewardedAd"), 2u);
    // The reward arrives after the request was answered with false. Neither it nor the close that
    // follows may change or repeat that answer.
    client().rewarded.onAdReceivedReward.Invoke("", engine::AdReward{"coins", 1},
                                                Info(engine::kAdFormatRewarded));
    Hidden(client().rewarded, engine::kAdFormatRewarded);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(AdsManagerTests, SecondRequestWhileOneIsPendingIsAnsweredAtOnce) {
    AdsManager& ads = ReadyHub();
    std::vector<std::string> calls;
    RequestInterstitial(ads, [&] { calls.push_back("first"); });
    // The refused request calls its own action at once and leaves the first one's action waiting
    // for its close.
    EXPECT_FALSE(ads.ShowInterstitial([&] { calls.push_back("second"); }, -1, true));
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    // Pending requests are held per format: the rewarded request is accepted while the
    // interstitial is still open.
    ASSERT_TRUE(ads.ShowRewarded([&](bool r) { calls.push_back(r ? "reward-first" : "no-reward-first"); }));
    EXPECT_FALSE(
        ads.ShowRewarded([&](bool r) { calls.push_back(r ? "reward-second" : "no-reward-second"); }));
    EXPECT_EQ(calls.back(), "no-reward-second");
    EXPECT_EQ(client().calls().Count("ShowInterstitial"), 1u);
    EXPECT_EQ(client().calls().Count("ShowRewardedAd"), 1u);
    Displayed(client().interstitial, engine::kAdFormatInterstitial);
    Hidden(client().interstitial, engine::kAdFormatInterstitial);
    Displayed(client().rewarded, engine::kAdFormatRewarded);
    client().rewarded.onAdReceivedReward.Invoke("", engine::AdReward{"coins", 1},
                                                Info(engine::kAdFormatRewarded));
    Hidden(client().rewarded, engine::kAdFormatRewarded);
    // The refused requests answered first, in the order they were made; the accepted ones follow
    // in the order of their closes.
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "no-reward-second", "first", "reward-first"}));
}

// ---------------------------------------------------------------- revenue

TEST_F(AdsManagerTests, TinyRevenuesAreCarriedPerKeyUntilTheyReachTheThreshold) {
    Hub();
    client().SetConfiguration(engine::AdConfiguration{true, "US", engine::ConsentGeography::Other, false});
    client().RaiseInitialized();
    struct Step {
        const char* country;
        double revenue;
        nlohmann::json stored;
        int impressions;  // "ad_impression" events so far
    };
    // A sum is kept per format, network and country, as in INTER + Scripted + US. For US, 0.00004
    // and then 0.00008 stay stored, and the third payment makes 0.00012, which is sent and its
    // entry removed while FR keeps its own. The DE payment of 0.0001 reaches the threshold by
    // itself and is not stored.
    const Step steps[] = {
        {"US", 0.00004, {{"INTERScriptedUS", 0.00004}}, 0},
        {"FR", 0.00004, {{"INTERScriptedUS", 0.00004}, {"INTERScriptedFR", 0.00004}}, 0},
        {"US", 0.00004, {{"INTERScriptedUS", 0.00008}, {"INTERScriptedFR", 0.00004}}, 0},
        {"US", 0.00004, {{"INTERScriptedFR", 0.00004}}, 1},
        {"DE", 0.0001, {{"INTERScriptedFR", 0.00004}}, 2},
    };
    for (const Step& step : steps) {
        // The country is taken from the client's configuration when the payment arrives, so it is
        // set before each one.
        client().SetConfiguration(
            engine::AdConfiguration{true, step.country, engine::ConsentGeography::Other, false});
        Paid(engine::kAdFormatInterstitial, step.revenue);
        const nlohmann::json stored = StoredRevenue();
        // The number of entries is checked as well as their values, so a key that should have been
        // removed is noticed. The values get a tolerance because sums of such decimals are not
        // exact in a double.
        ASSERT_EQ(stored.size(), step.stored.size()) << stored.dump();
        for (auto it = step.stored.begin(); it != step.stored.end(); ++it)
            EXPECT_NEAR(stored.at(it.key()).get<double>(), it.value().get<double>(), 1e-12) << stored.dump();
        EXPECT_EQ(Impressions().size(), static_cast<size_t>(step.impressions)) << step.country;
    }
    const auto impressions = Impressions();
    const auto& first = impressions[0]->parameters.items();
    std::vector<std::string> names;
    for (const auto& p : first) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                               "value", "currency"}));
    EXPECT_EQ(std::get<std::string>(first[0].value), "AppLovin");
    EXPECT_EQ(std::get<std::string>(first[1].value), "Scripted");
    EXPECT_EQ(std::get<std::string>(first[2].value), kInter);
    EXPECT_EQ(std::get<std::string>(first[3].value), "INTER");
    // The impression carries the whole sum of three payments of 0.00004, not just the last one.
    EXPECT_NEAR(std::get<double>(first[4].value), 0.00012, 1e-12);
    EXPECT_EQ(std::get<std::string>(first[5].value), "USD");
    EXPECT_DOUBLE_EQ(std::get<double>(impressions[1]->parameters.items()[4].value), 0.0001);
    // The record gets each impression's own revenue, never the carried sum.
    const auto& records = recorder().session()->ads_interstitial;
    ASSERT_EQ(records.size(), 5u);
    // Index 3 is the third US payment, the one that released the sum of 0.00012; its record still
    // says 0.00004.
    EXPECT_FLOAT_EQ(records[3].revenue, 0.00004f);
    EXPECT_EQ(records[3].country_code, "US");
    EXPECT_EQ(records[3].ad_unit_id, kInter);
    EXPECT_EQ(records[3].network_name, "Scripted");
    EXPECT_EQ(records[3].creative_id, "scripted-creative");
    EXPECT_FALSE(records[3].currency.has_value());
}

TEST_F(AdsManagerTests, CarriedRevenuesAreFoundAgainAtTheNextRun) {
    withRecorder = false;
    Hub();
    client().RaiseInitialized();
    Paid(engine::kAdFormatRewarded, 0.00006);
    // The restart ends the run but leaves the stored sum of 0.00006 for the next one to read.
    RestartEngine();
    Hub();
    Paid(engine::kAdFormatRewarded, 0.00006);  // before readiness nothing listens
    // Had the early payment been heard, the sum would already be 0.00012 and one impression sent.
    EXPECT_TRUE(Impressions().empty());
    client().RaiseInitialized();
    Paid(engine::kAdFormatRewarded, 0.00006);
    ASSERT_EQ(Impressions().size(), 1u);
    EXPECT_NEAR(std::get<double>(Impressions()[0]->parameters.items()[4].value), 0.00012, 1e-12);
    EXPECT_EQ(StoredRevenue(), nlohmann::json::object());
}

TEST_F(AdsManagerTests, UnusableRevenuesAreIgnored) {
    Hub();
    client().RaiseInitialized();
    // NaN fails every ordered comparison, so a test for negative values alone would let it
    // through, and infinity would pass the threshold at once.
    for (double revenue :
         {-0.5, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        Paid(engine::kAdFormatInterstitial, revenue);
        client().banner.onAdRevenuePaid.Invoke("", Info(engine::kAdFormatBanner, revenue));
    }
    // Asks for the key itself, because StoredRevenue would give an empty object whether or not
    // something was written.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kRevenueStoreKey));
    EXPECT_TRUE(Impressions().empty());
    const auto* session = recorder().session();
    // A run without a session passes too, as nothing was recorded in it.
    EXPECT_TRUE(!session || (session->ads_interstitial.empty() && session->ads_banner.empty()));
}

TEST_F(AdsManagerTests, UnreadableStoredRevenuesGiveAnEmptyDictionaryAndAnErrorLine) {
    engine::PlayerPrefs::SetString(kRevenueStoreKey, "{not json");
    log.ExpectError("stored value of MORVATH_REVENUE1 could not be read");
    Hub();
    client().RaiseInitialized();
    Paid(engine::kAdFormatInterstitial, 0.00002);
    // The unreadable text is replaced by a fresh dictionary holding this one payment. No
    // configuration was set, so the key ends after the network with no country.
    EXPECT_EQ(StoredRevenue(), (nlohmann::json{{"INTERScripted", 0.00002}}));
}

// ---------------------------------------------------------------- banner

TEST_F(AdsManagerTests, BannerIsCreatedAtReadinessAndShownWithItsStrip) {
    AdsManager& ads = Hub();
    // False asks for the banner to be shown. Before readiness the request ends in a warning and no
    // client call.
    ads.HideBanner(false);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[Ads] not init"), 1u) << "before the client is ready";
    EXPECT_EQ(client().calls().Count("ShowBanner"), 0u);
    client().RaiseInitialized();
    EXPECT_EQ(client().calls().Last("CreateBanner")->arguments[0], kBanner);
    EXPECT_EQ(client().calls().Last("SetBannerPlacement")->arguments,
              (std::vector<std::string>{kBanner, "MY_BANNER_PLACEMENT"}));
    // Readiness brings up the banner and its strip together, with no further request from the
    // test.
    EXPECT_EQ(client().calls().Count("ShowBanner"), 1u);
    EXPECT_TRUE(StripActive(ads));
    ads.HideBanner(true);
    EXPECT_EQ(client().calls().Count("HideBanner"), 1u);
    EXPECT_FALSE(StripActive(ads));
    engine::PlayerPrefs::SetInt("ADSSHOW1", 0);
    // With the ads-on flag at 0, a request to show becomes another HideBanner call, so the count
    // goes to 2 and the strip stays off.
    ads.HideBanner(false);
    EXPECT_EQ(client().calls().Count("HideBanner"), 2u) << "ads off: hidden whatever was asked";
    EXPECT_EQ(client().calls().Count("ShowBanner"), 1u);
    EXPECT_FALSE(StripActive(ads));

    // The revenue of 0.0002 is above the threshold, so a single payment already gives an
    // impression. The show counter of a banner moves on its load event.
    const engine::AdInfo info = Info(engine::kAdFormatBanner, 0.0002);
    client().banner.onAdLoaded.Invoke(kBanner, info);
    client().banner.onAdClicked.Invoke(kBanner, info);
    client().banner.onAdRevenuePaid.Invoke(kBanner, info);
    EXPECT_EQ(Event("banner_show"), 1);
    EXPECT_EQ(Event("banner_click"), 1);
    EXPECT_EQ(recorder().session()->ads_banner.size(), 1u);
    EXPECT_EQ(Impressions().size(), 1u);
}

TEST_F(AdsManagerTests, BannerNeedsItsKeyAndUseBanners) {
    withRecorder = false;
    for (bool useBanners : {false, true}) {
        RestartEngine();
        config->UseBanners = useBanners;
        // Each row lacks exactly one of the two conditions: the first has a key with banners
        // switched off, the second has them switched on without a key.
        config->AndroidBanner = useBanners ? "" : kBanner;
        AdsManager& ads = Hub();
        client().RaiseInitialized();
        ads.HideBanner(false);
        EXPECT_EQ(client().calls().Count("CreateBanner"), 0u);
        EXPECT_EQ(client().calls().Count("ShowBanner"), 0u);
        EXPECT_FALSE(StripActive(ads));
        client().calls().Clear();
    }
    // One warning from each row's HideBanner; the log is kept across the restarts.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[Ads] not init"), 2u);
}

TEST_F(AdsManagerTests, StripTransparencyFollowsTheSettingAndTheOverride) {
    withRecorder = false;
    struct Row {
        bool transparent;
        Override override;
        bool clear;
    };
    // The override decides when it is True or False, and the setting decides under NoOverride.
    // Clear is a fully transparent strip, otherwise it is white.
    const Row rows[] = {{true, Override::NoOverride, true}, {true, Override::True, true},
                        {true, Override::False, false},     {false, Override::NoOverride, false},
                        {false, Override::False, false},    {false, Override::True, true}};
    for (const Row& row : rows) {
        RestartEngine();
        config->ApplyOverride("TransparentBannerBackground", row.transparent ? "true" : "false");
        AdsManager& ads = Hub();
        client().RaiseInitialized();
        ads.SetBannerTransparencyOverride(row.override);
        EXPECT_EQ(ads.bannerTransparencyOverride(), row.override);
        const engine::Color expected = row.clear ? engine::Color::Clear() : engine::Color::White();
        // No frame is stepped after the override is set, so the colour has to change inside the
        // setter.
        EXPECT_EQ(ads.iBanner->color, expected) << row.transparent << " " << static_cast<int>(row.override);
    }
}

// ---------------------------------------------------------------- consent

TEST_F(AdsManagerTests, DisplayGdprOpensThePrivacyPageOutsideTheGdprOrWhenTheFlowFails) {
    withRecorder = false;
    struct Row {
        engine::ConsentGeography geography;
        std::optional<engine::AdErrorInfo> flowError;
        bool flowShown;
        bool pageOpened;
    };
    // Outside the GDPR, or where the geography is unknown, the page opens directly. Inside it the
    // consent flow is shown first, and the page opens only if the flow ends with an error.
    const Row rows[] = {
        {engine::ConsentGeography::Other, std::nullopt, false, true},
        {engine::ConsentGeography::Unknown, std::nullopt, false, true},
        {engine::ConsentGeography::Gdpr,
         engine::AdErrorInfo{engine::kAdErrorConsentFlowUnavailable, "no", 0, {}}, true, true},
        {engine::ConsentGeography::Gdpr, std::nullopt, true, false},
    };
    for (const Row& row : rows) {
        RestartEngine();
        engine::Application::ClearOpenedUrls();
        client().calls().Clear();
        AdsManager& ads = Hub();
        // The configuration alone is enough here: DisplayGDPR works without the client having
        // reported ready.
        client().SetConfiguration(engine::AdConfiguration{true, "DE", row.geography, false});
        ads.DisplayGDPR();
        EXPECT_EQ(client().calls().Count("ShowConsentFlowForExistingUser"), row.flowShown ? 1u : 0u);
        if (row.flowShown) {
            EXPECT_TRUE(engine::Application::OpenedUrls().empty()) << "the page waits for the flow's answer";
            EXPECT_TRUE(client().CompleteConsentFlow(row.flowError));
        }
        EXPECT_EQ(engine::Application::OpenedUrls(),
                  row.pageOpened ? std::vector<std::string>{"https://example.org/privacy"}
                                 : std::vector<std::string>{});
    }
}

TEST_F(AdsManagerTests, PrivacyPageOpensWebAddressesOnly) {
    log.ExpectError("[Nexari - Ads] ");
    AdsManager& ads = Hub();
    // The scheme has to be http or https in either case of letters and be followed by "://". That
    // refuses "httpx", which merely begins with http, and "http:/" with its single slash.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/privacy", true}, {"http://example.org/privacy", true},
        {"HTTP://example.org/privacy", true},  {"", false},
        {"file:///etc/passwd", false},         {"mailto:privacy@example.org", false},
        {"javascript:alert(1)", false},        {"httpx://example.org", false},
        {"http:/example.org", false},
    };
    size_t refused = 0;
    for (const auto& [url, opens] : cases) {
        engine::Application::ClearOpenedUrls();
        // Changed after the hub was built, so this also shows that the address is read at each
        // call.
        config->DATA_PRIVACY_URL = url;
        ads.DisplayGDPR();
        EXPECT_EQ(engine::Application::OpenedUrls(),
                  opens ? std::vector<std::string>{url} : std::vector<std::string>{})
            << url;
        // A running total, because the log keeps the lines of earlier rows. Each refused address
        // must add exactly one error and each opened one none.
        refused += opens ? 0 : 1;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "privacy page"), refused) << url;
    }
    EXPECT_EQ(ads.GetAppTrackingStatus(), "");
}

}  // namespace
}  // namespace nexari::testing
