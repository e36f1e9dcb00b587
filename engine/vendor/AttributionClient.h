#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

// Attribution data of a deferred deep link, key to text value.
using DeepLinkData = std::map<std::string, std::string>;

// The attribution client's instance for one API key. Main-thread calls; callbacks
// arrive on later frames.
class AttributionInstance {
public:
    virtual ~AttributionInstance() = default;

    // False once the client has shut this instance down; holders check it before use.
    virtual bool IsAlive() const = 0;
    virtual void SetCustomerUserId(const std::string& userId) = 0;
    // Starts the session with the attribution service; `launchDeepLink` is the address
    // the app was opened with (empty when none).
    virtual void Connect(const std::string& launchDeepLink) = 0;
    void Connect() { Connect({}); }
    // Asks for the deferred deep link; `callback` runs once, on a later frame, with the data.
    virtual void GetDeferredDeeplink(std::function<void(const DeepLinkData&)> callback) = 0;
    // Lets the attribution client report the ad client's paid impressions itself.
    virtual void SubscribeAdImpressions() = 0;
    virtual void SendEvent(const std::string& eventName) = 0;
    virtual void OptIn() = 0;
    virtual void OptOut() = 0;
};

// The attribution client: hands out the instance for an API key.
class AttributionClient {
public:
    virtual ~AttributionClient() = default;

    // The instance for `apiKey`, the same one for the same key while it lives. The key is a
    // secret: implementations never write it to the log or to their records.
    virtual std::shared_ptr<AttributionInstance> GetInstance(const std::string& apiKey) = 0;
};

}  // namespace engine
