#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "nexari/BaseManager.h"

namespace engine {
class WebRequest;
}

namespace nexari {

// The framework's client of the maker's web API: builds its addresses, posts JSON,
// hands each tracked response to its callback on a later frame (one per frame, in the
// order sent), asks the platform once per run for the advertising identifier and keeps
// it in the stored data, and gives the identity values of the analytics record.
// Reached through the hub's requestManager; main thread only.
class RequestManager : public BaseManager {
public:
    enum class e_Platforms { None = 0, Ios = 1, Android = 2 };
    // The response body on success; nullopt after a connection or protocol error.
    using OnComplete = std::function<void(const std::optional<std::string>& json)>;

    static constexpr int VERSION = 6;
    // When true, addresses use the settings' URL_DEV unless production is asked for.
    static inline bool DEV_MODE = false;

    static void Describe(engine::TypeInfo<RequestManager>& type) {
        type.Name("RequestManager").Base<BaseManager>().WakeOrder(-15);
    }

    RequestManager();
    ~RequestManager() override;

    // The full address of `path`: the settings' URL_PROD (or URL_DEV in dev mode unless
    // `prod`) followed by VERSION, "/" and path.
    static std::string GetUrlEmptyStatic(const std::string& path, bool prod);
    std::string GetUrlEmpty(const std::string& path) const { return GetUrlEmptyStatic(path, false); }
    // Posts `data` as JSON to `uri`. With `action`, the request is tracked and `action`
    // runs on a later frame with its outcome; without, the outcome is never looked at
    // (the request is still carried to its end, also across quit). Without a web API address
    // (URL_PROD empty, as in development runs) nothing is sent: the first such post of the
    // manager's life warns once, and `action` gets no answer on a later frame, as for a
    // request that could not connect.
    void SendPost(const std::string& uri, const std::string& data, OnComplete action = nullptr);

    std::string GetDeviceKey() const;
    std::string GetDeviceAdvertisingId() const;
    int GetDevicePlatform() const { return static_cast<int>(e_Platforms::Android); }
    std::string GetGameKey() const;
    std::string GetGameVersion() const;
    std::string GetGameAbTesting() const;

    // Tracked requests not yet completed.
    size_t trackedCount() const { return _requests.size(); }
    // Tracked requests that have their result and wait for their frame.
    size_t finishedCount() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DebugLog(const std::string& message) const;

    std::vector<std::pair<std::unique_ptr<engine::WebRequest>, OnComplete>> _requests;
    // Posts with no address to go to, answered with no answer at the next Update.
    std::vector<OnComplete> _unsent;
    bool _warnedNoAddress = false;
};

}  // namespace nexari
