/*
 * Starts the shipped app with a simulated ad client and steps the engine until ads load, show and
 * finish or fail. The fixture swaps process-wide state (overrides, resource cache, scene hooks,
 * vendor clients) and puts it back afterwards. Each test calls StartApp first with its own
 * overrides, then drives the ads manager or inspects the client's settings.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "app/TypeRegistrations.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/vendor/SimulatedAdMediationClient.h"
#include "engine/vendor/VendorClients.h"
#include "nexari/AdsManager.h"
#include "nexari/AdsSimulation.h"
#include "nexari/QVBootstrapper.h"
#include "tests/nexari/FrameworkTestContext.h"

namespace nexari::testing {
namespace {

// The shipped hub template started as the app starts it, with the simulated ad client
// configured from the settings asset and the command line's overrides.
class AdsStartupTests : public FrameworkTestContext {
protected:
    // The installed clients are captured in the initializer, before StartApp can replace them. The
    // clear precedes Register so that the bootstrapper's registration is not wiped with leftovers
    // from an earlier test.
    AdsStartupTests() : _previous(engine::VendorClients::Installed()) {
        for (const TypeRegistration& registration : TypeRegistrations()) registration.run();
        engine::Resources::ClearCache();
        engine::SceneManager::ClearBeforeFirstSceneLoad();
        QVBootstrapper::Register();
    }
    ~AdsStartupTests() override {
        engine::SceneManager::ClearBeforeFirstSceneLoad();
        QVConfig::SetOverrides({});
        engine::Resources::ClearCache();
        engine::VendorClients::Install(_previous);
    }

    // What app::ConfigureServices does with the ad client; no record files.
    engine::SimulatedAdMediationClient& StartApp(std::vector<std::pair<std::string, std::string>> overrides) {
        // Overrides go in before ConfigureSimulatedAds fills the client's settings, and the
        // clients are installed before the engine starts. The returned reference outlives the
        // local pointer because the installed set shares ownership.
        QVConfig::SetOverrides(std::move(overrides));
        engine::VendorClientSet clients = engine::VendorClients::Simulated({});
        auto ads = std::dynamic_pointer_cast<engine::SimulatedAdMediationClient>(clients.ads);
        EXPECT_TRUE(ads && ConfigureSimulatedAds(ads->settings()));
        engine::VendorClients::Install(std::move(clients));
        engine().Start();
        return *ads;
    }
    // Usable only after StartApp, since it dereferences the manager instance of the running app.
    AdsManager& Ads() { return *QVManager::instance->adsManager(); }

private:
    engine::VendorClientSet _previous;
};

TEST_F(AdsStartupTests, SimulatedSettingsComeFromTheSettingsAssetAndItsOverrides) {
    engine::SimulatedAdMediationClient& client =
        StartApp({{"SimAdFailDisplays", "true"}, {"SimAdDuration", "1.5"}, {"SimAdCountryCode", "FR"}});
    EXPECT_TRUE(client.settings().failDisplays);
    EXPECT_DOUBLE_EQ(client.settings().adDurationSeconds, 1.5);
    EXPECT_EQ(client.settings().countryCode, "FR");
    // No override names this setting or the load delay, so the two checks show that overriding
    // some settings leaves the others alone.
    EXPECT_FALSE(client.settings().failLoads);
    EXPECT_NEAR(client.settings().loadDelaySeconds, 0.5, 1e-6);
}

TEST_F(AdsStartupTests, ShippedHubCompletesAnInterstitialAndARewardedAdWithTheSimulatedClient) {
    engine::SimulatedAdMediationClient& client =
        StartApp({{"InterstitialInterval", "0"}, {"SimAdDuration", "1"}});
    AdsManager& ads = Ads();
    ASSERT_TRUE(ads.iInterstitial && ads.iBanner);
    EXPECT_FALSE(ads.iInterstitial->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil(600, [&] { return ads.IsInterstitialAdReady() && ads.IsRewardedAdReady(); }));
    EXPECT_TRUE(ads.iBanner->gameObject().activeSelf()) << "the banner is shown once the client is ready";
    ASSERT_NE(client.FindBanner("sim-android-banner"), nullptr);
    EXPECT_TRUE(client.FindBanner("sim-android-banner")->shown);

    int skipped = 0;
    // A refused request still runs its callback, and does so before returning: skipped is already
    // 1 with no engine step in between.
    EXPECT_FALSE(ads.ShowInterstitial([&] { ++skipped; }));
    EXPECT_EQ(skipped, 1);
    bool interstitialDone = false;
    ASSERT_TRUE(ads.ShowInterstitial([&] { interstitialDone = true; }, 0));
    ASSERT_TRUE(StepUntil(120, [&] { return client.isShowingAd(); }));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "the game is frozen while the ad shows";
    ASSERT_TRUE(StepUntil(600, [&] { return interstitialDone; }));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(ads.iInterstitial->gameObject().activeSelf());

    ASSERT_TRUE(StepUntil(600, [&] { return ads.IsRewardedAdReady(); }));
    // The optional separates a callback that has not come yet from one that reported false.
    std::optional<bool> rewarded;
    ASSERT_TRUE(ads.ShowRewarded([&](bool r) { rewarded = r; }));
    ASSERT_TRUE(StepUntil(600, [&] { return rewarded.has_value(); }));
    EXPECT_TRUE(*rewarded) << "watched to the end";
    EXPECT_FALSE(ads.IsInterstitialOrRewardedVisible());
    // Two interstitials were requested but one was refused, so the count is 1.
    EXPECT_EQ(QVManager::instance->dataManager()->GetInterstitialsNb(), 1);
    EXPECT_EQ(QVManager::instance->dataManager()->GetRewardedsNb(), 1);
}

TEST_F(AdsStartupTests, SimulatedDisplayFailuresEndEachRequestOnce) {
    StartApp({{"InterstitialInterval", "0"}, {"SimAdFailDisplays", "true"}});
    AdsManager& ads = Ads();
    ASSERT_TRUE(StepUntil(600, [&] { return ads.IsInterstitialAdReady() && ads.IsRewardedAdReady(); }));
    // Under the same zero interval, the previous test has its first default request refused. This
    // call takes that place, so the counted request below can be accepted.
    ads.ShowInterstitial();
    int interstitialCalls = 0;
    std::vector<bool> rewardedCalls;
    ASSERT_TRUE(ads.ShowInterstitial([&] { ++interstitialCalls; }));
    ASSERT_TRUE(ads.ShowRewarded([&](bool r) { rewardedCalls.push_back(r); }));
    // Steps a fixed time instead of stopping at the first callback, so a duplicate call would
    // raise the count to 2 or add a second entry to the vector.
    StepSeconds(5);
    EXPECT_EQ(interstitialCalls, 1);
    EXPECT_EQ(rewardedCalls, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    // Both requests were accepted, yet a display that fails is not counted as an interstitial
    // shown.
    EXPECT_EQ(QVManager::instance->dataManager()->GetInterstitialsNb(), 0);
}

}  // namespace
}  // namespace nexari::testing
