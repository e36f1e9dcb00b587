#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/vendor/AdMediationClient.h"
#include "engine/vendor/AdOverlaySource.h"
#include "engine/vendor/VendorScheduler.h"

namespace engine {

// How the simulated ad client behaves. The framework maps settings-asset fields and
// --set overrides onto it; changes take effect from the next load, display or flow.
struct SimulatedAdSettings {
    double initDelaySeconds = 0.2;  // unscaled seconds from InitializeSdk to ready
    double loadDelaySeconds = 0.5;  // unscaled seconds from a load to loaded / load failed
    double adDurationSeconds = 3;   // unscaled seconds a full-screen ad stays on screen
    double revenuePerDisplayUsd = 0.002;
    double bannerRevenueUsd = 0.0002;  // paid for each banner load while the banner is shown
    double bannerRefreshSeconds = 0;   // > 0: the banner reloads at this interval
    bool failLoads = false;            // every load (all formats) reports no fill
    bool failDisplays = false;         // every show reports display failed (and uses up the ad)
    bool consentFlowFails = false;     // the consent flow reports an error
    std::string countryCode = "US";
    ConsentGeography consentGeography = ConsentGeography::Other;
    AdReward reward{"reward", 1};
};

// A banner as the simulated client holds it (for drawing and for tests).
struct SimulatedBanner {
    BannerPosition position = BannerPosition::BottomCenter;
    std::string placement;
    Color backgroundColor = Color::Clear();
    bool shown = false;
    bool loaded = false;
};

// The ad client the app runs with: ads load after a short delay, a full-screen ad shows
// an overlay for a few seconds of unscaled time (so a game frozen at time scale 0 does
// not freeze it), pays a fixed revenue per display and grants the reward to rewarded
// ads watched to the end. Headless, the overlay closes itself after its duration; in a
// window its close button calls RequestCloseAd.
class SimulatedAdMediationClient final : public AdMediationClient, public AdOverlaySource {
public:
    static constexpr const char* kNetworkName = "Simulated";

    explicit SimulatedAdMediationClient(SimulatedAdSettings settings = {});

    SimulatedAdSettings& settings() { return _settings; }

    AdOverlaySource* screenOverlay() override { return this; }
    AdOverlayState overlay() const override;
    bool isShowingAd() const { return overlay().isShowingAd; }
    void RequestCloseAd() override;
    void ClickAd() override;
    // A tap on a shown banner: clicked follows on a later frame.
    void ClickBanner(const std::string& adUnit);

    // The banner of `adUnit`; null when none was created.
    const SimulatedBanner* FindBanner(const std::string& adUnit) const;
    const std::string& userId() const { return _userId; }
    bool verboseLogging() const { return _verbose; }
    // An extra parameter's value; empty when never set.
    std::string ExtraParameter(const std::string& key) const;
    std::optional<bool> hasUserConsent() const { return _hasUserConsent; }
    std::optional<bool> doNotSell() const { return _doNotSell; }
    int mediationDebuggerOpenCount() const { return _debuggerOpenCount; }

    void SetUserId(const std::string& userId) override { _userId = userId; }
    void SetVerboseLogging(bool enabled) override { _verbose = enabled; }
    void SetExtraParameter(const std::string& key, const std::string& value) override { _extra[key] = value; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return _initialized; }
    AdConfiguration GetConfiguration() const override;

    void SetHasUserConsent(bool hasConsent) override { _hasUserConsent = hasConsent; }
    void SetDoNotSell(bool doNotSell) override { _doNotSell = doNotSell; }
    void ShowConsentFlowForExistingUser(ConsentFlowCallback completed) override;
    void ShowMediationDebugger() override;

    void LoadInterstitial(const std::string& adUnit) override { Load(kAdFormatInterstitial, adUnit); }
    bool IsInterstitialReady(const std::string& adUnit) const override {
        return IsReady(kAdFormatInterstitial, adUnit);
    }
    void ShowInterstitial(const std::string& adUnit, const std::string& placement = {},
                          const std::string& customData = {}) override;

    void LoadRewardedAd(const std::string& adUnit) override { Load(kAdFormatRewarded, adUnit); }
    bool IsRewardedAdReady(const std::string& adUnit) const override {
        return IsReady(kAdFormatRewarded, adUnit);
    }
    void ShowRewardedAd(const std::string& adUnit, const std::string& placement = {},
                        const std::string& customData = {}) override;

    void CreateBanner(const std::string& adUnit, BannerPosition position) override;
    void SetBannerPlacement(const std::string& adUnit, const std::string& placement) override;
    void ShowBanner(const std::string& adUnit) override;
    void HideBanner(const std::string& adUnit) override;
    void SetBannerBackgroundColor(const std::string& adUnit, const Color& color) override;
    void DestroyBanner(const std::string& adUnit) override;

private:
    struct Showing {
        std::string format;
        std::string adUnit;
        AdInfo info;
        bool onScreen = false;
        bool closing = false;
        double endTime = 0;
        VendorScheduler::TaskId endTask = 0;
    };
    struct Banner {
        SimulatedBanner state;
        uint64_t generation = 0;
    };

    // Runs `work` on a later frame after `delaySeconds` of unscaled time; 0 when no engine runs.
    VendorScheduler::TaskId Later(double delaySeconds, std::function<void()> work);
    void Load(const char* format, const std::string& adUnit);
    bool IsReady(const char* format, const std::string& adUnit) const;
    void Show(const char* format, const std::string& adUnit, const std::string& placement);
    void Display();
    void EndShow(bool watchedToEnd);
    void LoadBanner(const std::string& adUnit, uint64_t generation);
    Banner* BannerFor(const std::string& adUnit, const char* call);
    FullscreenAdEvents& EventsFor(const std::string& format);
    AdInfo NewAdInfo(const std::string& format, const std::string& adUnit);
    void Trace(const std::string& message) const;

    SimulatedAdSettings _settings;
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);  // scheduled work dies with the client
    bool _initialized = false;
    bool _verbose = false;
    std::string _userId;
    std::map<std::string, std::string> _extra;
    std::optional<bool> _hasUserConsent, _doNotSell;
    int _debuggerOpenCount = 0;
    std::map<std::string, AdInfo> _loaded;  // by format + "/" + ad unit
    std::optional<Showing> _showing;
    std::map<std::string, Banner> _banners;
    uint64_t _nextGeneration = 1;
    uint64_t _nextCreative = 1;
};

}  // namespace engine
