#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTestDriver.h"
#include "engine/vendor/ScriptedAdMediationClient.h"
#include "game/player/Player.h"
#include "nexari/AdsManager.h"
#include "tests/support/GameTestContext.h"

namespace game::testing {

// The Game scene on Home with the scripted ads ready (no interstitial cool-down, the run's
// first interstitial, which the wrapper always skips, used up), so that each rewarded or
// interstitial request shows an ad that the test closes.
class ProgressionFixture : public GameTestContext {
protected:
    static constexpr const char* kInter = "sim-android-interstitial";
    static constexpr const char* kRewarded = "sim-android-rewarded";

    ProgressionFixture() { nexari::QVConfig::SetOverrides({{"InterstitialInterval", "0"}}); }

    void SetUp() override { Start(); }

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
    size_t RewardedRequests() { return ads().calls().Count("ShowRewardedAd"); }

    void CloseInterstitial() {
        auto info = engine::ScriptedAdMediationClient::MakeAdInfo(kInter, engine::kAdFormatInterstitial);
        ads().interstitial.onAdDisplayed.Invoke(kInter, info);
        ads().interstitial.onAdHidden.Invoke(kInter, info);
        StepFrames(1);
    }
    // The rewarded ad on screen closes, after its reward when `watched`.
    void CloseRewarded(bool watched) {
        auto info = engine::ScriptedAdMediationClient::MakeAdInfo(kRewarded, engine::kAdFormatRewarded);
        ads().rewarded.onAdDisplayed.Invoke(kRewarded, info);
        if (watched) ads().rewarded.onAdReceivedReward.Invoke(kRewarded, engine::AdReward{"coins", 1}, info);
        ads().rewarded.onAdHidden.Invoke(kRewarded, info);
        StepFrames(1);
    }

    Player* player() const { return engine::FindObjectOfType<Player>(); }
    static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
    static bool Shown(const engine::Component* part) {
        return part && part->gameObject().activeInHierarchy();
    }
    template <class T>
    static bool Shown(const engine::Ref<T>& ref) {
        return Shown(ref.get());
    }
};

}  // namespace game::testing
