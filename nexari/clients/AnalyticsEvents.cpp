/*
 * Passes an event name on to the analytics client supplied by VendorClients.
 */
#include "nexari/clients/AnalyticsEvents.h"

#include "engine/vendor/VendorClients.h"

namespace nexari::clients {

void LogAnalyticsEvent(const std::string& name) {
    engine::VendorClients::Analytics().LogEvent(name);
}

}  // namespace nexari::clients
