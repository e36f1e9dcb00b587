#pragma once

#include <cstddef>

#include <gtest/gtest.h>

#include "engine/vendor/ScriptedAdMediationClient.h"
#include "nexari/AdsManager.h"
#include "nexari/QVConfig.h"
#include "nexari/QVManager.h"
#include "tests/support/GameTestContext.h"

namespace game::testing {

// The Game scene on Home with the scripted ad client ready, no interstitial cool-down, and the
// run's first interstitial request (which the wrapper always skips) used up, so that every
// interstitial or rewarded request a screen makes shows an ad that the test then closes.
class AdReadyGameContext : public GameTestContext {
protected:
    static constexpr const char* kInter = "sim-android-interstitial";
    static constexpr const char* kRewarded = "sim-android-rewarded";

    AdReadyGameContext() { nexari::QVConfig::SetOverrides({{"InterstitialInterval", "0"}}); }

    void SetUp() override { Start(); }

    // Starts the game on Home and readies the ads (a test that stores data first calls it
    // from its own SetUp).
    void Start() {
        ASSERT_NE(StartGame(), nullptr);
        ASSERT_EQ(state(), Game::States::Home);
        ads().RaiseInitialized();
        ads().SetInterstitialReady(kInter, true);
        ads().SetRewardedReady(kRewarded, true);
        StepFrames(1);
        ASSERT_NE(hub()->adsManager(), nullptr);
        hub()->adsManager()->ShowInterstitial();
    }

    engine::ScriptedAdMediationClient& ads() { return vendors->ads(); }
    // How many times the ad client was asked for `call` ("ShowRewardedAd", "ShowInterstitial").
    size_t Requests(const char* call) { return ads().calls().Count(call); }

    // The ad on screen closes (after the reward, for a rewarded ad watched to the end).
    void CloseInterstitial() {
        auto info = engine::ScriptedAdMediationClient::MakeAdInfo(kInter, engine::kAdFormatInterstitial);
        ads().interstitial.onAdDisplayed.Invoke(kInter, info);
        ads().interstitial.onAdHidden.Invoke(kInter, info);
        StepFrames(1);
    }
    void CloseRewarded(bool watched) {
        auto info = engine::ScriptedAdMediationClient::MakeAdInfo(kRewarded, engine::kAdFormatRewarded);
        ads().rewarded.onAdDisplayed.Invoke(kRewarded, info);
        if (watched) ads().rewarded.onAdReceivedReward.Invoke(kRewarded, engine::AdReward{"coins", 1}, info);
        ads().rewarded.onAdHidden.Invoke(kRewarded, info);
        StepFrames(1);
    }
};

}  // namespace game::testing
