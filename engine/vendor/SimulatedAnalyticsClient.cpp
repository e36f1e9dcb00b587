/*
 * Turns each analytics event into one JSON line while collection is on, and answers the dependency
 * check through the current world's scheduler instead of inside the call. Collection starts from
 * the settings and can be switched at run time; an event that comes while it is off is neither
 * counted nor written.
 */
#include "engine/vendor/SimulatedAnalyticsClient.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/vendor/VendorScheduler.h"

namespace engine {

SimulatedAnalyticsClient::SimulatedAnalyticsClient(const std::filesystem::path& dataDir,
                                                   SimulatedAnalyticsSettings settings)
    : _settings(settings),
      _file(dataDir.empty() ? std::filesystem::path() : dataDir / kFileName),
      _collection(settings.collectionEnabledAtStart) {}

void SimulatedAnalyticsClient::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> continuation) {
    VendorScheduler* scheduler = VendorScheduler::ForCurrentWorld();
    if (!scheduler) {
        Log::Warning("analytics (simulated): no engine is running; the dependency check is dropped",
                     "vendor");
        return;
    }
    scheduler->After(0, _lifetime, [this, continuation = std::move(continuation)] {
        // The status is read when the callback runs, so a change made through settings() after the
        // request still counts.
        if (continuation) continuation(_settings.dependencyStatus);
    });
}

void SimulatedAnalyticsClient::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (!_collection) return;
    ++_logged;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : parameters.items()) {
        if (const auto* text = std::get_if<std::string>(&p.value))
            params[p.name] = *text;
        else
            params[p.name] = std::get<double>(p.value);  // non-finite values are written as null
    }
    nlohmann::ordered_json line;
    line["event"] = name;
    line["parameters"] = std::move(params);
    // Without an engine there is no time state to ask, so the frame is written as 0.
    line["frame"] = TimeState::Current() ? Time::frameCount() : 0;
    // Replacing invalid UTF-8 keeps the writer from throwing on odd event texts.
    _file.Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace engine
