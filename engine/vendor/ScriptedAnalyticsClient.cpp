/*
 * Keeps a text log of calls, a separate list of events, and a queue of dependency-check
 * continuations that wait until a test completes the check.
 */
#include "engine/vendor/ScriptedAnalyticsClient.h"

namespace engine {

int ScriptedAnalyticsClient::CompleteDependencyCheck(DependencyStatus status) {
    // The queue is taken over before the loop, so a continuation that asks for another check waits
    // for the next completion.
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& continuation : pending)
        if (continuation) continuation(status);
    return static_cast<int>(pending.size());
}

void ScriptedAnalyticsClient::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> continuation) {
    _calls.Add("CheckAndFixDependenciesAsync");
    _pending.push_back(std::move(continuation));
}

void ScriptedAnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled) {
    _calls.Add("SetAnalyticsCollectionEnabled", {enabled ? "true" : "false"});
    _collection = enabled;
}

void ScriptedAnalyticsClient::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    _calls.Add("LogEvent", {name});
    _events.push_back({name, parameters, _collection});
}

}  // namespace engine
