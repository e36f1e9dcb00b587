#pragma once

#include <filesystem>
#include <memory>

#include "engine/vendor/AnalyticsClient.h"
#include "engine/vendor/JsonLinesFile.h"

namespace engine {

struct SimulatedAnalyticsSettings {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    bool collectionEnabledAtStart = false;  // the framework switches it on after the dependency check
};

// The analytics client the app runs with: while collection is on, each event becomes one
// JSON line {"event", "parameters" (in order), "frame"} appended to analytics.jsonl in
// the data directory.
class SimulatedAnalyticsClient final : public AnalyticsClient {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // `dataDir` empty: events are counted but written nowhere.
    explicit SimulatedAnalyticsClient(const std::filesystem::path& dataDir,
                                      SimulatedAnalyticsSettings settings = {});

    SimulatedAnalyticsSettings& settings() { return _settings; }
    const std::filesystem::path& filePath() const { return _file.path(); }
    // Events accepted (collection on) since creation.
    int loggedEventCount() const { return _logged; }

    using AnalyticsClient::LogEvent;
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { _collection = enabled; }
    bool analyticsCollectionEnabled() const override { return _collection; }
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;

private:
    SimulatedAnalyticsSettings _settings;
    JsonLinesFile _file;
    bool _collection;
    int _logged = 0;
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

}  // namespace engine
