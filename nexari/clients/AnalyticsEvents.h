#pragma once

#include <string>

namespace nexari::clients {

// Logs a named event, without parameters, to the analytics client.
void LogAnalyticsEvent(const std::string& name);

}  // namespace nexari::clients
