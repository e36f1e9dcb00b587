/*
 * An ad client driven by hand: interface calls are recorded in _calls and do no ad work, while the
 * caller scripts the outcomes. Readiness comes from the two sets filled by SetInterstitialReady
 * and SetRewardedReady, initialization from RaiseInitialized, and the consent result from
 * CompleteConsentFlow. Loading or showing an ad therefore raises no event and leaves readiness as
 * it was.
 */
#include "engine/vendor/ScriptedAdMediationClient.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
const char* BoolText(bool value) {
    return value ? "true" : "false";
}
}  // namespace

void ScriptedAdMediationClient::SetInterstitialReady(const std::string& adUnit, bool ready) {
    // Readiness is membership in a set, so repeating either setting has no further effect.
    // Interstitial and rewarded units are held apart: the same id can be ready in one format and
    // not in the other.
    if (ready)
        _interstitialReady.insert(adUnit);
    else
        _interstitialReady.erase(adUnit);
}

void ScriptedAdMediationClient::SetRewardedReady(const std::string& adUnit, bool ready) {
    if (ready)
        _rewardedReady.insert(adUnit);
    else
        _rewardedReady.erase(adUnit);
}

void ScriptedAdMediationClient::RaiseInitialized() {
    // Both flags are set before the event, so handlers already find the client initialized. Each
    // call raises the event again.
    _initialized = true;
    _configuration.isSuccessfullyInitialized = true;
    onSdkInitialized.Invoke(_configuration);
}

bool ScriptedAdMediationClient::CompleteConsentFlow(const std::optional<AdErrorInfo>& error) {
    if (!_consentCallback) return false;
    // The callback is taken out of the member before it runs, so it can request another consent
    // flow without that new callback being cleared afterwards. The explicit null is needed because
    // a moved-from std::function has an unspecified state; it makes a second completion return
    // false.
    auto callback = std::move(_consentCallback);
    _consentCallback = nullptr;
    callback(error);
    return true;
}

// Builds a sample ad for use as an event argument. The format goes into the network placement, so
// "INTER" gives "scripted-INTER"; fields not set here, such as placement and latency, keep their
// defaults.
AdInfo ScriptedAdMediationClient::MakeAdInfo(const std::string& adUnit, const std::string& format,
                                             double revenueUsd) {
    AdInfo info;
    info.adUnitIdentifier = adUnit;
    info.adFormat = format;
    info.networkName = "Scripted";
    info.networkPlacement = "scripted-" + format;
    info.creativeIdentifier = "scripted-creative";
    info.revenue = revenueUsd;
    info.revenuePrecision = "exact";
    return info;
}

void ScriptedAdMediationClient::SetUserId(const std::string& userId) {
    _calls.Add("SetUserId", {userId});
}
void ScriptedAdMediationClient::SetVerboseLogging(bool enabled) {
    _calls.Add("SetVerboseLogging", {BoolText(enabled)});
}
void ScriptedAdMediationClient::SetExtraParameter(const std::string& key, const std::string& value) {
    _calls.Add("SetExtraParameter", {key, value});
}
void ScriptedAdMediationClient::InitializeSdk() {
    // Only records the request; the client becomes ready when RaiseInitialized is called.
    _calls.Add("InitializeSdk");
}

void ScriptedAdMediationClient::SetHasUserConsent(bool hasConsent) {
    _calls.Add("SetHasUserConsent", {BoolText(hasConsent)});
}
void ScriptedAdMediationClient::SetDoNotSell(bool doNotSell) {
    _calls.Add("SetDoNotSell", {BoolText(doNotSell)});
}
void ScriptedAdMediationClient::ShowConsentFlowForExistingUser(ConsentFlowCallback completed) {
    _calls.Add("ShowConsentFlowForExistingUser");
    // Held until CompleteConsentFlow passes it a result.
    _consentCallback = std::move(completed);
}
void ScriptedAdMediationClient::ShowMediationDebugger() {
    _calls.Add("ShowMediationDebugger");
}

void ScriptedAdMediationClient::LoadInterstitial(const std::string& adUnit) {
    _calls.Add("LoadInterstitial", {adUnit});
}
bool ScriptedAdMediationClient::IsInterstitialReady(const std::string& adUnit) const {
    // Queries are recorded as well, so polling for readiness adds an entry per call and shows up
    // between the other calls.
    _calls.Add("IsInterstitialReady", {adUnit});
    return _interstitialReady.count(adUnit) != 0;
}
void ScriptedAdMediationClient::ShowInterstitial(const std::string& adUnit, const std::string& placement,
                                                 const std::string& customData) {
    // Empty placement and custom data are still recorded, so the entry has three arguments
    // whatever the caller left out.
    _calls.Add("ShowInterstitial", {adUnit, placement, customData});
}

void ScriptedAdMediationClient::LoadRewardedAd(const std::string& adUnit) {
    _calls.Add("LoadRewardedAd", {adUnit});
}
bool ScriptedAdMediationClient::IsRewardedAdReady(const std::string& adUnit) const {
    _calls.Add("IsRewardedAdReady", {adUnit});
    return _rewardedReady.count(adUnit) != 0;
}
void ScriptedAdMediationClient::ShowRewardedAd(const std::string& adUnit, const std::string& placement,
                                               const std::string& customData) {
    _calls.Add("ShowRewardedAd", {adUnit, placement, customData});
}

void ScriptedAdMediationClient::CreateBanner(const std::string& adUnit, BannerPosition position) {
    // The position is recorded by name, for example "BottomCenter", so records do not depend on
    // enum values.
    _calls.Add("CreateBanner", {adUnit, BannerPositionName(position)});
}
void ScriptedAdMediationClient::SetBannerPlacement(const std::string& adUnit, const std::string& placement) {
    _calls.Add("SetBannerPlacement", {adUnit, placement});
}
void ScriptedAdMediationClient::ShowBanner(const std::string& adUnit) {
    _calls.Add("ShowBanner", {adUnit});
}
void ScriptedAdMediationClient::HideBanner(const std::string& adUnit) {
    _calls.Add("HideBanner", {adUnit});
}
void ScriptedAdMediationClient::SetBannerBackgroundColor(const std::string& adUnit, const Color& color) {
    // The four channels are joined into one argument in r,g,b,a order, so the entry has two
    // arguments rather than five.
    _calls.Add("SetBannerBackgroundColor", {adUnit, Str(color.r, ",", color.g, ",", color.b, ",", color.a)});
}
void ScriptedAdMediationClient::DestroyBanner(const std::string& adUnit) {
    _calls.Add("DestroyBanner", {adUnit});
}

}  // namespace engine
