#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/vendor/AttributionClient.h"

namespace engine {

struct SimulatedAttributionSettings {
    double deepLinkDelaySeconds = 0.5;  // unscaled seconds until the deferred deep link arrives
    DeepLinkData deepLinkData{{"is_first_session", "true"}};
};

// The attribution client the app runs with: every call of its instances, and every paid
// impression of the ad client once subscribed, becomes one JSON line in
// attribution.jsonl in the data directory. The API key is never written anywhere.
class SimulatedAttributionClient final : public AttributionClient {
public:
    static constexpr const char* kFileName = "attribution.jsonl";

    // `dataDir` empty: nothing is written.
    explicit SimulatedAttributionClient(const std::filesystem::path& dataDir,
                                        SimulatedAttributionSettings settings = {});
    ~SimulatedAttributionClient() override;

    // Shared with the instances: changes reach deep links asked for later.
    SimulatedAttributionSettings& settings();
    std::filesystem::path filePath() const;
    // Shuts every instance down (they read as not alive) and forgets them.
    void ShutdownInstances();

    std::shared_ptr<AttributionInstance> GetInstance(const std::string& apiKey) override;

    struct Shared;  // state the instances share with the client

private:
    std::shared_ptr<Shared> _shared;
    std::map<std::string, std::shared_ptr<AttributionInstance>> _instances;
};

}  // namespace engine
