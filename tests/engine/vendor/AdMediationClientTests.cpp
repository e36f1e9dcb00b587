/*
 * Exercises two ad clients through the events they raise. AdJournal subscribes to a client and
 * turns each event into a text line plus its payload, so tests can compare whole event sequences,
 * look up one entry or prove that nothing arrived. The scripted client is driven by hand and
 * records the calls made on it. The simulated one works through configured delays as frames are
 * stepped, so its tests change settings, make a call, step until a line appears in the journal and
 * then check order, payload and timing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "engine/vendor/ScriptedAdMediationClient.h"
#include "engine/vendor/SimulatedAdMediationClient.h"
#include "tests/support/CaseNames.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

// Every event of an ad client, as "<group>.<event> <ad unit>" lines with what each carried.
struct AdJournal {
    // Holds whatever the event carried; parts it did not carry keep their default values.
    struct Entry {
        std::string what;
        AdInfo info;
        AdErrorInfo error;
        AdReward reward;
        // Time that ignores the time scale, so durations can be measured while the game is frozen.
        // It is 0 when no time state is current.
        double unscaledTime;
    };
    std::vector<Entry> entries;

    // The listeners capture this, so the journal must stay at the same address and be alive
    // whenever the client raises an event. Attach before the first call whose events matter, since
    // earlier events are not recorded.
    void Attach(AdMediationClient& c) {
        c.onSdkInitialized.AddListener([this](const AdConfiguration& config) {
            // This line ends in the country code instead of an ad unit, which lets a test see that
            // the configuration came with the event.
            Add("sdk.initialized " + config.countryCode, {}, {}, {});
        });
        AttachFullscreen("inter", c.interstitial);
        AttachFullscreen("rewarded", c.rewarded);
        // The reward event exists only on the rewarded group, so it is hooked up here and not in
        // AttachFullscreen.
        c.rewarded.onAdReceivedReward.AddListener(
            [this](const std::string& u, const AdReward& r, const AdInfo& i) {
                Add("rewarded.reward " + u, i, {}, r);
            });
        c.banner.onAdLoaded.AddListener(
            [this](const std::string& u, const AdInfo& i) { Add("banner.loaded " + u, i); });
        c.banner.onAdLoadFailed.AddListener(
            [this](const std::string& u, const AdErrorInfo& e) { Add("banner.loadFailed " + u, {}, e); });
        c.banner.onAdClicked.AddListener(
            [this](const std::string& u, const AdInfo& i) { Add("banner.clicked " + u, i); });
        c.banner.onAdRevenuePaid.AddListener(
            [this](const std::string& u, const AdInfo& i) { Add("banner.revenue " + u, i); });
    }
    // Interstitial and rewarded ads share one event set, and the group prefix tells their lines
    // apart. The lambdas copy group because the parameter may refer to a temporary that is gone
    // when an event fires.
    void AttachFullscreen(const std::string& group, FullscreenAdEvents& e) {
        e.onAdLoaded.AddListener(
            [this, group](const std::string& u, const AdInfo& i) { Add(group + ".loaded " + u, i); });
        e.onAdLoadFailed.AddListener([this, group](const std::string& u, const AdErrorInfo& err) {
            Add(group + ".loadFailed " + u, {}, err);
        });
        e.onAdDisplayed.AddListener(
            [this, group](const std::string& u, const AdInfo& i) { Add(group + ".displayed " + u, i); });
        e.onAdDisplayFailed.AddListener(
            [this, group](const std::string& u, const AdErrorInfo& err, const AdInfo& i) {
                // Display failure is the one event here that carries both an ad info and an error,
                // so both are stored.
                Add(group + ".displayFailed " + u, i, err);
            });
        e.onAdClicked.AddListener(
            [this, group](const std::string& u, const AdInfo& i) { Add(group + ".clicked " + u, i); });
        e.onAdHidden.AddListener(
            [this, group](const std::string& u, const AdInfo& i) { Add(group + ".hidden " + u, i); });
        e.onAdRevenuePaid.AddListener(
            [this, group](const std::string& u, const AdInfo& i) { Add(group + ".revenue " + u, i); });
    }
    void Add(std::string what, AdInfo info = {}, AdErrorInfo error = {}, AdReward reward = {}) {
        entries.push_back({std::move(what), std::move(info), std::move(error), std::move(reward),
                           TimeState::Current() ? Time::unscaledTimeAsDouble() : 0.0});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.what);
        return out;
    }
    // Returns the first match, or null if there is none. The pointer goes into the entries vector,
    // so a later Add may invalidate it: finish reading it before stepping more frames.
    const Entry* Find(const std::string& what) const {
        for (const auto& e : entries)
            if (e.what == what) return &e;
        return nullptr;
    }
    bool Has(const std::string& what) const { return Find(what) != nullptr; }
};

// ---- scripted client ----

struct ScriptedEventCase {
    // Serves both as the single journal line the event must produce and as the source of the
    // test's name.
    const char* expected;
    // Raises one event on the client; rows whose event carries no ad info ignore the second
    // argument.
    std::function<void(ScriptedAdMediationClient&, const AdInfo&)> raise;
    // gtest finds this by argument-dependent lookup and prints the row by its text when a case
    // fails.
    friend void PrintTo(const ScriptedEventCase& c, std::ostream* os) { *os << c.expected; }
};

// The parameter comes in through WithParamInterface because EngineTestContext is already a gtest
// fixture; TestWithParam would add a second Test base.
class ScriptedAdEventTests : public EngineTestContext,
                             public ::testing::WithParamInterface<ScriptedEventCase> {};

TEST_P(ScriptedAdEventTests, RaisedEventReachesSubscriberWithItsPayload) {
    ScriptedAdMediationClient client;
    AdJournal journal;
    journal.Attach(client);
    AdInfo info = ScriptedAdMediationClient::MakeAdInfo("unit", "FMT", 0.25);
    GetParam().raise(client, info);
    // Comparing the whole list proves that exactly one listener ran, under the right group and
    // event name. As an ASSERT it also guards the entries[0] access below.
    ASSERT_EQ(journal.Names(), std::vector<std::string>{GetParam().expected});
    const auto& got = journal.entries[0];
    // Initialisation and load failures carry no ad info, so their entry has an empty ad unit and
    // the payload checks do not apply.
    if (!got.info.adUnitIdentifier.empty()) {
        EXPECT_EQ(got.info.adFormat, "FMT");
        EXPECT_DOUBLE_EQ(got.info.revenue, 0.25);
        EXPECT_EQ(got.info.networkName, "Scripted");
    }
}

// Lives at namespace scope so that the capture-less lambdas in the table can use it.
const AdErrorInfo kError{kAdErrorNoFill, "No Fill", 0, {}};

// One row for each event that AdJournal::Attach subscribes to. A new event needs a listener there
// and a row here, or this suite will not cover it.
INSTANTIATE_TEST_SUITE_P(
    EveryEvent, ScriptedAdEventTests,
    ::testing::Values(
        ScriptedEventCase{"sdk.initialized FR",
                          [](auto& c, auto&) {
                              // The configuration has to be set before the event is raised, since
                              // the expected line contains its country code.
                              c.SetConfiguration({true, "FR", ConsentGeography::Gdpr, false});
                              c.RaiseInitialized();
                          }},
        ScriptedEventCase{"inter.loaded unit",
                          [](auto& c, auto& i) { c.interstitial.onAdLoaded.Invoke("unit", i); }},
        ScriptedEventCase{"inter.loadFailed unit",
                          [](auto& c, auto&) { c.interstitial.onAdLoadFailed.Invoke("unit", kError); }},
        ScriptedEventCase{"inter.displayed unit",
                          [](auto& c, auto& i) { c.interstitial.onAdDisplayed.Invoke("unit", i); }},
        ScriptedEventCase{
            "inter.displayFailed unit",
            [](auto& c, auto& i) { c.interstitial.onAdDisplayFailed.Invoke("unit", kError, i); }},
        ScriptedEventCase{"inter.clicked unit",
                          [](auto& c, auto& i) { c.interstitial.onAdClicked.Invoke("unit", i); }},
        ScriptedEventCase{"inter.hidden unit",
                          [](auto& c, auto& i) { c.interstitial.onAdHidden.Invoke("unit", i); }},
        ScriptedEventCase{"inter.revenue unit",
                          [](auto& c, auto& i) { c.interstitial.onAdRevenuePaid.Invoke("unit", i); }},
        ScriptedEventCase{"rewarded.loaded unit",
                          [](auto& c, auto& i) { c.rewarded.onAdLoaded.Invoke("unit", i); }},
        ScriptedEventCase{"rewarded.loadFailed unit",
                          [](auto& c, auto&) { c.rewarded.onAdLoadFailed.Invoke("unit", kError); }},
        ScriptedEventCase{"rewarded.displayed unit",
                          [](auto& c, auto& i) { c.rewarded.onAdDisplayed.Invoke("unit", i); }},
        ScriptedEventCase{"rewarded.displayFailed unit",
                          [](auto& c, auto& i) { c.rewarded.onAdDisplayFailed.Invoke("unit", kError, i); }},
        ScriptedEventCase{"rewarded.clicked unit",
                          [](auto& c, auto& i) { c.rewarded.onAdClicked.Invoke("unit", i); }},
        ScriptedEventCase{"rewarded.hidden unit",
                          [](auto& c, auto& i) { c.rewarded.onAdHidden.Invoke("unit", i); }},
        ScriptedEventCase{"rewarded.revenue unit",
                          [](auto& c, auto& i) { c.rewarded.onAdRevenuePaid.Invoke("unit", i); }},
        ScriptedEventCase{
            "rewarded.reward unit",
            [](auto& c, auto& i) { c.rewarded.onAdReceivedReward.Invoke("unit", AdReward{"coins", 5}, i); }},
        ScriptedEventCase{"banner.loaded unit",
                          [](auto& c, auto& i) { c.banner.onAdLoaded.Invoke("unit", i); }},
        ScriptedEventCase{"banner.loadFailed unit",
                          [](auto& c, auto&) { c.banner.onAdLoadFailed.Invoke("unit", kError); }},
        ScriptedEventCase{"banner.clicked unit",
                          [](auto& c, auto& i) { c.banner.onAdClicked.Invoke("unit", i); }},
        ScriptedEventCase{"banner.revenue unit",
                          [](auto& c, auto& i) { c.banner.onAdRevenuePaid.Invoke("unit", i); }}),
    tvr::testing::NameFrom([](const ScriptedEventCase& row) { return std::string(row.expected); }));

class ScriptedAdClientTests : public EngineTestContext {};

TEST_F(ScriptedAdClientTests, RecordsEveryCallWithItsArgumentsAndAnswersWhatTheTestSet) {
    ScriptedAdMediationClient c;
    // Calls go through the base interface, while readiness is set and the record is read through
    // the scripted object.
    AdMediationClient& client = c;  // the framework's view
    client.SetUserId("device-1");
    client.SetVerboseLogging(false);
    client.SetExtraParameter("disable_all_logs", "true");
    client.InitializeSdk();
    client.LoadInterstitial("inter");
    // Only this unit is made ready, so the rewarded query below answers false. Setting readiness
    // is test control and does not appear in the recorded calls.
    c.SetInterstitialReady("inter", true);
    EXPECT_TRUE(client.IsInterstitialReady("inter"));
    EXPECT_FALSE(client.IsRewardedAdReady("rew"));
    client.ShowRewardedAd("rew");
    client.CreateBanner("ban", BannerPosition::BottomCenter);
    client.SetBannerPlacement("ban", "MY_BANNER_PLACEMENT");
    client.SetBannerBackgroundColor("ban", Color::Clear());
    client.ShowMediationDebugger();

    // The list is compared in order and in full, so it also shows that queries such as
    // IsInterstitialReady are recorded and that one call does not log another.
    EXPECT_EQ(c.calls().Names(),
              (std::vector<std::string>{
                  "SetUserId", "SetVerboseLogging", "SetExtraParameter", "InitializeSdk", "LoadInterstitial",
                  "IsInterstitialReady", "IsRewardedAdReady", "ShowRewardedAd", "CreateBanner",
                  "SetBannerPlacement", "SetBannerBackgroundColor", "ShowMediationDebugger"}));
    EXPECT_EQ(c.calls().Last("SetExtraParameter")->arguments,
              (std::vector<std::string>{"disable_all_logs", "true"}));
    // The call passed only the ad unit, yet the record holds three arguments: the omitted ones are
    // recorded too.
    EXPECT_EQ(c.calls().Last("ShowRewardedAd")->arguments, (std::vector<std::string>{"rew", "", ""}));
    EXPECT_EQ(c.calls().Last("CreateBanner")->arguments, (std::vector<std::string>{"ban", "BottomCenter"}));
    EXPECT_FALSE(client.IsInitialized());  // only RaiseInitialized makes it ready
}

TEST_F(ScriptedAdClientTests, ConsentFlowCallbackRunsOnceWhenTheTestCompletesIt) {
    ScriptedAdMediationClient c;
    std::vector<std::string> outcomes;
    c.ShowConsentFlowForExistingUser(
        [&](const std::optional<AdErrorInfo>& e) { outcomes.push_back(e ? e->message : "ok"); });
    // Asking for the flow only stores the callback; it runs when the test completes the flow.
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(c.CompleteConsentFlow(AdErrorInfo{1, "denied", 0, {}}));
    // The first completion used up the callback, so the second finds none and returns false. Had
    // it run again, outcomes would hold a second entry.
    EXPECT_FALSE(c.CompleteConsentFlow());
    EXPECT_EQ(outcomes, std::vector<std::string>{"denied"});
}

// ---- simulated client ----

class SimulatedAdClientTests : public EngineTestContext {
protected:
    SimulatedAdClientTests() {
        SimulatedAdSettings s;
        // At 60 frames a second these delays are 12 frames to initialise, 30 to load and 180 on
        // screen. The frame limits below must stay above them.
        s.initDelaySeconds = 0.2;
        s.loadDelaySeconds = 0.5;
        s.adDurationSeconds = 3;
        s.revenuePerDisplayUsd = 0.01;
        s.countryCode = "DE";
        s.consentGeography = ConsentGeography::Gdpr;
        client = std::make_unique<SimulatedAdMediationClient>(s);
        // Attached before any test body runs, so the initialisation event is caught as well.
        journal.Attach(*client);
    }

    // A failed ASSERT leaves only this helper and the calling test goes on, so later failures may
    // merely follow from this one. The limit of 30 frames covers the 0.2 s delay, which takes
    // about 12.
    void Initialize() {
        client->InitializeSdk();
        ASSERT_TRUE(StepUntil(30, [&] { return client->IsInitialized(); }));
    }

    // Bounds generous enough for the configured delays, in 1/60 s frames.
    static constexpr int kInitOrLoadFrames = 60;
    // 240 frames, or 4 s, leave a second to spare over the 3 s ad.
    static constexpr int kShowFrames = 4 * 60;

    // Held by pointer so that a test can destroy the client while work is still pending.
    std::unique_ptr<SimulatedAdMediationClient> client;
    AdJournal journal;
};

// Each format runs once at normal speed and once with time scale 0, where anything timed in scaled
// time would never finish.
struct FlowCase {
    const char* format;
    float timeScale;
    friend void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.format << " x" << c.timeScale; }
};

class SimulatedAdFlowTests : public SimulatedAdClientTests, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(SimulatedAdFlowTests, FullFlowCompletesHeadlessWithinItsConfiguredTime) {
    const bool rewardedAd = std::string(GetParam().format) == kAdFormatRewarded;
    const std::string group = rewardedAd ? "rewarded" : "inter";
    // Set before Initialize, so initialisation, loading and display all run under this time scale.
    SetTimeScale(GetParam().timeScale);  // the game frozen by the ads wrapper must not freeze the ad

    EXPECT_EQ(client->GetConfiguration().countryCode, "");  // nothing is known before ready
    Initialize();
    EXPECT_TRUE(journal.Has("sdk.initialized DE"));
    EXPECT_EQ(client->GetConfiguration().consentFlowUserGeography, ConsentGeography::Gdpr);

    auto ready = [&] {
        return rewardedAd ? client->IsRewardedAdReady("unit") : client->IsInterstitialReady("unit");
    };
    // Both branches return void, so the conditional merely picks the call; the same form is used
    // for the show below.
    rewardedAd ? client->LoadRewardedAd("unit") : client->LoadInterstitial("unit");
    ASSERT_TRUE(StepUntil(kInitOrLoadFrames, ready));
    EXPECT_TRUE(journal.Has(group + ".loaded unit"));

    rewardedAd ? client->ShowRewardedAd("unit", "place") : client->ShowInterstitial("unit", "place");
    EXPECT_FALSE(ready());  // the ad is used up by the show
    // The show does not put the ad up at once, so a few frames are allowed for it to appear.
    ASSERT_TRUE(StepUntil(5, [&] { return client->isShowingAd(); }));
    AdOverlayState overlay = client->overlay();
    EXPECT_EQ(overlay.format, GetParam().format);
    EXPECT_EQ(overlay.adUnit, "unit");
    // Polling stops on the first frame that shows the ad, so at most 0.1 s, or 6 frames, of the 3
    // s may be gone.
    EXPECT_GT(overlay.secondsLeft, 2.9);
    EXPECT_LE(overlay.secondsLeft, 3.0);

    ASSERT_TRUE(StepUntil(kShowFrames, [&] { return journal.Has(group + ".hidden unit"); }));
    EXPECT_FALSE(client->isShowingAd());

    // Order matters here: revenue follows the display at once, and the reward comes before the ad
    // is hidden. The list is complete, so a repeated or extra event fails the comparison.
    std::vector<std::string> expected = {"sdk.initialized DE", group + ".loaded unit",
                                         group + ".displayed unit", group + ".revenue unit"};
    if (rewardedAd) expected.push_back("rewarded.reward unit");
    expected.push_back(group + ".hidden unit");
    EXPECT_EQ(journal.Names(), expected);

    // No frames are stepped after this point, so the pointer into the journal stays valid.
    const auto* revenue = journal.Find(group + ".revenue unit");
    EXPECT_DOUBLE_EQ(revenue->info.revenue, 0.01);
    EXPECT_EQ(revenue->info.adFormat, GetParam().format);
    EXPECT_EQ(revenue->info.networkName, "Simulated");
    EXPECT_EQ(revenue->info.placement, "place");
    EXPECT_EQ(revenue->info.adUnitIdentifier, "unit");
    EXPECT_FALSE(revenue->info.creativeIdentifier.empty());
    if (rewardedAd) {
        EXPECT_EQ(journal.Find("rewarded.reward unit")->reward.amount, 1);
    }

    // On screen for its configured duration of unscaled time, no more than a frame longer.
    const double onScreen = journal.Find(group + ".hidden unit")->unscaledTime -
                            journal.Find(group + ".displayed unit")->unscaledTime;
    // The small tolerance absorbs rounding in the summed frame times. The upper bound adds one
    // frame because the end can only be noticed on a frame boundary.
    EXPECT_GE(onScreen, 3.0 - 1e-6);
    EXPECT_LE(onScreen, 3.0 + kFrame + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    FormatsAndTimeScales, SimulatedAdFlowTests,
    ::testing::Values(FlowCase{kAdFormatInterstitial, 1.f}, FlowCase{kAdFormatRewarded, 1.f},
                      FlowCase{kAdFormatInterstitial, 0.f}, FlowCase{kAdFormatRewarded, 0.f}),
    [](const auto& p) {
        return std::string(p.param.format) + (p.param.timeScale == 0 ? "_Frozen" : "_Running");
    });

TEST_F(SimulatedAdClientTests, ClosingARewardedAdEarlyHidesItWithoutReward) {
    Initialize();
    client->LoadRewardedAd("unit");
    ASSERT_TRUE(StepUntil(kInitOrLoadFrames, [&] { return client->IsRewardedAdReady("unit"); }));
    client->ShowRewardedAd("unit");
    ASSERT_TRUE(StepUntil(5, [&] { return client->isShowingAd(); }));
    // One second into a three second ad, so the reward is not yet due when the close is requested.
    StepSeconds(1);
    client->ClickAd();
    client->RequestCloseAd();
    EXPECT_TRUE(client->isShowingAd());  // closes on the next frame, not inside the call
    StepFrames(1);
    EXPECT_FALSE(client->isShowingAd());
    EXPECT_TRUE(journal.Has("rewarded.clicked unit"));
    EXPECT_TRUE(journal.Has("rewarded.hidden unit"));
    EXPECT_FALSE(journal.Has("rewarded.reward unit"));
    // One second has already passed, so three more go beyond the ad's normal end at 3 s. A timer
    // that survived the close would now add a second hidden line or a reward.
    StepSeconds(3);  // the cancelled end of the ad does not come back
    int hidden = 0;
    for (const auto& name : journal.Names()) hidden += name == "rewarded.hidden unit";
    EXPECT_EQ(hidden, 1);
}

struct FailureCase {
    const char* name;
    std::function<void(SimulatedAdMediationClient&)> act;  // runs after initialisation
    const char* expectedEvent;
    // Tells causes apart that share an event: a display failure and a show without a loaded ad
    // both end in displayFailed, but with different codes.
    int expectedCode;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class SimulatedAdFailureTests : public SimulatedAdClientTests,
                                public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SimulatedAdFailureTests, FailureIsReportedAsItsEventAndNothingIsShown) {
    Initialize();
    GetParam().act(*client);
    // 120 frames leave ample room for a load delay of about 30.
    ASSERT_TRUE(StepUntil(2 * kInitOrLoadFrames, [&] { return journal.Has(GetParam().expectedEvent); }));
    // Find cannot return null here, because the ASSERT above has already seen the event.
    EXPECT_EQ(journal.Find(GetParam().expectedEvent)->error.code, GetParam().expectedCode);
    // Longer than the 3 s ad, so an ad that wrongly started would have time to leave its events in
    // the journal.
    StepSeconds(4);
    EXPECT_FALSE(client->isShowingAd());
    for (const auto& name : journal.Names()) {
        // Searching for ".displayed" does not match the expected ".displayFailed" lines.
        EXPECT_EQ(name.find(".displayed"), std::string::npos) << name;
        EXPECT_EQ(name.find(".revenue"), std::string::npos) << name;
        EXPECT_EQ(name.find(".hidden"), std::string::npos) << name;
    }
    // Holds for the display failures too: their ad did load, but the failed show used it up.
    EXPECT_FALSE(client->IsInterstitialReady("unit"));
    EXPECT_FALSE(client->IsRewardedAdReady("unit"));
}

// A free function, so the capture-less lambdas in the case table can call it; it steps the current
// engine itself instead of using the fixture. It waits at most 60 frames and then shows even if
// the ad never became ready, in which case the show fails with the not-ready code.
void LoadThenShow(SimulatedAdMediationClient& c, bool rewardedAd) {
    rewardedAd ? c.LoadRewardedAd("unit") : c.LoadInterstitial("unit");
    for (int i = 0; i < 60; ++i) {
        if (rewardedAd ? c.IsRewardedAdReady("unit") : c.IsInterstitialReady("unit")) break;
        Engine::Current()->Step(HeadlessDriver::kFrameSeconds);
    }
    rewardedAd ? c.ShowRewardedAd("unit") : c.ShowInterstitial("unit");
}

// The rows change the settings of a client that is already initialised, so these switches must
// take effect on a live client. Display rows load normally first; otherwise they would meet the
// not-ready error instead of the display error.
INSTANTIATE_TEST_SUITE_P(Modes, SimulatedAdFailureTests,
                         ::testing::Values(FailureCase{"InterstitialLoad",
                                                       [](auto& c) {
                                                           c.settings().failLoads = true;
                                                           c.LoadInterstitial("unit");
                                                       },
                                                       "inter.loadFailed unit", kAdErrorNoFill},
                                           FailureCase{"RewardedLoad",
                                                       [](auto& c) {
                                                           c.settings().failLoads = true;
                                                           c.LoadRewardedAd("unit");
                                                       },
                                                       "rewarded.loadFailed unit", kAdErrorNoFill},
                                           FailureCase{"BannerLoad",
                                                       [](auto& c) {
                                                           c.settings().failLoads = true;
                                                           c.CreateBanner("unit",
                                                                          BannerPosition::BottomCenter);
                                                           c.ShowBanner("unit");
                                                       },
                                                       "banner.loadFailed unit", kAdErrorNoFill},
                                           FailureCase{"InterstitialDisplay",
                                                       [](auto& c) {
                                                           c.settings().failDisplays = true;
                                                           LoadThenShow(c, false);
                                                       },
                                                       "inter.displayFailed unit", kAdErrorDisplayFailed},
                                           FailureCase{"RewardedDisplay",
                                                       [](auto& c) {
                                                           c.settings().failDisplays = true;
                                                           LoadThenShow(c, true);
                                                       },
                                                       "rewarded.displayFailed unit", kAdErrorDisplayFailed},
                                           FailureCase{"ShowWithoutLoad",
                                                       [](auto& c) { c.ShowRewardedAd("unit"); },
                                                       "rewarded.displayFailed unit", kAdErrorNotReady}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SimulatedAdClientTests, LoadBeforeInitialisationFails) {
    // Initialize is deliberately not called. The failure still arrives as an event, with its own
    // code rather than the no-fill one.
    client->LoadInterstitial("unit");
    ASSERT_TRUE(StepUntil(kInitOrLoadFrames, [&] { return journal.Has("inter.loadFailed unit"); }));
    EXPECT_EQ(journal.Find("inter.loadFailed unit")->error.code, kAdErrorNotInitialized);
}

TEST_F(SimulatedAdClientTests, DisplayFailureAfterAFailedModeIsLiftedShowsAgain) {
    Initialize();
    client->settings().failDisplays = true;
    LoadThenShow(*client, false);
    // The flag is lifted only after the failure is in the journal, so the first show cannot slip
    // through as a success.
    ASSERT_TRUE(StepUntil(5, [&] { return journal.Has("inter.displayFailed unit"); }));
    client->settings().failDisplays = false;
    // The failed show consumed the first ad, so a fresh load is needed. Waiting for hidden, not
    // just displayed, proves that the whole flow works again.
    LoadThenShow(*client, false);
    ASSERT_TRUE(StepUntil(kShowFrames, [&] { return journal.Has("inter.hidden unit"); }));
}

// Each call's answer must come on a later frame: checked with zero delays, where an
// implementation that answers inline would be caught at once.
struct LaterFrameCase {
    const char* name;
    std::function<void(SimulatedAdMediationClient&)> prepare;  // may step frames
    // Makes the one call under test and must not step frames. Only the consent row touches the
    // flag; the others answer through the journal.
    std::function<void(SimulatedAdMediationClient&, bool& answered)> call;
    const char* expectedEvent;  // empty: `answered` is the callback flag
    friend void PrintTo(const LaterFrameCase& c, std::ostream* os) { *os << c.name; }
};

class SimulatedAdLaterFrameTests : public SimulatedAdClientTests,
                                   public ::testing::WithParamInterface<LaterFrameCase> {};

// One frame is enough only with a zero initialisation delay, so the test sets the delays before it
// calls prepare.
void InitNow(SimulatedAdMediationClient& c) {
    c.InitializeSdk();
    Engine::Current()->Step(HeadlessDriver::kFrameSeconds);
}
// Uses one frame for each stage: initialise, load and display. Each call needs the previous stage
// finished, so the steps cannot be merged.
void ShowNow(SimulatedAdMediationClient& c) {
    InitNow(c);
    c.LoadRewardedAd("unit");
    Engine::Current()->Step(HeadlessDriver::kFrameSeconds);
    c.ShowRewardedAd("unit");
    Engine::Current()->Step(HeadlessDriver::kFrameSeconds);
}

TEST_P(SimulatedAdLaterFrameTests, AnswerNeverArrivesInsideTheCall) {
    client->settings().initDelaySeconds = 0;
    client->settings().loadDelaySeconds = 0;
    client->settings().adDurationSeconds = 0;
    GetParam().prepare(*client);
    // Counted after prepare, whose own events are already in the journal.
    const size_t before = journal.entries.size();
    bool answered = false;
    GetParam().call(*client, answered);
    EXPECT_EQ(journal.entries.size(), before) << "event raised inside the call";
    EXPECT_FALSE(answered) << "callback ran inside the call";
    // Exactly one frame: with zero delays the answer must be neither inside the call nor later
    // than the next frame.
    StepFrames(1);
    // Tests the first character, so a row with a non-empty event name is checked in the journal
    // and any other by its callback flag.
    if (*GetParam().expectedEvent) {
        EXPECT_TRUE(journal.Has(GetParam().expectedEvent));
    } else {
        EXPECT_TRUE(answered);
    }
}

// The failure rows need no failure switch: LoadFailure skips initialisation, and ShowFailure shows
// an ad that was never loaded.
INSTANTIATE_TEST_SUITE_P(
    Calls, SimulatedAdLaterFrameTests,
    ::testing::Values(
        LaterFrameCase{"Initialize", [](auto&) {}, [](auto& c, bool&) { c.InitializeSdk(); },
                       "sdk.initialized DE"},
        LaterFrameCase{"Load", InitNow, [](auto& c, bool&) { c.LoadInterstitial("unit"); },
                       "inter.loaded unit"},
        LaterFrameCase{"LoadFailure", [](auto&) {}, [](auto& c, bool&) { c.LoadRewardedAd("unit"); },
                       "rewarded.loadFailed unit"},
        LaterFrameCase{"Show",
                       [](auto& c) {
                           // Initialisation and loading are finished here, so the call under test
                           // is the show alone.
                           InitNow(c);
                           c.LoadRewardedAd("unit");
                           Engine::Current()->Step(HeadlessDriver::kFrameSeconds);
                       },
                       [](auto& c, bool&) { c.ShowRewardedAd("unit"); }, "rewarded.displayed unit"},
        LaterFrameCase{"ShowFailure", InitNow, [](auto& c, bool&) { c.ShowInterstitial("unit"); },
                       "inter.displayFailed unit"},
        LaterFrameCase{"Close", ShowNow, [](auto& c, bool&) { c.RequestCloseAd(); }, "rewarded.hidden unit"},
        LaterFrameCase{"Click", ShowNow, [](auto& c, bool&) { c.ClickAd(); }, "rewarded.clicked unit"},
        LaterFrameCase{"Banner", InitNow,
                       [](auto& c, bool&) {
                           c.CreateBanner("unit", BannerPosition::BottomCenter);
                           c.ShowBanner("unit");
                       },
                       "banner.loaded unit"},
        LaterFrameCase{"ConsentFlow", InitNow,
                       [](auto& c, bool& answered) {
                           // Capturing the flag by reference is sound because it is a local of the
                           // test body, which also steps the frame that runs the callback.
                           c.ShowConsentFlowForExistingUser([&answered](const auto&) { answered = true; });
                       },
                       ""}),
    [](const auto& p) { return std::string(p.param.name); });

struct ConsentCase {
    const char* name;
    ConsentGeography geography;
    bool fails;
    // Not the same as fails: the Other row expects an error although nothing is set to fail,
    // because the flow only succeeds for the Gdpr geography.
    bool expectError;
    friend void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }
};

class SimulatedConsentTests : public SimulatedAdClientTests,
                              public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(SimulatedConsentTests, ConsentFlowCallsBackOnceWithOrWithoutError) {
    // Overrides the fixture's Gdpr default before initialisation, so the client starts up with the
    // row's geography.
    client->settings().consentGeography = GetParam().geography;
    client->settings().consentFlowFails = GetParam().fails;
    Initialize();
    // Stores one element per callback, so a single comparison checks both the number of calls and
    // whether an error came with them.
    std::vector<bool> errors;
    client->ShowConsentFlowForExistingUser(
        [&](const std::optional<AdErrorInfo>& e) { errors.push_back(e.has_value()); });
    // More frames than one answer needs, which gives a repeated callback the chance to show up.
    StepFrames(10);
    EXPECT_EQ(errors, std::vector<bool>{GetParam().expectError});
}

INSTANTIATE_TEST_SUITE_P(Geographies, SimulatedConsentTests,
                         ::testing::Values(ConsentCase{"Gdpr", ConsentGeography::Gdpr, false, false},
                                           ConsentCase{"GdprFailing", ConsentGeography::Gdpr, true, true},
                                           ConsentCase{"Other", ConsentGeography::Other, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SimulatedAdClientTests, BannerLoadsPaysWhileShownAndRefreshesUntilDestroyed) {
    // A short refresh period keeps the test brief: one refresh is 60 frames.
    client->settings().bannerRefreshSeconds = 1;
    client->settings().bannerRevenueUsd = 0.001;
    Initialize();
    client->CreateBanner("ban", BannerPosition::BottomCenter);
    client->SetBannerPlacement("ban", "MY_BANNER_PLACEMENT");
    client->SetBannerBackgroundColor("ban", Color::White());
    // The banner loads without being shown, which is what makes the check for missing revenue
    // below meaningful.
    ASSERT_TRUE(StepUntil(kInitOrLoadFrames, [&] { return journal.Has("banner.loaded ban"); }));
    EXPECT_FALSE(journal.Has("banner.revenue ban"));  // hidden banners earn nothing
    const SimulatedBanner* b = client->FindBanner("ban");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->loaded);
    EXPECT_FALSE(b->shown);
    EXPECT_EQ(b->backgroundColor, Color::White());

    client->ShowBanner("ban");
    // The banner is looked up again instead of relying on the earlier pointer after the client has
    // changed.
    EXPECT_TRUE(client->FindBanner("ban")->shown);
    // 70 frames reach just past one refresh period, so the revenue may come with the show or with
    // the next refresh.
    ASSERT_TRUE(StepUntil(kInitOrLoadFrames + 10, [&] { return journal.Has("banner.revenue ban"); }));
    const auto* revenue = journal.Find("banner.revenue ban");
    EXPECT_EQ(revenue->info.adFormat, kAdFormatBanner);
    EXPECT_EQ(revenue->info.placement, "MY_BANNER_PLACEMENT");
    EXPECT_DOUBLE_EQ(revenue->info.revenue, 0.001);

    client->DestroyBanner("ban");
    const size_t count = journal.entries.size();
    // Three refresh periods pass, so a refresh still scheduled after the destroy would add entries
    // and change the count.
    StepSeconds(3);
    EXPECT_EQ(journal.entries.size(), count);
    EXPECT_EQ(client->FindBanner("ban"), nullptr);
}

TEST_F(SimulatedAdClientTests, ClientDestroyedWithPendingWorkDropsItSafely) {
    client->InitializeSdk();
    // Called without waiting for initialisation, so the client is destroyed with two answers
    // outstanding.
    client->LoadInterstitial("unit");
    client.reset();
    // Runs well past the 0.2 s and 0.5 s delays. Work that outlived the client would run in these
    // frames and use a destroyed object.
    StepSeconds(2);
    EXPECT_TRUE(journal.entries.empty());
}

}  // namespace
}  // namespace engine::testing
