/*
 * Acts as an ad network inside the engine: calls update state or schedule work, and outcomes
 * arrive as events on a later frame through Later. A full-screen ad moves from Load into _loaded,
 * then through Show into _showing; Display puts it on screen and EndShow takes it off. _showing
 * holds one ad at a time across both full-screen formats. Banners live apart in _banners and
 * reload through their own chain of tasks. Loads fail until the delayed work of InitializeSdk has
 * run.
 */
#include "engine/vendor/SimulatedAdMediationClient.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
constexpr const char* kCategory = "vendor";

// Both full-screen formats share one map, so the format is part of the key and one ad unit can
// hold an ad of each.
std::string Key(const std::string& format, const std::string& adUnit) {
    return format + "/" + adUnit;
}
}  // namespace

SimulatedAdMediationClient::SimulatedAdMediationClient(SimulatedAdSettings settings)
    : _settings(std::move(settings)) {}

// The delayed answers all pass through here. The work captures `this`, so _lifetime goes along to
// tie each task to the client. Without a scheduler the work is dropped and the caller's event or
// callback does not come.
VendorScheduler::TaskId SimulatedAdMediationClient::Later(double delaySeconds, std::function<void()> work) {
    VendorScheduler* scheduler = VendorScheduler::ForCurrentWorld();
    if (!scheduler) {
        Log::Warning("ads (simulated): no engine is running; the client's answer is dropped", kCategory);
        return 0;
    }
    return scheduler->After(delaySeconds, _lifetime, std::move(work));
}

void SimulatedAdMediationClient::Trace(const std::string& message) const {
    if (_verbose) Log::Info("ads (simulated): " + message, kCategory);
}

// Before initialisation this answers a default configuration. Afterwards it reads the settings on
// each call, so later changes to them show up.
AdConfiguration SimulatedAdMediationClient::GetConfiguration() const {
    AdConfiguration c;
    if (!_initialized) return c;
    c.isSuccessfullyInitialized = true;
    c.countryCode = _settings.countryCode;
    c.consentFlowUserGeography = _settings.consentGeography;
    c.isTestModeEnabled = true;
    return c;
}

void SimulatedAdMediationClient::InitializeSdk() {
    Later(_settings.initDelaySeconds, [this] {
        // Set before the event, so handlers already see the client as initialised.
        _initialized = true;
        Trace("initialised");
        onSdkInitialized.Invoke(GetConfiguration());
    });
}

void SimulatedAdMediationClient::ShowConsentFlowForExistingUser(ConsentFlowCallback completed) {
    Later(0, [this, completed = std::move(completed)] {
        std::optional<AdErrorInfo> error;
        // Only the GDPR geography can complete the flow. The default, Other, ends in this error
        // even with consentFlowFails off. Both settings are read when the task runs, not when the
        // flow is requested.
        if (_settings.consentFlowFails || _settings.consentGeography != ConsentGeography::Gdpr)
            error = AdErrorInfo{kAdErrorConsentFlowUnavailable, "consent flow unavailable", 0, {}};
        Trace(error ? "consent flow failed" : "consent flow completed");
        if (completed) completed(error);
    });
}

void SimulatedAdMediationClient::ShowMediationDebugger() {
    ++_debuggerOpenCount;
    Log::Info("ads (simulated): mediation debugger opened", kCategory);
}

// Any format other than rewarded gets the interstitial events. Banner code raises its events on
// `banner` directly.
FullscreenAdEvents& SimulatedAdMediationClient::EventsFor(const std::string& format) {
    if (format == kAdFormatRewarded) return rewarded;
    return interstitial;
}

AdInfo SimulatedAdMediationClient::NewAdInfo(const std::string& format, const std::string& adUnit) {
    AdInfo info;
    info.adUnitIdentifier = adUnit;
    info.adFormat = format;
    info.networkName = kNetworkName;
    info.networkPlacement = "simulated-" + format;
    info.creativeIdentifier = Str("sim-creative-", _nextCreative++);
    info.latencyMillis = _settings.loadDelaySeconds * 1000.0;
    return info;
}

void SimulatedAdMediationClient::Load(const char* format, const std::string& adUnit) {
    const std::string fmt = format;
    Later(_settings.loadDelaySeconds, [this, fmt, adUnit] {
        FullscreenAdEvents& events = EventsFor(fmt);
        // Tested when the delay ends, not at the request. With the default delays, a load
        // requested 0.1 s after InitializeSdk falls due at 0.6 s, when the client has been ready
        // since 0.2 s, so it can succeed.
        if (!_initialized || _settings.failLoads) {
            AdErrorInfo error = _initialized
                                    ? AdErrorInfo{kAdErrorNoFill, "No Fill", kAdErrorNoFill, "no fill"}
                                    : AdErrorInfo{kAdErrorNotInitialized, "client not initialised", 0, {}};
            Trace(Str(fmt, " load failed for ", adUnit, ": ", error.message));
            events.onAdLoadFailed.Invoke(adUnit, error);
            return;
        }
        AdInfo info = NewAdInfo(fmt, adUnit);
        // Stored before the event, so a handler can show the ad at once. Another load of the same
        // format and unit replaces the stored ad.
        _loaded[Key(fmt, adUnit)] = info;
        Trace(Str(fmt, " loaded for ", adUnit));
        events.onAdLoaded.Invoke(adUnit, info);
    });
}

// While one full-screen ad is pending or on screen nothing is ready, although other loaded ads
// stay in the map.
bool SimulatedAdMediationClient::IsReady(const char* format, const std::string& adUnit) const {
    return !_showing && _loaded.count(Key(format, adUnit)) != 0;
}

void SimulatedAdMediationClient::ShowInterstitial(const std::string& adUnit, const std::string& placement,
                                                  const std::string& /*customData*/) {
    Show(kAdFormatInterstitial, adUnit, placement);
}

void SimulatedAdMediationClient::ShowRewardedAd(const std::string& adUnit, const std::string& placement,
                                                const std::string& /*customData*/) {
    Show(kAdFormatRewarded, adUnit, placement);
}

void SimulatedAdMediationClient::Show(const char* format, const std::string& adUnit,
                                      const std::string& placement) {
    const std::string fmt = format;
    auto loaded = _loaded.find(Key(fmt, adUnit));
    // A show refused because another ad holds _showing leaves the loaded ad in the map, so it can
    // still be shown later.
    if (_showing || loaded == _loaded.end()) {
        AdInfo info = loaded != _loaded.end() ? loaded->second : NewAdInfo(fmt, adUnit);
        info.placement = placement;
        const char* why = _showing ? "another ad is on screen" : "no ad loaded";
        Later(0, [this, fmt, adUnit, info, why] {
            Trace(Str(fmt, " display failed for ", adUnit, ": ", why));
            EventsFor(fmt).onAdDisplayFailed.Invoke(adUnit, AdErrorInfo{kAdErrorNotReady, why, 0, {}}, info);
        });
        return;
    }
    // Copied because the erase below destroys the stored record.
    AdInfo info = loaded->second;
    info.placement = placement;
    _loaded.erase(loaded);  // a shown (or failed) ad is used up
    if (_settings.failDisplays) {
        Later(0, [this, fmt, adUnit, info] {
            Trace(Str(fmt, " display failed for ", adUnit));
            EventsFor(fmt).onAdDisplayFailed.Invoke(
                adUnit, AdErrorInfo{kAdErrorDisplayFailed, "display failed", 0, {}}, info);
        });
        return;
    }
    // Claimed now, although Display runs on a later frame, so a second Show in the same frame is
    // refused.
    _showing = Showing{fmt, adUnit, info};
    Later(0, [this] { Display(); });
}

void SimulatedAdMediationClient::Display() {
    if (!_showing || _showing->onScreen) return;
    Showing& s = *_showing;
    s.onScreen = true;
    // The overlay countdown and RequestCloseAd both work from this time. An ad displayed at 10 s
    // with the default 3 s duration ends at 13 s.
    s.endTime = Time::unscaledTimeAsDouble() + _settings.adDurationSeconds;
    s.endTask = Later(_settings.adDurationSeconds, [this] { EndShow(true); });
    s.info.revenue = _settings.revenuePerDisplayUsd;
    s.info.revenuePrecision = "exact";
    // The events get local copies, so their arguments do not depend on _showing staying unchanged.
    const std::string format = s.format, adUnit = s.adUnit;
    const AdInfo info = s.info;
    Trace(Str(format, " displayed for ", adUnit));
    FullscreenAdEvents& events = EventsFor(format);
    events.onAdDisplayed.Invoke(adUnit, info);
    events.onAdRevenuePaid.Invoke(adUnit, info);
}

void SimulatedAdMediationClient::EndShow(bool watchedToEnd) {
    // Ends nothing unless an ad is on screen, so a late or repeated end has no effect.
    if (!_showing || !_showing->onScreen) return;
    const Showing s = *_showing;
    _showing.reset();  // hidden handlers may show the next ad
    FullscreenAdEvents& events = EventsFor(s.format);
    // The reward comes before hidden, and only for a rewarded ad watched to the end.
    if (watchedToEnd && s.format == kAdFormatRewarded) {
        Trace(Str("reward granted for ", s.adUnit));
        rewarded.onAdReceivedReward.Invoke(s.adUnit, _settings.reward, s.info);
    }
    Trace(Str(s.format, " hidden for ", s.adUnit));
    events.onAdHidden.Invoke(s.adUnit, s.info);
}

AdOverlayState SimulatedAdMediationClient::overlay() const {
    AdOverlayState o;
    // a shown banner with nothing loaded yet (or no fill) is empty, as on a device
    for (const auto& [adUnit, b] : _banners) {
        if (!b.state.shown || !b.state.loaded) continue;
        // The first shown and loaded banner in ad-unit order sets the position; others are not
        // reported.
        o.isShowingBanner = true;
        o.bannerPosition = b.state.position;
        break;
    }
    // An ad accepted by Show but not yet displayed does not count as showing.
    if (!_showing || !_showing->onScreen) return o;
    o.isShowingAd = true;
    o.format = _showing->format;
    o.adUnit = _showing->adUnit;
    // Clamped because the end task may run on a frame after endTime has passed.
    o.secondsLeft =
        TimeState::Current() ? std::max(0.0, _showing->endTime - Time::unscaledTimeAsDouble()) : 0.0;
    return o;
}

void SimulatedAdMediationClient::RequestCloseAd() {
    if (!_showing || !_showing->onScreen || _showing->closing) return;
    // With an end time of 13 s, a close at 11 s counts as unfinished and one at 13 s as watched.
    // The epsilon lets a close just short of the end count too.
    const bool watchedToEnd =
        Time::unscaledTimeAsDouble() + VendorScheduler::kDueEpsilonSeconds >= _showing->endTime;
    // Without the cancel, the old timer could end this ad first as watched and grant a reward, or
    // cut short the next ad if that is on screen when it fires.
    if (VendorScheduler* scheduler = VendorScheduler::ForCurrentWorld()) scheduler->Cancel(_showing->endTask);
    // Makes repeated close requests do nothing. The overlay keeps reporting the ad until EndShow
    // runs.
    _showing->closing = true;
    Later(0, [this, watchedToEnd] { EndShow(watchedToEnd); });
}

void SimulatedAdMediationClient::ClickAd() {
    if (!_showing || !_showing->onScreen) return;
    const std::string format = _showing->format, adUnit = _showing->adUnit;
    // Copied now, so the click still arrives with the right ad if the show ends before the task
    // runs.
    const AdInfo info = _showing->info;
    Later(0, [this, format, adUnit, info] {
        Trace(Str(format, " clicked for ", adUnit));
        EventsFor(format).onAdClicked.Invoke(adUnit, info);
    });
}

// ---- banner ----

SimulatedAdMediationClient::Banner* SimulatedAdMediationClient::BannerFor(const std::string& adUnit,
                                                                          const char* call) {
    // Looks up without inserting, so a call for an unknown ad unit warns and does not create a
    // banner.
    auto it = _banners.find(adUnit);
    if (it == _banners.end()) {
        Log::Warning(Str("ads (simulated): ", call, " for a banner that was not created (", adUnit, ")"),
                     kCategory);
        return nullptr;
    }
    return &it->second;
}

const SimulatedBanner* SimulatedAdMediationClient::FindBanner(const std::string& adUnit) const {
    auto it = _banners.find(adUnit);
    return it == _banners.end() ? nullptr : &it->second.state;
}

std::string SimulatedAdMediationClient::ExtraParameter(const std::string& key) const {
    auto it = _extra.find(key);
    return it == _extra.end() ? std::string() : it->second;
}

void SimulatedAdMediationClient::CreateBanner(const std::string& adUnit, BannerPosition position) {
    Banner& b = _banners[adUnit];
    // Recreating a banner resets its placement, colour and flags, so it is hidden until ShowBanner
    // is called again.
    b = Banner{};
    b.state.position = position;
    // Marks tasks of the earlier banner as stale. If generation 1 is recreated as 2, the load
    // still waiting for 1 finds a mismatch and stops, and its refresh chain ends with it.
    b.generation = _nextGeneration++;
    const uint64_t generation = b.generation;
    Later(_settings.loadDelaySeconds, [this, adUnit, generation] { LoadBanner(adUnit, generation); });
}

void SimulatedAdMediationClient::LoadBanner(const std::string& adUnit, uint64_t generation) {
    auto it = _banners.find(adUnit);
    if (it == _banners.end() || it->second.generation != generation) return;  // destroyed or recreated
    // Scheduled before the outcome is known, so a failed load is tried again at the next interval.
    // With an interval of 0 the chain stops after this load.
    if (_settings.bannerRefreshSeconds > 0)
        Later(_settings.bannerRefreshSeconds, [this, adUnit, generation] { LoadBanner(adUnit, generation); });
    // A failed refresh leaves `loaded` alone, so a banner filled earlier stays visible.
    if (!_initialized || _settings.failLoads) {
        Trace(Str("banner load failed for ", adUnit));
        banner.onAdLoadFailed.Invoke(adUnit,
                                     AdErrorInfo{kAdErrorNoFill, "No Fill", kAdErrorNoFill, "no fill"});
        return;
    }
    it->second.state.loaded = true;
    AdInfo info = NewAdInfo(kAdFormatBanner, adUnit);
    info.placement = it->second.state.placement;
    // Read before the event, because a handler may destroy the banner and invalidate `it`. A
    // ShowBanner made inside that handler therefore brings no revenue for this load.
    const bool shown = it->second.state.shown;
    Trace(Str("banner loaded for ", adUnit));
    banner.onAdLoaded.Invoke(adUnit, info);
    if (shown) {
        info.revenue = _settings.bannerRevenueUsd;
        info.revenuePrecision = "exact";
        banner.onAdRevenuePaid.Invoke(adUnit, info);
    }
}

void SimulatedAdMediationClient::SetBannerPlacement(const std::string& adUnit, const std::string& placement) {
    if (Banner* b = BannerFor(adUnit, "SetBannerPlacement")) b->state.placement = placement;
}

void SimulatedAdMediationClient::ShowBanner(const std::string& adUnit) {
    // May come before the banner has loaded; the overlay reports the banner once both flags are
    // set.
    if (Banner* b = BannerFor(adUnit, "ShowBanner")) b->state.shown = true;
}

void SimulatedAdMediationClient::HideBanner(const std::string& adUnit) {
    if (Banner* b = BannerFor(adUnit, "HideBanner")) b->state.shown = false;
}

void SimulatedAdMediationClient::SetBannerBackgroundColor(const std::string& adUnit, const Color& color) {
    if (Banner* b = BannerFor(adUnit, "SetBannerBackgroundColor")) b->state.backgroundColor = color;
}

void SimulatedAdMediationClient::DestroyBanner(const std::string& adUnit) {
    // Scheduled loads then find no entry and stop. An unknown ad unit is ignored without a
    // warning.
    _banners.erase(adUnit);
}

void SimulatedAdMediationClient::ClickBanner(const std::string& adUnit) {
    auto it = _banners.find(adUnit);
    // A hidden or still empty banner cannot be clicked.
    if (it == _banners.end() || !it->second.state.shown || !it->second.state.loaded) return;
    AdInfo info = NewAdInfo(kAdFormatBanner, adUnit);
    info.placement = it->second.state.placement;
    Later(0, [this, adUnit, info] {
        // Looked up again because the banner may have been destroyed since the tap.
        if (!_banners.count(adUnit)) return;
        banner.onAdClicked.Invoke(adUnit, info);
    });
}

}  // namespace engine
