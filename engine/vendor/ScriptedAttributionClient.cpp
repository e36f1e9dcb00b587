/*
 * Hands out one recording instance per API key and lets a test answer deferred deep-link requests
 * later. The client and its instances share the call log and the callback queue through shared
 * pointers, so an instance that outlives the client still has both. Requests from all instances
 * land in that one queue, and a single delivery answers them together.
 */
#include "engine/vendor/ScriptedAttributionClient.h"

namespace engine {

struct ScriptedAttributionClient::State {
    std::vector<std::function<void(const DeepLinkData&)>> pendingDeepLinks;
};

namespace {
class ScriptedAttributionInstance final : public AttributionInstance {
public:
    ScriptedAttributionInstance(std::shared_ptr<VendorCallLog> calls,
                                std::shared_ptr<ScriptedAttributionClient::State> state)
        : _calls(std::move(calls)), _state(std::move(state)) {}

    // Cleared by ShutdownInstances. The other methods do not look at it, so calls on a dead
    // instance are still recorded.
    bool alive = true;

    bool IsAlive() const override { return alive; }
    void SetCustomerUserId(const std::string& userId) override { _calls->Add("SetCustomerUserId", {userId}); }
    void Connect(const std::string& launchDeepLink) override { _calls->Add("Connect", {launchDeepLink}); }
    void GetDeferredDeeplink(std::function<void(const DeepLinkData&)> callback) override {
        _calls->Add("GetDeferredDeeplink");
        _state->pendingDeepLinks.push_back(std::move(callback));
    }
    void SubscribeAdImpressions() override { _calls->Add("SubscribeAdImpressions"); }
    void SendEvent(const std::string& eventName) override { _calls->Add("SendEvent", {eventName}); }
    void OptIn() override { _calls->Add("OptIn"); }
    void OptOut() override { _calls->Add("OptOut"); }

private:
    std::shared_ptr<VendorCallLog> _calls;
    std::shared_ptr<ScriptedAttributionClient::State> _state;
};
}  // namespace

ScriptedAttributionClient::ScriptedAttributionClient()
    : _calls(std::make_shared<VendorCallLog>()), _state(std::make_shared<State>()) {}

ScriptedAttributionClient::~ScriptedAttributionClient() {
    ShutdownInstances();
}

int ScriptedAttributionClient::DeliverDeferredDeeplink(const DeepLinkData& data) {
    // Moved out first: a callback that asks for the deep link again is queued for the next
    // delivery, not added to the vector being walked.
    auto pending = std::move(_state->pendingDeepLinks);
    _state->pendingDeepLinks.clear();
    for (auto& callback : pending)
        if (callback) callback(data);
    return static_cast<int>(pending.size());
}

void ScriptedAttributionClient::ShutdownInstances() {
    // The downcast holds because GetInstance alone fills this list, and it creates only this type.
    for (auto& [key, instance] : _instances)
        static_cast<ScriptedAttributionInstance&>(*instance).alive = false;
    _instances.clear();
}

std::shared_ptr<AttributionInstance> ScriptedAttributionClient::GetInstance(const std::string& apiKey) {
    _calls->Add("GetInstance", {"<redacted>"});
    _apiKeys.push_back(apiKey);
    // A repeated key gets the same instance, though the request is logged again. After a shutdown
    // the list is empty, so the same key gets a new one.
    for (auto& [key, instance] : _instances)
        if (key == apiKey) return instance;
    auto instance = std::make_shared<ScriptedAttributionInstance>(_calls, _state);
    _instances.emplace_back(apiKey, instance);
    return instance;
}

}  // namespace engine
