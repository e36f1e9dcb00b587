#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/vendor/AttributionClient.h"
#include "engine/vendor/VendorCallLog.h"

namespace engine {

// An attribution client for tests. The client and its instances record every call in
// one log; GetInstance is recorded with a redacted key (the keys asked for are kept
// apart in apiKeys()). The test delivers deep links and can shut instances down.
class ScriptedAttributionClient final : public AttributionClient {
public:
    ScriptedAttributionClient();
    ~ScriptedAttributionClient() override;

    VendorCallLog& calls() { return *_calls; }
    const std::vector<std::string>& apiKeys() const { return _apiKeys; }
    int instanceCount() const { return static_cast<int>(_instances.size()); }
    // Runs the pending deferred-deep-link callbacks with `data`; returns how many ran.
    int DeliverDeferredDeeplink(const DeepLinkData& data);
    // Every instance handed out so far reads as not alive from now on.
    void ShutdownInstances();

    std::shared_ptr<AttributionInstance> GetInstance(const std::string& apiKey) override;

    struct State;

private:
    std::shared_ptr<VendorCallLog> _calls;
    std::shared_ptr<State> _state;
    std::vector<std::string> _apiKeys;
    std::vector<std::pair<std::string, std::shared_ptr<AttributionInstance>>> _instances;
};

}  // namespace engine
