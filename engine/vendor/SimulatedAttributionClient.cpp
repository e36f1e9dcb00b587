/*
 * Hands out one attribution instance per API key and writes the calls made on it as JSON lines.
 * Client and instances hold the same shared state, settings and file, so an instance kept by a
 * caller can outlive the client; it then reads as not alive and its other calls only log a
 * warning. Delayed deep links and ad subscriptions hold the instance weakly and check that it is
 * alive before they write.
 */
#include "engine/vendor/SimulatedAttributionClient.h"

#include <cctype>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/vendor/JsonLinesFile.h"
#include "engine/vendor/VendorClients.h"
#include "engine/vendor/VendorScheduler.h"

namespace engine {

using Json = nlohmann::ordered_json;

struct SimulatedAttributionClient::Shared {
    std::shared_ptr<SimulatedAttributionSettings> settings;
    JsonLinesFile file;

    void Write(Json line) {
        // Added last, so the frame follows the caller's fields: ordered_json keeps insertion
        // order.
        line["frame"] = TimeState::Current() ? Time::frameCount() : 0;
        // Invalid UTF-8 in an id, a link or an ad field is replaced; the default error handler
        // would throw here.
        file.Append(line.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
};

namespace {
constexpr const char* kCategory = "vendor";
using RevenueEvent = Event<const std::string&, const AdInfo&>;

// Accepts exactly 32 characters, each 0-9 or A-Z: 32 times 'A' passes, while 31 characters or a
// single lower-case letter fail. The loop variable is unsigned because isdigit is undefined for
// negative char values.
bool WellFormedKey(const std::string& key) {
    if (key.size() != 32) return false;
    for (unsigned char c : key)
        if (!(std::isdigit(c) || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

class SimulatedAttributionInstance final : public AttributionInstance,
                                           public std::enable_shared_from_this<SimulatedAttributionInstance> {
public:
    explicit SimulatedAttributionInstance(std::shared_ptr<SimulatedAttributionClient::Shared> shared)
        : _shared(std::move(shared)) {}

    // Callers may still hold the object, so it is marked dead rather than destroyed. A deep link
    // already scheduled then finds _alive false and ends without writing or calling back.
    void Shutdown() {
        _alive = false;
        _adSubscriptions.clear();
    }

    bool IsAlive() const override { return _alive; }

    void SetCustomerUserId(const std::string& userId) override {
        if (!Usable("SetCustomerUserId")) return;
        _shared->Write({{"call", "set_customer_user_id"}, {"customer_user_id", userId}});
    }
    void Connect(const std::string& launchDeepLink) override {
        if (!Usable("Connect")) return;
        // The flag is only reported: SendEvent works before Connect too and writes "connected" as
        // false.
        _connected = true;
        _shared->Write({{"call", "connect"}, {"launch_deep_link", launchDeepLink}});
    }
    void GetDeferredDeeplink(std::function<void(const DeepLinkData&)> callback) override {
        if (!Usable("GetDeferredDeeplink")) return;
        VendorScheduler* scheduler = VendorScheduler::ForCurrentWorld();
        if (!scheduler) {
            Log::Warning("attribution (simulated): no engine is running; the deep link is dropped",
                         kCategory);
            return;
        }
        // The weak pointer keeps a pending callback from prolonging the instance's life.
        // shared_from_this needs an object owned by a shared_ptr, which GetInstance provides
        // through make_shared.
        std::weak_ptr<SimulatedAttributionInstance> weak = shared_from_this();
        scheduler->After(_shared->settings->deepLinkDelaySeconds, weak,
                         [weak, callback = std::move(callback)] {
                             // The lock holds the instance until the lambda ends, even if the
                             // callback drops the last other reference to it.
                             auto self = weak.lock();
                             if (!self || !self->_alive) return;
                             // Read on arrival, not on request: a change to the settings during
                             // the delay still shows up in this link.
                             DeepLinkData data = self->_shared->settings->deepLinkData;
                             // Written before the callback runs, so this line precedes those of
                             // calls the callback makes.
                             self->_shared->Write({{"call", "deferred_deeplink"}, {"data", data}});
                             if (callback) callback(data);
                         });
    }
    void SubscribeAdImpressions() override {
        // A repeated call returns without a new line, since a second set of subscriptions would
        // record each paid impression twice.
        if (!Usable("SubscribeAdImpressions") || !_adSubscriptions.empty()) return;
        // The subscriptions go to the ad client in use at this moment; an instance does not follow
        // to a client installed later.
        AdMediationClient& ads = VendorClients::Ads();
        std::weak_ptr<SimulatedAttributionInstance> weak = shared_from_this();
        for (RevenueEvent* event : {&ads.interstitial.onAdRevenuePaid, &ads.rewarded.onAdRevenuePaid,
                                    &ads.banner.onAdRevenuePaid}) {
            _adSubscriptions.push_back(
                event->Subscribe([weak](const std::string& adUnit, const AdInfo& info) {
                    if (auto self = weak.lock(); self && self->_alive) self->RecordImpression(adUnit, info);
                }));
        }
        _shared->Write({{"call", "subscribe_ad_impressions"}});
    }
    void SendEvent(const std::string& eventName) override {
        if (!Usable("SendEvent")) return;
        _shared->Write({{"call", "send_event"}, {"name", eventName}, {"connected", _connected}});
    }
    void OptIn() override {
        if (Usable("OptIn")) _shared->Write({{"call", "opt_in"}});
    }
    void OptOut() override {
        if (Usable("OptOut")) _shared->Write({{"call", "opt_out"}});
    }

private:
    // Gate for the calls that write: after shutdown it logs the call's name and returns false, and
    // the caller then does nothing.
    bool Usable(const char* call) const {
        if (_alive) return true;
        Log::Warning(Str("attribution (simulated): ", call, " on an instance that was shut down"), kCategory);
        return false;
    }
    void RecordImpression(const std::string& adUnit, const AdInfo& info) {
        _shared->Write({{"call", "ad_impression"},
                        {"ad_unit", adUnit},
                        {"ad_format", info.adFormat},
                        {"network_name", info.networkName},
                        {"placement", info.placement},
                        {"revenue_usd", info.revenue}});
    }

    std::shared_ptr<SimulatedAttributionClient::Shared> _shared;
    std::vector<RevenueEvent::Subscription> _adSubscriptions;
    bool _alive = true;
    bool _connected = false;
};
}  // namespace

// An empty directory has to stay an empty path: joined with the file name it would become a
// relative path in the working directory.
SimulatedAttributionClient::SimulatedAttributionClient(const std::filesystem::path& dataDir,
                                                       SimulatedAttributionSettings settings)
    : _shared(std::make_shared<Shared>(
          Shared{std::make_shared<SimulatedAttributionSettings>(std::move(settings)),
                 JsonLinesFile(dataDir.empty() ? std::filesystem::path() : dataDir / kFileName)})) {}

// Instances still held by callers would otherwise go on writing through the shared state after the
// client is gone.
SimulatedAttributionClient::~SimulatedAttributionClient() {
    ShutdownInstances();
}

SimulatedAttributionSettings& SimulatedAttributionClient::settings() {
    return *_shared->settings;
}

std::filesystem::path SimulatedAttributionClient::filePath() const {
    return _shared->file.path();
}

void SimulatedAttributionClient::ShutdownInstances() {
    // The downcast holds because GetInstance alone fills the map, and it stores only
    // SimulatedAttributionInstance objects.
    for (auto& [key, instance] : _instances) static_cast<SimulatedAttributionInstance&>(*instance).Shutdown();
    _instances.clear();
}

// The same key gives back the same instance, without a new line or a repeated warning; after
// ShutdownInstances it gets a fresh one. An empty or badly shaped key is only warned about: an
// instance is still created and stored under it.
std::shared_ptr<AttributionInstance> SimulatedAttributionClient::GetInstance(const std::string& apiKey) {
    auto it = _instances.find(apiKey);
    if (it != _instances.end()) return it->second;
    // Only the key's shape is reported; the key itself never reaches a log line.
    if (apiKey.empty())
        Log::Warning("attribution (simulated): the API key is empty", kCategory);
    else if (!WellFormedKey(apiKey))
        Log::Warning(Str("attribution (simulated): the API key (", apiKey.size(),
                         " characters) is not 32 upper-case letters and digits"),
                     kCategory);
    auto instance = std::make_shared<SimulatedAttributionInstance>(_shared);
    _instances.emplace(apiKey, instance);
    _shared->Write({{"call", "get_instance"}});
    return instance;
}

}  // namespace engine
