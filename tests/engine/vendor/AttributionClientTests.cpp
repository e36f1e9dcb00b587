/*
 * Checks the simulated attribution client by the JSON records it appends to a file, and the
 * scripted one by its recorded calls. GetInstance hands out an instance for an API key, and
 * further calls go through that instance until ShutdownInstances ends it. Ad revenue arrives by a
 * second path: once an instance has subscribed, events raised on the installed ad client turn into
 * attribution records without a call from the test. The fixture therefore installs a scripted ad
 * client, whose events the tests raise by hand. One case searches the log, the file and the
 * recorded arguments for the key.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/vendor/ScriptedAdMediationClient.h"
#include "engine/vendor/ScriptedAttributionClient.h"
#include "engine/vendor/SimulatedAttributionClient.h"
#include "engine/vendor/VendorClients.h"
#include "tests/engine/vendor/VendorTestSupport.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

constexpr const char* kKey = "K3I2MOVJLW1ALDQB4WLUFC5UHEEJB501";  // 32 upper-case letters and digits

// Swaps two pieces of global state for the length of a test, the installed vendor clients and the
// minimum log level, and puts both back in the destructor.
class AttributionClientTests : public EngineTestContext {
protected:
    // The installed set is copied in the initialiser list, before the body replaces it. The new
    // set holds only the ad client, and the other kinds stay empty.
    AttributionClientTests() : _previous(VendorClients::Installed()) {
        VendorClientSet set;
        set.ads = ads;
        VendorClients::Install(set);
        Log::SetMinimumLevel(LogLevel::Debug);  // the key must not show even in debug lines
    }
    ~AttributionClientTests() override {
        VendorClients::Install(_previous);
        Log::SetMinimumLevel(_previousLevel);
    }

    // Reads the file afresh on each call, so the result covers what has been written up to that
    // moment. A line that is not valid JSON makes parse throw and fails the test.
    std::vector<nlohmann::json> Records() const {
        std::vector<nlohmann::json> out;
        for (const auto& line : ReadLines(dir.Path() / SimulatedAttributionClient::kFileName))
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (const auto& r : Records()) out.push_back(r["call"]);
        return out;
    }

    VendorTempDir dir;
    std::shared_ptr<ScriptedAdMediationClient> ads = std::make_shared<ScriptedAdMediationClient>();

private:
    VendorClientSet _previous;
    // Default member initialisers run before the constructor body, so this holds the level from
    // before the switch to Debug.
    LogLevel _previousLevel = Log::MinimumLevel();
};

TEST_F(AttributionClientTests, FullStartUpIsRecordedAndDeepLinkArrivesOnALaterFrame) {
    SimulatedAttributionClient client(dir.Path());
    // The data the simulated service will answer with; it is set before the deep link is
    // requested.
    client.settings().deepLinkData = {{"ad_network", "organic"}, {"is_first_session", "TRUE"}};
    auto instance = client.GetInstance(kKey);
    EXPECT_EQ(client.GetInstance(kKey), instance);  // one instance per key
    instance->SetCustomerUserId("device-1");
    instance->Connect();
    DeepLinkData received;
    bool delivered = false;
    instance->GetDeferredDeeplink([&](const DeepLinkData& data) {
        received = data;
        delivered = true;
    });
    instance->SubscribeAdImpressions();
    instance->SendEvent("20_game_launch");
    EXPECT_FALSE(delivered);
    // The limit of 60 keeps a lost callback from stalling the test, and the assertion ends it
    // there, since the record indexes below count on the delivery.
    ASSERT_TRUE(StepUntil(60, [&] { return delivered; }));
    EXPECT_EQ(received, (DeepLinkData{{"ad_network", "organic"}, {"is_first_session", "TRUE"}}));

    // The ad client's paid impressions reach the attribution records by themselves.
    ads->rewarded.onAdRevenuePaid.Invoke("rew",
                                         ScriptedAdMediationClient::MakeAdInfo("rew", "REWARDED", 0.02));
    ads->banner.onAdRevenuePaid.Invoke("ban", ScriptedAdMediationClient::MakeAdInfo("ban", "BANNER", 0.001));
    instance->OptOut();

    // "get_instance" stands here once although GetInstance ran twice, so a repeated key adds no
    // record. "deferred_deeplink" follows "send_event" although it was requested earlier, because
    // it is recorded on arrival.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "get_instance", "set_customer_user_id", "connect", "subscribe_ad_impressions",
                           "send_event", "deferred_deeplink", "ad_impression", "ad_impression", "opt_out"}));
    auto records = Records();
    // Indexes follow the list above: 4 is the sent event, 6 the rewarded impression and 7 the
    // banner one.
    EXPECT_EQ(records[4]["name"], "20_game_launch");
    EXPECT_EQ(records[6]["ad_format"], "REWARDED");
    EXPECT_DOUBLE_EQ(records[6]["revenue_usd"].get<double>(), 0.02);
    EXPECT_EQ(records[7]["ad_unit"], "ban");
}

TEST_F(AttributionClientTests, KeyNeverAppearsInTheLogOrTheRecords) {
    {
        // The inner scope destroys the client before the checks, so whatever it logs or writes
        // while closing is searched too.
        SimulatedAttributionClient client(dir.Path());
        for (const std::string& key :
             {std::string(kKey), std::string("lower-case-key-of-odd-form"), std::string()}) {
            auto instance = client.GetInstance(key);
            instance->SetCustomerUserId("device-1");
            instance->Connect("app://launch");
            instance->GetDeferredDeeplink([](const DeepLinkData&) {});
            instance->SendEvent("event");
            instance->OptIn();
        }
        // Lets the deep link replies arrive before shutdown, so their log lines and records are
        // part of the search.
        StepSeconds(1);
        client.ShutdownInstances();
    }
    ScriptedAttributionClient scripted;
    scripted.GetInstance(kKey)->SendEvent("event");

    EXPECT_GT(log.Count(LogLevel::Warning, "API key"), 0u);  // the odd keys were reported, by shape only
    for (const auto& record : log.sink().Records()) {
        EXPECT_EQ(record.message.find(kKey), std::string::npos) << record.message;
        EXPECT_EQ(record.message.find("lower-case-key-of-odd-form"), std::string::npos) << record.message;
    }
    std::ifstream in(dir.Path() / SimulatedAttributionClient::kFileName);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing file would read as an empty string, and the key search below would then pass
    // without having searched anything.
    EXPECT_FALSE(file.empty());
    EXPECT_EQ(file.find(kKey), std::string::npos);
    for (const auto& call : scripted.calls().all())
        for (const auto& argument : call.arguments) EXPECT_EQ(argument.find(kKey), std::string::npos);
    // The scripted client does keep the key, but only in this separate list and not among the call
    // arguments.
    EXPECT_EQ(scripted.apiKeys(), std::vector<std::string>{kKey});
}

TEST_F(AttributionClientTests, ShutDownInstanceReadsAsNotAliveAndDropsCalls) {
    SimulatedAttributionClient client(dir.Path());
    auto instance = client.GetInstance(kKey);
    instance->SubscribeAdImpressions();
    bool delivered = false;
    // The subscription and this request are both still open when the instances are shut down, so
    // the test covers calls made afterwards as well as work already under way.
    instance->GetDeferredDeeplink([&](const DeepLinkData&) { delivered = true; });
    client.ShutdownInstances();
    EXPECT_FALSE(instance->IsAlive());
    instance->SendEvent("dropped");
    // Raised after the shutdown: the earlier subscription must no longer turn it into an
    // "ad_impression" record.
    ads->interstitial.onAdRevenuePaid.Invoke("i", ScriptedAdMediationClient::MakeAdInfo("i", "INTER", 0.5));
    // Gives a deep link that was still queued time to arrive, so that the flag staying false means
    // something.
    StepSeconds(1);
    EXPECT_FALSE(delivered);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"get_instance", "subscribe_ad_impressions"}));
    // Shutdown also forgets the key, so asking again yields a new live instance and not the dead
    // one.
    auto fresh = client.GetInstance(kKey);
    EXPECT_NE(fresh, instance);
    EXPECT_TRUE(fresh->IsAlive());
}

TEST_F(AttributionClientTests, ScriptedClientDeliversDeepLinksAndShutsInstancesDown) {
    ScriptedAttributionClient client;
    auto instance = client.GetInstance(kKey);
    std::vector<DeepLinkData> got;
    instance->GetDeferredDeeplink([&](const DeepLinkData& d) { got.push_back(d); });
    // Returns how many waiting callbacks received the data. The request is used up by the first
    // delivery, so the second finds none and returns 0.
    EXPECT_EQ(client.DeliverDeferredDeeplink({{"site_id", "7"}}), 1);
    EXPECT_EQ(client.DeliverDeferredDeeplink({}), 0);
    EXPECT_EQ(got, (std::vector<DeepLinkData>{{{"site_id", "7"}}}));
    client.ShutdownInstances();
    EXPECT_FALSE(instance->IsAlive());
    // Calls on the client and on its instance share one list; the test's own controls, delivery
    // and shutdown, leave no entry.
    EXPECT_EQ(client.calls().Names(), (std::vector<std::string>{"GetInstance", "GetDeferredDeeplink"}));
}

}  // namespace
}  // namespace engine::testing
