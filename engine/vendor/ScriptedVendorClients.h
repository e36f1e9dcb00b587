/*
 * Owns one recording client of each kind and shares it with the installed set, so code that goes
 * through VendorClients reaches the same objects a test inspects here. Nested scopes work as long
 * as they end in reverse order, since each one puts back the set it found.
 */
#pragma once

#include <memory>

#include "engine/vendor/ScriptedAdMediationClient.h"
#include "engine/vendor/ScriptedAnalyticsClient.h"
#include "engine/vendor/ScriptedAttributionClient.h"
#include "engine/vendor/ScriptedInGameAdsClient.h"
#include "engine/vendor/ScriptedSocialClient.h"
#include "engine/vendor/SimulatedHapticsClient.h"
#include "engine/vendor/VendorClients.h"

namespace engine {

// For one test: installs fresh scripted clients of every kind (haptics: the recording
// client) and puts back whatever was installed before when it goes out of scope.
class ScriptedVendorClients {
public:
    ScriptedVendorClients();
    ~ScriptedVendorClients();
    // Not copyable, because a second copy would restore the saved set again when it is destroyed.
    ScriptedVendorClients(const ScriptedVendorClients&) = delete;
    ScriptedVendorClients& operator=(const ScriptedVendorClients&) = delete;

    ScriptedAdMediationClient& ads() { return *_ads; }
    ScriptedAnalyticsClient& analytics() { return *_analytics; }
    ScriptedAttributionClient& attribution() { return *_attribution; }
    ScriptedSocialClient& social() { return *_social; }
    ScriptedInGameAdsClient& inGameAds() { return *_inGameAds; }
    SimulatedHapticsClient& haptics() { return *_haptics; }

private:
    // Read before the constructor body installs the new set, then moved back by the destructor.
    VendorClientSet _previous;
    // These initialisers run before the constructor body, so the clients exist when Install
    // receives them.
    std::shared_ptr<ScriptedAdMediationClient> _ads = std::make_shared<ScriptedAdMediationClient>();
    std::shared_ptr<ScriptedAnalyticsClient> _analytics = std::make_shared<ScriptedAnalyticsClient>();
    std::shared_ptr<ScriptedAttributionClient> _attribution = std::make_shared<ScriptedAttributionClient>();
    std::shared_ptr<ScriptedSocialClient> _social = std::make_shared<ScriptedSocialClient>();
    std::shared_ptr<ScriptedInGameAdsClient> _inGameAds = std::make_shared<ScriptedInGameAdsClient>();
    std::shared_ptr<SimulatedHapticsClient> _haptics = std::make_shared<SimulatedHapticsClient>();
};

}  // namespace engine
