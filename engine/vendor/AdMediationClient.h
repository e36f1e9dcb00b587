#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/vendor/AdMediationTypes.h"

namespace engine {

// Events of one full-screen format (interstitial or rewarded). Every event carries the
// ad unit it concerns. Per shown ad: displayed (or display failed), revenue paid,
// optionally clicked, hidden; displayed always comes before hidden.
struct FullscreenAdEvents {
    Event<const std::string&, const AdInfo&> onAdLoaded;
    Event<const std::string&, const AdErrorInfo&> onAdLoadFailed;
    Event<const std::string&, const AdInfo&> onAdDisplayed;
    Event<const std::string&, const AdErrorInfo&, const AdInfo&> onAdDisplayFailed;
    Event<const std::string&, const AdInfo&> onAdClicked;
    Event<const std::string&, const AdInfo&> onAdHidden;
    Event<const std::string&, const AdInfo&> onAdRevenuePaid;
};

// The rewarded format adds the reward, raised before hidden when the ad was watched to the end.
struct RewardedAdEvents : FullscreenAdEvents {
    Event<const std::string&, const AdReward&, const AdInfo&> onAdReceivedReward;
};

// Banner events: every loaded (first load and each refresh) comes with revenue paid.
struct BannerAdEvents {
    Event<const std::string&, const AdInfo&> onAdLoaded;
    Event<const std::string&, const AdErrorInfo&> onAdLoadFailed;
    Event<const std::string&, const AdInfo&> onAdClicked;
    Event<const std::string&, const AdInfo&> onAdRevenuePaid;
};

class AdOverlaySource;

// The ad-mediation client: set-up, interstitial, rewarded and banner ads, consent.
// Calls are main-thread only and never raise an event inside the call: readiness,
// loads, displays and callbacks arrive on later frames, in the delayed-call step.
class AdMediationClient {
public:
    virtual ~AdMediationClient() = default;

    // The full-screen ad this client draws on the device's own screen, for the renderer
    // and the platform; null for a client that draws nothing there.
    virtual AdOverlaySource* screenOverlay() { return nullptr; }

    // Raised once the client is ready after InitializeSdk, with its configuration.
    Event<const AdConfiguration&> onSdkInitialized;
    FullscreenAdEvents interstitial;
    RewardedAdEvents rewarded;
    BannerAdEvents banner;

    // ---- set-up (before InitializeSdk) ----
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
    // Starts the client; onSdkInitialized follows on a later frame.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    // The configuration as it is now (country code, consent geography); defaults before ready.
    virtual AdConfiguration GetConfiguration() const = 0;

    // ---- privacy ----
    virtual void SetHasUserConsent(bool hasConsent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    // Shows the consent flow to a user who already went through it once; `completed`
    // is called once, on a later frame, with the error or with none.
    using ConsentFlowCallback = std::function<void(const std::optional<AdErrorInfo>& error)>;
    virtual void ShowConsentFlowForExistingUser(ConsentFlowCallback completed) = 0;
    // Opens the client's mediation debugger page.
    virtual void ShowMediationDebugger() = 0;

    // ---- interstitial ----
    // Starts loading an ad for `adUnit`; loaded or load failed follows.
    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    // True when a loaded ad of `adUnit` can be shown now.
    virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
    // Shows the loaded ad; displayed (then hidden) or display failed follows.
    virtual void ShowInterstitial(const std::string& adUnit, const std::string& placement = {},
                                  const std::string& customData = {}) = 0;

    // ---- rewarded ----
    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnit, const std::string& placement = {},
                                const std::string& customData = {}) = 0;

    // ---- banner ----
    // Creates the banner of `adUnit` (hidden) and starts loading it.
    virtual void CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
    virtual void SetBannerPlacement(const std::string& adUnit, const std::string& placement) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnit, const Color& color) = 0;
    virtual void DestroyBanner(const std::string& adUnit) = 0;
};

}  // namespace engine
