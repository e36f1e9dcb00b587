#pragma once

#include <functional>
#include <string>

#include "engine/vendor/AnalyticsParameters.h"

namespace engine {

// Outcome of the analytics client's dependency check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableUpdateRequired,
    UnavailableOther
};

// The analytics client: a dependency check, a collection switch and named events.
// Main-thread calls; the dependency check's continuation runs on a later frame.
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    // Checks the client's dependencies; `continuation` runs once with the outcome, on a
    // later frame (posted to the main thread), never inside this call.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
    // Events logged while collection is off are dropped.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual bool analyticsCollectionEnabled() const = 0;
    // Logs the event `name` with its parameters in order.
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    // Logs the event `name` without parameters.
    void LogEvent(const std::string& name) { LogEvent(name, AnalyticsParameters{}); }
};

}  // namespace engine
