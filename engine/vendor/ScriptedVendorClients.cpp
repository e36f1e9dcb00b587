/*
 * Swaps the installed client set on construction and restores the saved set on destruction.
 */
#include "engine/vendor/ScriptedVendorClients.h"

namespace engine {

ScriptedVendorClients::ScriptedVendorClients() : _previous(VendorClients::Installed()) {
    VendorClients::Install({_ads, _analytics, _attribution, _social, _inGameAds, _haptics});
}

ScriptedVendorClients::~ScriptedVendorClients() {
    VendorClients::Install(std::move(_previous));
}

}  // namespace engine
