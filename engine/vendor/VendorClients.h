#pragma once

#include <filesystem>
#include <memory>

#include "engine/vendor/AdMediationClient.h"
#include "engine/vendor/AnalyticsClient.h"
#include "engine/vendor/AttributionClient.h"
#include "engine/vendor/HapticsClient.h"
#include "engine/vendor/InGameAdsClient.h"
#include "engine/vendor/SocialClient.h"

namespace engine {

// One client of each kind.
struct VendorClientSet {
    std::shared_ptr<AdMediationClient> ads;
    std::shared_ptr<AnalyticsClient> analytics;
    std::shared_ptr<AttributionClient> attribution;
    std::shared_ptr<SocialClient> social;
    std::shared_ptr<InGameAdsClient> inGameAds;
    std::shared_ptr<HapticsClient> haptics;
};

// Where the framework reaches the current outside clients. The app installs the
// simulated ones at start-up, tests install scripted ones (ScriptedVendorClients). A kind
// with nothing installed answers with a simulated client that writes no files. Main
// thread only; do not keep a returned reference beyond the call that got it, since a
// later install replaces the client.
class VendorClients {
public:
    static AdMediationClient& Ads();
    static AnalyticsClient& Analytics();
    static AttributionClient& Attribution();
    static SocialClient& Social();
    static InGameAdsClient& InGameAds();
    static HapticsClient& Haptics();

    // Replaces every client; a null member falls back to the default for its kind.
    static void Install(VendorClientSet clients);
    static const VendorClientSet& Installed();
    // Simulated clients of every kind, writing their records into `dataDir` (empty: no files).
    static VendorClientSet Simulated(const std::filesystem::path& dataDir);
    // Makes the vendor components (InGameAdSurface) creatable by name. Idempotent.
    static void RegisterTypes();
};

}  // namespace engine
