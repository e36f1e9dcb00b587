#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/vendor/ScriptedVendorClients.h"
#include "nexari/AnalyticsManager.h"
#include "nexari/Mmp/TenjinManager.h"
#include "nexari/PushNotificationManager.h"
#include "nexari/RequestManager.h"
#include "tests/nexari/FrameworkTestContext.h"

namespace nexari::testing {

// A post as the web client's request log line shows it.
struct LoggedPost {
    std::string url;
    nlohmann::ordered_json body;
};

// The code-built hub with the analytics road added: web client, recorder and the
// attribution back-end, scripted vendor clients and a settable UTC clock. Request
// logging is on, so every post shows as a log line the test can read.
class AnalyticsTestContext : public FrameworkTestContext {
protected:
    static constexpr const char* kBase = "http://127.0.0.1:9/v";  // nothing listens: posts fail quietly
    static constexpr const char* kApiKey = "TESTKEY0TESTKEY0TESTKEY0TESTKEY0";

    AnalyticsTestContext() {
        config->activeLogs = QVConfig::NXRequests;
        config->URL_PROD = kBase;
        config->URL_DEV = "http://127.0.0.1:9/dev/v";
        config->API_KEY = kApiKey;
        config->gameQvId = "tvremote";
        AnalyticsManager::SetUtcClock([this] { return utcNow; });
    }
    ~AnalyticsTestContext() override {
        AnalyticsManager::SetUtcClock(nullptr);
        RequestManager::DEV_MODE = false;
    }

    QVManager* CreateAnalyticsHub() {
        return CreateHub([](engine::GameObject& hub) {
            hub.AddComponent<PushNotificationManager>();
            hub.AddComponent<RequestManager>();
            hub.AddComponent<AnalyticsManager>();
            hub.GetComponent<MmpManager>()->tenjinManager = hub.AddComponent<TenjinManager>();
        });
    }
    static AnalyticsManager& Analytics() { return *QVManager::instance->analyticsManager(); }
    static TenjinManager& Tenjin() {
        return *QVManager::instance->gameObject().GetComponent<TenjinManager>();
    }

    // Every post logged so far, in order.
    std::vector<LoggedPost> Posts() const {
        static const std::string prefix = "[Nexari - Request][POST] ";
        std::vector<LoggedPost> posts;
        for (const auto& record : log.sink().Records()) {
            if (record.message.rfind(prefix, 0) != 0) continue;
            const size_t split = record.message.find(" = ", prefix.size());
            posts.push_back({record.message.substr(prefix.size(), split - prefix.size()),
                             nlohmann::ordered_json::parse(record.message.substr(split + 3))});
        }
        return posts;
    }
    // The session of the last post.
    nlohmann::ordered_json LastSession() const {
        auto posts = Posts();
        return posts.empty() ? nlohmann::ordered_json() : posts.back().body["session"];
    }
    // One frame of `seconds` of real time.
    void Frame(double seconds) { engine().Step(seconds); }

    engine::ScriptedVendorClients vendors;
    std::chrono::system_clock::time_point utcNow{std::chrono::seconds(1'800'000'000)};
};

}  // namespace nexari::testing
