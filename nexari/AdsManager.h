#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/vendor/AdMediationTypes.h"
#include "nexari/AnalyticsRecords.h"
#include "nexari/BaseManager.h"
#include "nexari/Dictionary.h"

namespace nexari {

class QVConfig;

// The framework's only door to full-screen advertising, the banner and the consent page.
// It sets the ad-mediation client up when the hub wakes, paces interstitials with a
// cool-down on unscaled time (and skips the first request of every run), shows rewarded
// ads on request, pauses the music and optionally the game around every ad, counts ads
// towards the stored milestones and the analytics record, and reports paid impressions,
// carrying amounts too small to report over to later ones (also across runs).
// Callback contract: every request's action is called exactly once, at once when no ad
// is shown, otherwise when the ad closes or fails to display. Main thread only; reached
// through the hub's adsManager.
class AdsManager : public BaseManager {
public:
    enum class BooleanOverride : int { NoOverride = 0, True = 1, False = 2 };

    // Paid impressions below this amount (US dollars) wait under their key for later ones.
    static constexpr double kRevenueReportThresholdUsd = 1e-4;
    static constexpr const char* kBannerPlacement = "MY_BANNER_PLACEMENT";

    // Full-screen overlay shown while a delayed interstitial waits; inactive at creation.
    engine::Ref<engine::Image> iInterstitial;
    // Strip drawn behind the banner; inactive until the banner is shown.
    engine::Ref<engine::Image> iBanner;
    // Debug replacement of the interstitial interval in seconds; used when 0 or more.
    float delayInterstitialOverride = -1;
    // Debug override of the settings' rewardedResetDelay.
    BooleanOverride rewardedResetDelayOverride = BooleanOverride::NoOverride;

    static void Describe(engine::TypeInfo<AdsManager>& type);

    // ---- interstitial and rewarded flows ----
    // Requests an interstitial; true when one was requested (action runs when it closes or
    // fails to display), false when `action` was called at once. delaySeconds < 0: no
    // overlay, shown at once; 0: overlay, shown at once; > 0: overlay, shown that many
    // scaled seconds later. force skips only the cool-down test.
    bool ShowInterstitial(std::function<void()> action = {}, float delaySeconds = -1, bool force = false);
    // Requests a rewarded ad; true when one was requested (action gets whether the reward
    // was earned when it closes, false when it fails to display), false when `action` was
    // called at once with false.
    bool ShowRewarded(std::function<void(bool)> action);
    // Ads on, interstitials set up, cool-down over (or ignoreDelay) and an ad loaded.
    bool IsInterstitialAdReady(bool ignoreDelay = false) const;
    // Rewarded ads set up and one loaded (the ads-on flag is not consulted).
    bool IsRewardedAdReady() const;
    // The stored ads-on flag.
    bool IsAdsShow() const;
    // A full-screen ad is on screen (from its displayed event to its close).
    bool IsInterstitialOrRewardedVisible() const { return _rewardedVisible || _interstitialVisible; }
    // Restarts the interstitial cool-down at the current interval.
    void ResetInterstitialDelay();
    // Seconds of interstitial cool-down left (may be slightly below 0 once over).
    float delayInterstitial() const { return _delayInterstitial; }

    // ---- banner, consent, tracking ----
    // Shows or hides the banner and its strip; with ads off both are hidden whatever `hide`.
    void HideBanner(bool hide);
    BooleanOverride bannerTransparencyOverride() const { return _bannerTransparencyOverride; }
    // Stores the override and recolours the strip at once.
    void SetBannerTransparencyOverride(BooleanOverride value);
    // The consent entry point: the consent flow inside the GDPR geography, else (or when
    // the flow fails) the privacy page of the settings' DATA_PRIVACY_URL.
    void DisplayGDPR();
    // Always empty on this platform.
    std::string GetAppTrackingStatus() const { return {}; }

    void Awake() override;
    void Update() override;

private:
    void InitMax();
    void OnSdkInitializedEvent(const engine::AdConfiguration& configuration);
    void InitAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void CreateMaxBanner();
    void SetBannerTransparency();

    std::string GetInterstitialKey() const;
    std::string GetRewardedKey() const;
    std::string GetBannerKey() const;
    float GetInterstitialDelay() const;
    bool ShouldUseFirstInterDelay() const;

    // Also called by name (delayed reloads and the delayed show).
    void LoadInterstitial();
    void LoadRewardedAd();
    void _ShowInterstitial();

    void OnInterstitialDisplayFailed();
    void OnInterstitialDisplayed();
    void OnInterstitialHidden();
    void OnRewardedDisplayFailed();
    void OnRewardedDisplayed();
    void OnRewardedHidden();
    // Ends the pending interstitial request: music resumed, overlay hidden, action called.
    void EndInterstitialRequest();
    void EndRewardedRequest(bool rewarded);

    analytics::AdData OnAdRevenuePaidEvent(const engine::AdInfo& adInfo) const;
    void OnAdRevenuePaidEventFirebase(const engine::AdInfo& adInfo);

    void TimeScaleOff();
    void TimeScaleOn();
    void PauseMusic();
    void UnPauseMusic();
    void SetOverlayActive(bool active);
    void SetStripActive(bool active);
    static void DebugLogError(const std::string& message);
    static void OpenPrivacyPage(const std::string& url);

    const QVConfig* config() const;

    bool _rewardedVisible = false;
    bool _interstitialVisible = false;
    std::function<void(bool)> _aRewarded;
    std::function<void()> _aInterstitial;
    bool _finishRewarded = false;
    float _delayInterstitial = 0;
    BooleanOverride _bannerTransparencyOverride = BooleanOverride::NoOverride;
    bool _isEnableRewarded = false;
    bool _isEnableInterstitial = false;
    bool _isEnableBanner = false;
    bool _canDisplayInterstitial = false;
    bool _sdkInitialized = false;
    bool _adsInitialized = false;
    // From an accepted request until its close or display failure (one request per format).
    bool _interstitialPending = false;
    bool _rewardedPending = false;
    // The wrapper froze the game and holds the scale to restore in _onDisplayTimeScale.
    bool _gamePausedByAd = false;
    float _onDisplayTimeScale = 0;
    engine::AdConfiguration _sdkConfiguration;
    Dictionary<std::string, double> _tooSmallRevenuesMV;
};

}  // namespace nexari
