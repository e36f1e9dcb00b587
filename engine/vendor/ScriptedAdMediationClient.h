#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/vendor/AdMediationClient.h"
#include "engine/vendor/VendorCallLog.h"

namespace engine {

// An ad client for tests: it records every call (name and arguments as text), answers
// the ready tests and the configuration from what the test set, and raises nothing by
// itself; the test raises each event by hand, through the public events or the helpers.
class ScriptedAdMediationClient final : public AdMediationClient {
public:
    VendorCallLog& calls() { return _calls; }

    // What IsInterstitialReady / IsRewardedAdReady answer for `adUnit` (false until set).
    void SetInterstitialReady(const std::string& adUnit, bool ready);
    void SetRewardedReady(const std::string& adUnit, bool ready);
    // What GetConfiguration answers (and RaiseInitialized passes).
    void SetConfiguration(AdConfiguration configuration) { _configuration = std::move(configuration); }

    // Marks the client ready and raises onSdkInitialized with the set configuration.
    void RaiseInitialized();
    // Calls the pending consent-flow callback (if any) with `error`; false when none was pending.
    bool CompleteConsentFlow(const std::optional<AdErrorInfo>& error = std::nullopt);
    bool consentFlowPending() const { return static_cast<bool>(_consentCallback); }
    // An ad-info record as the real client would fill it, for raising events by hand.
    static AdInfo MakeAdInfo(const std::string& adUnit, const std::string& format, double revenueUsd = 0);

    void SetUserId(const std::string& userId) override;
    void SetVerboseLogging(bool enabled) override;
    void SetExtraParameter(const std::string& key, const std::string& value) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return _initialized; }
    AdConfiguration GetConfiguration() const override { return _configuration; }

    void SetHasUserConsent(bool hasConsent) override;
    void SetDoNotSell(bool doNotSell) override;
    void ShowConsentFlowForExistingUser(ConsentFlowCallback completed) override;
    void ShowMediationDebugger() override;

    void LoadInterstitial(const std::string& adUnit) override;
    bool IsInterstitialReady(const std::string& adUnit) const override;
    void ShowInterstitial(const std::string& adUnit, const std::string& placement = {},
                          const std::string& customData = {}) override;

    void LoadRewardedAd(const std::string& adUnit) override;
    bool IsRewardedAdReady(const std::string& adUnit) const override;
    void ShowRewardedAd(const std::string& adUnit, const std::string& placement = {},
                        const std::string& customData = {}) override;

    void CreateBanner(const std::string& adUnit, BannerPosition position) override;
    void SetBannerPlacement(const std::string& adUnit, const std::string& placement) override;
    void ShowBanner(const std::string& adUnit) override;
    void HideBanner(const std::string& adUnit) override;
    void SetBannerBackgroundColor(const std::string& adUnit, const Color& color) override;
    void DestroyBanner(const std::string& adUnit) override;

private:
    mutable VendorCallLog _calls;  // ready tests are calls too
    std::set<std::string> _interstitialReady, _rewardedReady;
    AdConfiguration _configuration;
    bool _initialized = false;
    ConsentFlowCallback _consentCallback;
};

}  // namespace engine
