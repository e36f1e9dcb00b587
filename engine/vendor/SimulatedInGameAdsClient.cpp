/*
 * Once started on a running engine, a repeating scheduler job scans the surfaces and raises an
 * impression for each visible one. Touches take another path: an accepted touch raises the click
 * event from a scheduled callback, not from inside Touch. Both need a successful Init, and touches
 * also need clicks to be enabled.
 */
#include "engine/vendor/SimulatedInGameAdsClient.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/vendor/InGameAdSurface.h"
#include "engine/vendor/VendorScheduler.h"

namespace engine {
namespace {
constexpr const char* kCategory = "vendor";
}

void SimulatedInGameAdsClient::Init() {
    if (_initialized) return;
    VendorScheduler* scheduler = VendorScheduler::ForCurrentWorld();
    if (!scheduler) {
        Log::Warning("in-game ads (simulated): no engine is running; not started", kCategory);
        return;
    }
    // Set only after a scheduler was found, so an Init without an engine can be repeated later,
    // while one after success starts no second job.
    _initialized = true;
    scheduler->Every(_settings.impressionIntervalSeconds, _lifetime, [this] { MakeImpressions(); });
}

void SimulatedInGameAdsClient::SetVideoVolume(float volume) {
    // Any non-finite volume becomes 0, positive infinity included; clamp alone would let NaN
    // through.
    _videoVolume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
}

void SimulatedInGameAdsClient::MakeImpressions() {
    std::vector<InGameImpression> impressions;
    for (InGameAdSurface* surface : FindObjectsOfType<InGameAdSurface>()) {
        if (!surface->isVisible()) continue;
        InGameImpression i;
        i.surfaceName = surface->gameObject().name;
        i.placementId = surface->placementId;
        i.netRevenue = _settings.netRevenuePerImpression;
        // Gross is net times 1.25: the default net of 0.0005 gives 0.000625.
        i.grossRevenue = _settings.netRevenuePerImpression * 1.25;
        i.countryCode = _settings.countryCode;
        i.currency = _settings.currency;
        impressions.push_back(std::move(i));
    }
    // Raised after the scan: a handler may create or destroy surfaces.
    for (const auto& i : impressions) {
        if (_debugMode) Log::Debug(Str("in-game ads (simulated): impression on ", i.surfaceName), kCategory);
        onImpression.Invoke(i);
    }
}

bool SimulatedInGameAdsClient::Touch(InGameAdSurface& surface) {
    if (!_initialized || !_clicks || !surface.isVisible()) return false;
    VendorScheduler* scheduler = VendorScheduler::ForCurrentWorld();
    if (!scheduler) return false;
    // Filled in now, because the surface may be gone when the callback runs.
    InGameAdContent content{
        surface.gameObject().name, surface.placementId,
        "https://ads.invalid/" + (surface.placementId.empty() ? "surface" : surface.placementId)};
    scheduler->After(0, _lifetime, [this, content] { onAdContentClick.Invoke(content); });
    return true;
}

}  // namespace engine
