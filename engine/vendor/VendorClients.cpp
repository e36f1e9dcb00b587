/*
 * Gives one access point per vendor service. Each accessor returns the installed client or, when
 * that slot is empty, a simulated fallback that is made on first use and then kept. Install
 * replaces only the installed set, so the fallbacks keep their state across it.
 */
#include "engine/vendor/VendorClients.h"

#include "engine/core/GameObject.h"
#include "engine/vendor/InGameAdSurface.h"
#include "engine/vendor/SimulatedAdMediationClient.h"
#include "engine/vendor/SimulatedAnalyticsClient.h"
#include "engine/vendor/SimulatedAttributionClient.h"
#include "engine/vendor/SimulatedHapticsClient.h"
#include "engine/vendor/SimulatedInGameAdsClient.h"
#include "engine/vendor/SimulatedSocialClient.h"

namespace engine {
namespace {
VendorClientSet gInstalled;
VendorClientSet gFallback;

// Chosen afresh on each call; make runs only when both pointers are null. The reference does not
// own the client: one to an installed client may end with the next Install, unless someone else
// holds its shared_ptr.
template <class T, class Make>
T& Pick(const std::shared_ptr<T>& installed, std::shared_ptr<T>& fallback, Make make) {
    if (installed) return *installed;
    if (!fallback) fallback = make();
    return *fallback;
}
}  // namespace

AdMediationClient& VendorClients::Ads() {
    return Pick(gInstalled.ads, gFallback.ads, [] { return std::make_shared<SimulatedAdMediationClient>(); });
}
AnalyticsClient& VendorClients::Analytics() {
    // The fallback gets an empty path, so unlike a client from Simulated with a real directory it
    // leaves no file behind.
    return Pick(gInstalled.analytics, gFallback.analytics,
                [] { return std::make_shared<SimulatedAnalyticsClient>(std::filesystem::path()); });
}
AttributionClient& VendorClients::Attribution() {
    return Pick(gInstalled.attribution, gFallback.attribution,
                [] { return std::make_shared<SimulatedAttributionClient>(std::filesystem::path()); });
}
SocialClient& VendorClients::Social() {
    return Pick(gInstalled.social, gFallback.social,
                [] { return std::make_shared<SimulatedSocialClient>(); });
}
InGameAdsClient& VendorClients::InGameAds() {
    return Pick(gInstalled.inGameAds, gFallback.inGameAds,
                [] { return std::make_shared<SimulatedInGameAdsClient>(); });
}
HapticsClient& VendorClients::Haptics() {
    return Pick(gInstalled.haptics, gFallback.haptics,
                [] { return std::make_shared<SimulatedHapticsClient>(); });
}

// Replaces the whole set: a slot left null in the new one goes back to its fallback and does not
// keep the former client.
void VendorClients::Install(VendorClientSet clients) {
    gInstalled = std::move(clients);
}

const VendorClientSet& VendorClients::Installed() {
    return gInstalled;
}

// Builds a full set of new clients but does not install it; that is up to the caller. Only
// analytics and attribution take the data directory.
VendorClientSet VendorClients::Simulated(const std::filesystem::path& dataDir) {
    VendorClientSet set;
    set.ads = std::make_shared<SimulatedAdMediationClient>();
    set.analytics = std::make_shared<SimulatedAnalyticsClient>(dataDir);
    set.attribution = std::make_shared<SimulatedAttributionClient>(dataDir);
    set.social = std::make_shared<SimulatedSocialClient>();
    set.inGameAds = std::make_shared<SimulatedInGameAdsClient>();
    set.haptics = std::make_shared<SimulatedHapticsClient>();
    return set;
}

void VendorClients::RegisterTypes() {
    TypeRegistry::Register<InGameAdSurface>("InGameAdSurface");
}

}  // namespace engine
