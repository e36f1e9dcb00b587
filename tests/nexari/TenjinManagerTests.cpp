/*
 * Drives a hub built on scripted vendor clients and checks which attribution calls reach the
 * vendor, by reading the vendor's own call log. Tests that need the hub set any config switch
 * first, then create it and step one frame. From there Init() and pause/resume are the two
 * triggers that may start the client. Events, consent and deep-link data are sent around those
 * triggers to show what is kept, passed on or dropped at each stage.
 */
#include <gtest/gtest.h>

#include "tests/nexari/AnalyticsTestContext.h"

namespace nexari::testing {
namespace {

class TenjinManagerTests : public AnalyticsTestContext {
protected:
    engine::VendorCallLog& Calls() { return vendors.attribution().calls(); }
    // Goes through the hub's global instance, so CreateAnalyticsHub() has to run before the first
    // use.
    MmpManager& Mmp() { return *QVManager::instance->mmpManager(); }
};

TEST_F(TenjinManagerTests, EventsBeforeInitAreSentInOrderRightAfterTheClientConnects) {
    CreateAnalyticsHub();
    StepFrames(1);
    Mmp().SendEvent("3_levels");
    Mmp().SendEvent("5_levels");
    EXPECT_TRUE(Calls().all().empty()) << "no client before the ad client is ready";
    Mmp().Init();
    Mmp().SendEvent("7_levels");
    // The whole sequence is compared, so an extra or moved vendor call fails too. The two events
    // kept from before Init() come straight after Connect, and the one sent after Init() comes
    // last.
    EXPECT_EQ(Calls().Names(), (std::vector<std::string>{"GetInstance", "SetCustomerUserId", "Connect",
                                                         "SendEvent", "SendEvent", "GetDeferredDeeplink",
                                                         "SubscribeAdImpressions", "SendEvent"}));
    // The names above cannot tell one event from another, so the first argument of each SendEvent
    // shows that the order was kept.
    std::vector<std::string> sent;
    for (const auto& call : Calls().all())
        if (call.name == "SendEvent") sent.push_back(call.arguments.at(0));
    EXPECT_EQ(sent, (std::vector<std::string>{"3_levels", "5_levels", "7_levels"}));
    EXPECT_EQ(vendors.attribution().apiKeys(), (std::vector<std::string>{kApiKey}));
    EXPECT_EQ(Calls().Last("SetCustomerUserId")->arguments.at(0),
              QVManager::instance->requestManager()->GetDeviceKey());
    // The API key must not turn up in the text of any log record.
    for (const auto& record : log.sink().Records())
        EXPECT_EQ(record.message.find(kApiKey), std::string::npos);
}

TEST_F(TenjinManagerTests, ReadyHandlersAddedBeforeInitRunOncePerInit) {
    CreateAnalyticsHub();
    StepFrames(1);
    int early = 0, late = 0;
    Mmp().OnMmpsInit.AddListener([&] { ++early; });
    Mmp().Init();
    Mmp().OnMmpsInit.AddListener([&] { ++late; });
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0) << "added after the only Init";
    Mmp().Init();  // a second readiness report starts nothing new
    // The second Init() raises the event again, taking early from 1 to 2, while the client count
    // and the Connect count stay at 1.
    EXPECT_EQ(early, 2);
    EXPECT_EQ(vendors.attribution().instanceCount(), 1);
    EXPECT_EQ(Calls().Count("Connect"), 1u);
}

TEST_F(TenjinManagerTests, WithTenjinOffInitMakesNoAttributionCall) {
    // Set before the hub is created, so the manager never sees the switch on.
    config->MmpTenjin = false;
    CreateAnalyticsHub();
    StepFrames(1);
    bool ready = false;
    Mmp().OnMmpsInit.AddListener([&] { ready = true; });
    Mmp().SendEvent("3_levels");
    Tenjin().SendEvent("direct");  // not listed: nothing is kept for later
    Mmp().Init();
    // A resume can also start the client, so that path is tried as well as Init().
    engine().SetPaused(true);
    engine().SetPaused(false);
    // Readiness is still reported with Tenjin off, so listeners waiting for it are not left
    // hanging.
    EXPECT_TRUE(ready);
    EXPECT_TRUE(Mmp().IsInit());
    EXPECT_EQ(Tenjin().queuedEventCount(), 0u);
    EXPECT_TRUE(Calls().all().empty());
}

TEST_F(TenjinManagerTests, ResumeStartsTheClientOnlyAfterTheHubStartedAndNeverTwice) {
    CreateAnalyticsHub();
    StepFrames(1);
    engine().SetPaused(true);
    engine().SetPaused(false);
    EXPECT_FALSE(Tenjin().IsStarted()) << "the attribution hub has not started yet";
    Mmp().Init();
    engine().SetPaused(true);
    engine().SetPaused(false);
    // Init() already started the client, so the resume after it must add neither an instance nor a
    // Connect.
    EXPECT_EQ(vendors.attribution().instanceCount(), 1);
    EXPECT_EQ(Calls().Count("Connect"), 1u);
    vendors.attribution().ShutdownInstances();
    engine().SetPaused(true);
    engine().SetPaused(false);
    EXPECT_EQ(Calls().Count("Connect"), 2u) << "a client the vendor shut down is started again";
}

TEST_F(TenjinManagerTests, DeepLinkFlagsAreTrueOnlyForTrueInAnyCase) {
    struct Case {
        const char* value;
        bool flag;
    };
    const Case cases[] = {{"true", true}, {"True", true}, {"TRUE", true},
                          {"1", false},   {"yes", false}, {"", false}};
    for (const Case& c : cases) {
        analytics::TenjinData record;
        // Starts as the opposite of the expected result, so a callback that leaves the flag alone
        // fails: for "yes" it starts true and must become false.
        record.clicked_tenjin_link = !c.flag;
        TenjinManager::DeferredDeeplinkCallback(
            record, {{"is_first_session", c.value}, {"clicked_tenjin_link", c.value}});
        EXPECT_EQ(record.is_first_session, c.flag) << c.value;
        EXPECT_EQ(record.clicked_tenjin_link, c.flag) << c.value;
        EXPECT_TRUE(record.is_init);
    }
}

TEST_F(TenjinManagerTests, DeliveredDataFillsTheSessionRecordAndAbsentKeysStay) {
    CreateAnalyticsHub();
    StepFrames(1);
    Mmp().Init();
    // Neither this key nor clicked_tenjin_link is in the delivery below, so both values must
    // outlast it.
    Tenjin().tenjinData->referrer = "earlier";
    Tenjin().tenjinData->clicked_tenjin_link = true;
    StepFrames(1);
    EXPECT_EQ(vendors.attribution().DeliverDeferredDeeplink(
                  {{"is_first_session", "TRUE"}, {"campaign_id", "c-7"}, {"unknown", "x"}}),
              1);
    // Read through the session instead of Tenjin(), which shows that the delivered values reach
    // the session's record.
    const analytics::TenjinData& data = *Analytics().session()->tenjin;
    EXPECT_TRUE(data.is_init);
    EXPECT_TRUE(data.is_first_session);
    EXPECT_EQ(data.campaign_id, "c-7");
    EXPECT_EQ(data.referrer, "earlier");
    EXPECT_TRUE(data.clicked_tenjin_link);
    EXPECT_FALSE(data.advertising_id.has_value());
    engine().SetPaused(true);
    EXPECT_EQ(LastSession()["tenjin"]["campaign_id"], "c-7");
}

TEST_F(TenjinManagerTests, ConsentReachesOnlyAStartedClient) {
    CreateAnalyticsHub();
    StepFrames(1);
    Mmp().SetConsent(true);
    EXPECT_TRUE(Calls().all().empty());
    Mmp().Init();
    Mmp().SetConsent(true);
    Mmp().SetConsent(false);
    // Consent was set to true twice but counts once: the call made before Init() is neither sent
    // then nor replayed when the client starts.
    EXPECT_EQ(Calls().Count("OptIn"), 1u);
    EXPECT_EQ(Calls().Count("OptOut"), 1u);
}

}  // namespace
}  // namespace nexari::testing
