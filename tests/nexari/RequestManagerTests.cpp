/*
 * Sends posts through the hub's request manager to a server on the local machine and checks
 * addresses, content, order of answers, logging and what still goes out at quit. A post with a
 * callback is tracked until a frame hands over its answer; one without is sent and its result is
 * not followed. Transfers go on outside the frames, so tests first wait on the web client, with a
 * time limit, and then step frames to receive. The server has to outlive the engine run, because a
 * restart sends what is still pending.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Application.h"
#include "engine/net/WebClient.h"
#include "tests/nexari/AnalyticsTestContext.h"
#include "tests/support/LoopbackServer.h"

namespace nexari::testing {
namespace {

using engine::testing::LoopbackServer;
using engine::testing::ServerReply;

class RequestManagerTests : public AnalyticsTestContext {
protected:
    // The run ends while the server still listens, so its connections close first.
    ~RequestManagerTests() override { RestartEngine(); }
    // Looks the manager up through the current hub on every call, so it stays right after a
    // restart; a hub with a request manager must exist.
    RequestManager& Requests() { return *QVManager::instance->requestManager(); }
    // Upper limit for one wait, so a request that never finishes fails the test instead of
    // blocking it.
    static constexpr double kMaxWaitSeconds = 5.0;
    // Waits on the web client's worker (bounded, without stepping frames) until `count`
    // tracked requests have their result.
    bool WaitForFinished(size_t count) {
        // Gives false both when there is no client and when the time runs out. Finished here means
        // the result has arrived, not that the callback has run; that takes a frame.
        engine::WebClient* client = engine::WebClient::Current();
        return client &&
               client->WaitUntil([&] { return Requests().finishedCount() >= count; }, kMaxWaitSeconds);
    }

    // Steps frames until `done` holds: each frame hands over what was posted, then the
    // wait lasts until the client has nothing in flight.
    bool StepUntilReceived(const std::function<bool()>& done) {
        // The condition is checked before each frame, so nothing is stepped when it already holds.
        // The check after the loop covers the hundredth frame.
        for (int i = 0; i < 100; ++i) {
            if (done()) return true;
            if (engine::WebClient* client = engine::WebClient::Current())
                client->WaitUntil([client] { return client->pendingCount() == 0; }, kMaxWaitSeconds);
            StepFrames(1);
        }
        return done();
    }

    LoopbackServer server;
};

// A development run has no web API address: nothing goes out, one warning says so, and the
// callers hear "no answer" as for a request that could not connect.
TEST_F(RequestManagerTests, WithoutAnAddressNothingIsSentAndOneWarningIsGiven) {
    config->URL_PROD.clear();
    config->URL_DEV.clear();
    CreateAnalyticsHub();
    // A missing answer adds 1 and an answer with text would add 100, so a total of 3 can only mean
    // three callbacks without text.
    int answered = 0;
    for (int i = 0; i < 3; ++i)
        Requests().SendPost(RequestManager::GetUrlEmptyStatic("analytics/session", true), "{}",
                            [&](const std::optional<std::string>& json) { answered += json ? 100 : 1; });
    Requests().SendPost(RequestManager::GetUrlEmptyStatic("x", true), "{}");
    EXPECT_EQ(Requests().trackedCount(), 0u) << "no web request is made";
    EXPECT_EQ(answered, 0) << "answers come on a later frame";
    StepFrames(2);
    EXPECT_EQ(answered, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no web API address is set"), 1u);
    // Counts every warning with the request tag, so together with the line above it shows that no
    // other request warning was given for the four posts.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[Nexari - Request]"), 1u);
    EXPECT_FALSE(log.Contains("web request not sent")) << "no failed-send warning per post";
}

TEST_F(RequestManagerTests, AddressesFollowDevModeUnlessProductionIsAsked) {
    CreateAnalyticsHub();
    struct Case {
        bool devMode;
        bool prod;
        const char* url;
    };
    // The dev address is used in one case of four, dev mode on and production not asked for;
    // asking for production wins over dev mode.
    const Case cases[] = {
        {false, false, "http://127.0.0.1:9/v6/analytics/session"},
        {false, true, "http://127.0.0.1:9/v6/analytics/session"},
        {true, false, "http://127.0.0.1:9/dev/v6/analytics/session"},
        {true, true, "http://127.0.0.1:9/v6/analytics/session"},
    };
    for (const Case& c : cases) {
        RequestManager::DEV_MODE = c.devMode;
        EXPECT_EQ(RequestManager::GetUrlEmptyStatic("analytics/session", c.prod), c.url)
            << "dev " << c.devMode << " prod " << c.prod;
        // The member form never asks for production, so it follows DEV_MODE in every row.
        EXPECT_EQ(Requests().GetUrlEmpty("analytics/session"),
                  RequestManager::GetUrlEmptyStatic("analytics/session", false));
    }
}

TEST_F(RequestManagerTests, UntrackedPostIsSentAsJsonAndNeverReported) {
    CreateAnalyticsHub();
    // The server answers with a failure on purpose: nobody waits for the result of this post, so
    // no error line may appear.
    server.SetHandler([](const auto&) { return ServerReply{500, "down"}; });
    Requests().SendPost(server.Url("/v6/analytics/session"), R"({"a":"é"})");
    EXPECT_EQ(Requests().trackedCount(), 0u);
    // The line is in the log right after SendPost, before any frame, with the body unescaped.
    EXPECT_TRUE(log.Contains(R"([Nexari - Request][POST] )" + server.Url("/v6/analytics/session") +
                             R"( = {"a":"é"})"));
    ASSERT_TRUE(StepUntilReceived([&] { return !server.Requests().empty(); }));
    // Leaves time for a late error line or a second send to show before the checks.
    StepFrames(2);
    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, R"({"a":"é"})");
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    EXPECT_FALSE(log.Contains("[ERROR]"));
}

TEST_F(RequestManagerTests, OneFinishedRequestCompletesPerFrameInTheOrderSent) {
    CreateAnalyticsHub();
    StepFrames(1);
    server.SetHandler([](const engine::testing::ReceivedRequest& r) {
        ServerReply reply{200, "answer " + r.path};
        // Holding back /first makes the requests finish in the opposite order to the one they were
        // sent in, which separates sending order from finishing order.
        reply.hang = r.path == "/first";
        return reply;
    });
    std::vector<std::string> answers;
    auto record = [&](const std::optional<std::string>& json) { answers.push_back(json.value_or("null")); };
    Requests().SendPost(server.Url("/first"), "{}", record);
    Requests().SendPost(server.Url("/second"), "{}", record);
    ASSERT_TRUE(WaitForFinished(1)) << "the second finishes while the first hangs";
    // Makes sure the first request is being held by the server before it is released.
    ASSERT_TRUE(server.WaitForHanging(1));
    server.ReleaseHanging();
    ASSERT_TRUE(WaitForFinished(2));
    // Both results are in by now, yet one frame delivers one answer, the oldest request's; the
    // second needs the next frame.
    StepFrames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"answer /first"}));
    StepFrames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"answer /first", "answer /second"}));
    EXPECT_EQ(Requests().trackedCount(), 0u);
}

TEST_F(RequestManagerTests, ErrorsGiveTheCallbackNullAndLogOnlyWithRequestLogging) {
    struct Case {
        int status;  // 0: nothing listens
        bool requestLogs;
        bool gotNull;
    };
    // The 500 row has request logging off, to show that the callback still gets null while the log
    // stays silent.
    const Case cases[] = {{404, true, true}, {500, false, true}, {0, true, true}, {200, true, false}};
    for (const Case& c : cases) {
        RestartEngine();
        log.Clear();
        config->activeLogs = c.requestLogs ? uint32_t{QVConfig::NXRequests} : 0u;
        CreateAnalyticsHub();
        server.SetHandler([&](const auto&) { return ServerReply{c.status, "body"}; });
        // For status 0 the address names a local port that nothing listens on, so the connection
        // itself fails.
        const std::string url =
            c.status ? server.Url("/x")
                     : "http://127.0.0.1:" + std::to_string(engine::testing::ClosedLoopbackPort()) + "/x";
        // The outer optional tells whether the callback has run, the inner one whether it was
        // given a text. A null answer can thus be told from no answer yet.
        std::optional<std::optional<std::string>> answer;
        Requests().SendPost(url, "{}", [&](const std::optional<std::string>& json) { answer = json; });
        ASSERT_TRUE(StepUntilReceived([&] { return answer.has_value(); })) << "status " << c.status;
        EXPECT_EQ(!answer->has_value(), c.gotNull) << "status " << c.status;
        if (!c.gotNull) {
            EXPECT_EQ(**answer, "body");
        }
        EXPECT_EQ(log.Contains("[Nexari - Request][WebRequest][ERROR] " + url), c.gotNull && c.requestLogs)
            << "status " << c.status;
        // The line for the post itself depends on the logging switch alone, whatever the status.
        EXPECT_EQ(log.Contains("[Nexari - Request][POST]"), c.requestLogs);
    }
}

TEST_F(RequestManagerTests, PostsInFlightAtQuitAreFlushedBeforeTheRunEnds) {
    CreateAnalyticsHub();
    StepFrames(1);
    // One post of each kind, and no frame is stepped after them, so the restart has to get both
    // out.
    Requests().SendPost(server.Url("/untracked"), "1");
    Requests().SendPost(server.Url("/tracked"), "2", [](const auto&) {});
    RestartEngine();  // quit hooks, teardown, and the world's end
    std::vector<std::string> paths;
    for (const auto& r : server.Requests()) paths.push_back(r.path);
    // Which of the two arrives first is not fixed, so the paths are sorted before comparing.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"/tracked", "/untracked"}));
}

TEST_F(RequestManagerTests, TheSessionPostedAtQuitReachesTheServer) {
    // Set before the hub is created. The address stops at "/v" because the manager adds the
    // version number itself, giving the "/v6" expected below.
    config->URL_PROD = server.Url("/v");
    CreateAnalyticsHub();
    StepFrames(2);
    // The test posts nothing itself; the session goes out because the run ends. Finding exactly
    // one request also shows that the two frames before it sent none.
    RestartEngine();
    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/v6/analytics/session");
    const auto body = nlohmann::ordered_json::parse(received[0].body);
    // Both numbers count fields, 14 at the top level and 29 inside "session", so adding or
    // removing a field means changing them.
    EXPECT_EQ(body.size(), 14u);
    EXPECT_EQ(body["session"].size(), 29u);
}

TEST_F(RequestManagerTests, AnEmptyAdvertisingIdAnswerKeepsTheStoredOne) {
    engine::Application::SetAdvertisingIdentifier("");
    QVManager* hub = CreateAnalyticsHub();
    // Stored before the first frame, so the device's answer, taken in during the frames below,
    // meets an existing value.
    hub->dataManager()->SetAdvertisingId("kept");
    StepFrames(3);
    EXPECT_EQ(Requests().GetDeviceAdvertisingId(), "kept");
    engine::Application::SetAdvertisingIdentifier("fresh");
    hub = NextRun();
    // NextRun builds a hub with the core managers alone, so the request manager has to be added by
    // hand.
    hub->gameObject().AddComponent<RequestManager>();
    StepFrames(3);
    // The identifier is a static setting, so it is put back here. The check after it reads the
    // stored value, which must still be the one taken in during the frames.
    engine::Application::SetAdvertisingIdentifier("");
    EXPECT_EQ(hub->dataManager()->GetAdvertisingId(), "fresh");
}

}  // namespace
}  // namespace nexari::testing
