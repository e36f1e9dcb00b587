#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/vendor/AnalyticsClient.h"
#include "engine/vendor/VendorCallLog.h"

namespace engine {

// An analytics client for tests: records every call and every event (with its
// parameters, whatever the collection switch); the test completes the dependency check.
class ScriptedAnalyticsClient final : public AnalyticsClient {
public:
    struct LoggedEvent {
        std::string name;
        AnalyticsParameters parameters;
        bool collectionEnabled;  // the switch when the event was logged
    };

    VendorCallLog& calls() { return _calls; }
    const std::vector<LoggedEvent>& events() const { return _events; }
    // Runs the pending dependency-check continuations with `status`; returns how many ran.
    int CompleteDependencyCheck(DependencyStatus status = DependencyStatus::Available);

    using AnalyticsClient::LogEvent;
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    bool analyticsCollectionEnabled() const override { return _collection; }
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;

private:
    VendorCallLog _calls;
    std::vector<LoggedEvent> _events;
    std::vector<std::function<void(DependencyStatus)>> _pending;
    bool _collection = false;
};

}  // namespace engine
