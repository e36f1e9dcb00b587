/*
 * Tests the web request class end to end through a client with its own worker, talking to servers
 * on the loopback interface. A typical test sets the server's handler, sends a request, waits with
 * a time limit, then compares the client's result with what the server received. Raw listeners
 * take the server's place where the exact bytes matter or where no connection may arrive at all.
 * Requests refused by URL, by header or for lack of a running client must be done when the send
 * call returns. The remaining tests cover timeouts, cancellation and shutdown.
 */
#include "engine/net/WebRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/WebClient.h"
#include "tests/support/CaseNames.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"

namespace engine {

// Lets test failures name the result instead of printing its bytes.
void PrintTo(WebRequest::Result result, std::ostream* out) {
    *out << WebResultName(result);
}

namespace {

using ::testing::HasSubstr;
using Result = WebRequest::Result;
using engine::testing::LoopbackServer;
using engine::testing::RawListener;
using engine::testing::ReceivedRequest;
using engine::testing::ServerReply;

// The same 5 s limit in two units, as PollUntil counts milliseconds and the client's wait counts
// seconds. Dividing by 1000.0 keeps the division in floating point.
constexpr int kMaxWaitMs = 5000;
constexpr double kMaxWaitSeconds = kMaxWaitMs / 1000.0;

// Polls `done` until it holds or `maxMs` passes. Only for what no event reports (the
// server closing its side of a connection); requests are waited for on the client.
bool PollUntil(const std::function<bool()>& done, int maxMs = kMaxWaitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    // The condition is tested before the deadline, so it is checked at least once even when
    // `maxMs` is 0.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Waits on the client's worker until `request` has its result.
bool WaitDone(const WebClient& client, const WebRequest& request) {
    // The wait is bounded, so a request that never finishes fails the calling test's assertion
    // instead of blocking the run.
    return client.WaitUntil([&] { return request.isDone(); }, kMaxWaitSeconds);
}

// Points every proxy variable libcurl reads at `port` for the lifetime of the guard.
class ProxyEnvironment {
public:
    explicit ProxyEnvironment(int port) {
        const std::string proxy = "http://127.0.0.1:" + std::to_string(port);
        for (const char* name : kNames) {
            // The 1 replaces a value that is already set. setenv copies the string, so `proxy` may
            // go out of scope.
            setenv(name, proxy.c_str(), 1);
        }
    }
    ~ProxyEnvironment() {
        for (const char* name : kNames) {
            unsetenv(name);
        }
    }

private:
    static constexpr const char* kNames[] = {"http_proxy",  "HTTP_PROXY", "https_proxy",
                                             "HTTPS_PROXY", "all_proxy",  "ALL_PROXY"};
};

// Holds a running server and a client for each test. The destructor body runs while both are
// alive: it lets held replies go before shutting down the client. Members are then destroyed in
// reverse order, the client before the server it talks to.
class WebRequestTests : public ::testing::Test {
protected:
    ~WebRequestTests() override {
        server.ReleaseHanging();
        client.Shutdown();
    }

    // A reply that the server holds back, which keeps a request in flight until it is cancelled,
    // times out or is released.
    ServerReply Hang() {
        ServerReply reply;
        reply.hang = true;
        return reply;
    }

    engine::testing::LogCapture log;
    LoopbackServer server;
    WebClient client;
};

TEST_F(WebRequestTests, PostDeliversExactBodyAndOnlyTheCallersHeaders) {
    // Large enough that a client adding "Expect: 100-continue" would do so, with a NUL,
    // UTF-8 and bytes that are not valid UTF-8.
    std::string body("start\0mid\xC3\xA9\xFF\xFE", 14);
    // Each step adds 8 bytes to the 14 at the start, so the body ends at 1,500,006. The explicit
    // lengths keep the NULs, where a plain literal would stop.
    while (body.size() < 1'500'000) {
        body += std::string("chunk\0\x01\x80", 8);
    }
    server.SetHandler([](const ReceivedRequest& request) {
        ServerReply reply;
        reply.body = std::string("echo\0", 5) + request.body.substr(0, 64);
        reply.contentType = "application/octet-stream";
        return reply;
    });

    WebRequest request = WebRequest::Post(server.Url("/collect"), body, "application/vnd.game+bin");
    request.SetRequestHeader("X-Session", "abc 123");
    // Without an argument the request goes to the current client, which is the fixture's, as it is
    // the first one alive.
    request.SendWebRequest();
    ASSERT_TRUE(WaitDone(client, request));

    EXPECT_EQ(request.result(), Result::Success) << request.error();
    EXPECT_EQ(request.responseCode(), 200);
    EXPECT_TRUE(request.error().empty());
    // The text holds NULs, so this also proves that the reply is not cut at the first one.
    EXPECT_EQ(request.downloadHandlerText(), std::string("echo\0", 5) + body.substr(0, 64));
    EXPECT_EQ(request.url(), server.Url("/collect"));

    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    const ReceivedRequest& got = received.front();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.path, "/collect");
    // Compared inside EXPECT_TRUE so that a failure prints the two sizes and not 1.5 MB of binary
    // data.
    EXPECT_TRUE(got.body == body) << "body differs (" << got.body.size() << " of " << body.size()
                                  << " bytes)";
    EXPECT_EQ(got.Header("Content-Type"), "application/vnd.game+bin");
    EXPECT_EQ(got.Header("Content-Length"), std::to_string(body.size()));
    EXPECT_EQ(got.Header("X-Session"), "abc 123");
    // Host and Content-Length are the only names here that the caller did not supply. A default
    // such as User-Agent, Accept or Expect would be reported as unexpected.
    const std::set<std::string> allowed = {"Host", "Content-Length", "Content-Type", "X-Session"};
    for (const auto& [name, value] : got.headers) {
        EXPECT_TRUE(allowed.count(name)) << "unexpected header " << name << ": " << value;
    }
}

TEST_F(WebRequestTests, ContentTypeIsExactlyWhatTheCallerSet) {
    struct Case {
        std::string contentType;
        std::string overrideName;  // SetRequestHeader name, empty for none
        std::string overrideValue;
        std::optional<std::string> expected;  // nullopt: no Content-Type header at all
    };
    // A content type passed to Post is sent unchanged, and an empty one sends no header. A header
    // set by the caller replaces it, whatever the case of its name, as the third row shows.
    const std::vector<Case> cases = {
        {"application/json; charset=utf-8", "", "", "application/json; charset=utf-8"},
        {"", "", "", std::nullopt},
        {"text/plain", "content-type", "application/x-custom", "application/x-custom"},
        {"", "Content-Type", "application/json", "application/json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("contentType '" + c.contentType + "' override '" + c.overrideValue + "'");
        // The server keeps the requests of earlier rounds, so each round checks that the count
        // grew by one and reads the last entry.
        const size_t before = server.Requests().size();
        WebRequest request = WebRequest::Post(server.Url(), "{}", c.contentType);
        if (!c.overrideName.empty()) {
            request.SetRequestHeader(c.overrideName, c.overrideValue);
        }
        request.SendWebRequest(client);
        ASSERT_TRUE(WaitDone(client, request));
        ASSERT_EQ(request.result(), Result::Success) << request.error();
        const auto received = server.Requests();
        ASSERT_EQ(received.size(), before + 1);
        const ReceivedRequest& got = received.back();
        EXPECT_EQ(got.HasHeader("Content-Type"), c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(got.Header("Content-Type"), *c.expected);
        }
    }
}

TEST_F(WebRequestTests, WireCarriesOnlyTheMinimalAndTheCallersHeaders) {
    RawListener wire;
    WebRequest request = WebRequest::Post("http://127.0.0.1:" + std::to_string(wire.port()) + "/wire",
                                          std::string("a\0b", 3), "text/plain");
    request.SetRequestHeader("X-Session", "s1");
    request.SetRequestHeader("X-Empty", "");
    request.SendWebRequest(client);
    // The test plays the server itself here, so it has to take in and answer the request before
    // waiting for the result.
    const std::string raw = wire.ServeOne();
    ASSERT_FALSE(raw.empty()) << "no complete request arrived";
    ASSERT_TRUE(WaitDone(client, request));
    EXPECT_EQ(request.result(), Result::Success) << request.error();

    const size_t headEnd = raw.find("\r\n\r\n");
    ASSERT_NE(headEnd, std::string::npos);
    // Skips the 4 bytes of the blank line. Whatever follows must be the 3-byte body and nothing
    // more.
    EXPECT_EQ(raw.substr(headEnd + 4), std::string("a\0b", 3));
    std::vector<std::string> lines;
    // Splits the head at each CRLF. The last header's CRLF is the first half of the blank line, so
    // that find returns `headEnd` and the next start lies past it, which ends the loop.
    for (size_t start = 0; start < headEnd;) {
        const size_t end = raw.find("\r\n", start);
        lines.push_back(raw.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "POST /wire HTTP/1.1");
    // Drops the request line. A multiset ignores the order of the headers but still notices one
    // that is sent twice.
    const std::multiset<std::string> headers(lines.begin() + 1, lines.end());
    // The header with an empty value is still sent, as its name and a colon with no space after
    // it.
    const std::multiset<std::string> expected = {"Host: 127.0.0.1:" + std::to_string(wire.port()),
                                                 "Content-Length: 3", "Content-Type: text/plain",
                                                 "X-Session: s1", "X-Empty:"};
    EXPECT_EQ(headers, expected);
}

struct StatusCase {
    int status;
    Result expected;
};

class WebRequestStatusTests : public WebRequestTests, public ::testing::WithParamInterface<StatusCase> {};

// A status counts as an answer even when it is an error: code and body stay readable, and only a
// protocol error fills in the error text, which names the status.
TEST_P(WebRequestStatusTests, StatusMapsToResultAndKeepsBody) {
    const StatusCase c = GetParam();
    server.SetHandler([&](const ReceivedRequest&) {
        ServerReply reply;
        reply.status = c.status;
        reply.body = "page for " + std::to_string(c.status);
        return reply;
    });
    WebRequest request = WebRequest::Post(server.Url("/x"), "payload", "text/plain");
    request.SendWebRequest(client);
    ASSERT_TRUE(WaitDone(client, request));
    EXPECT_EQ(request.result(), c.expected) << WebResultName(request.result()) << ": " << request.error();
    EXPECT_EQ(request.responseCode(), c.status);
    EXPECT_EQ(request.downloadHandlerText(), "page for " + std::to_string(c.status));
    if (c.expected == Result::ProtocolError) {
        EXPECT_THAT(request.error(), HasSubstr(std::to_string(c.status)));
    } else {
        EXPECT_TRUE(request.error().empty()) << request.error();
    }
}

// 399 and 400 sit on either side of the boundary between success and protocol error.
INSTANTIATE_TEST_SUITE_P(
    Statuses, WebRequestStatusTests,
    ::testing::Values(StatusCase{200, Result::Success}, StatusCase{201, Result::Success},
                      StatusCase{399, Result::Success}, StatusCase{400, Result::ProtocolError},
                      StatusCase{404, Result::ProtocolError}, StatusCase{500, Result::ProtocolError},
                      StatusCase{503, Result::ProtocolError}),
    tvr::testing::NameFrom([](const StatusCase& row) { return "status " + std::to_string(row.status); }));

TEST_F(WebRequestTests, ClosedPortIsConnectionError) {
    const int port = engine::testing::ClosedLoopbackPort();
    WebRequest request =
        WebRequest::Post("http://127.0.0.1:" + std::to_string(port) + "/", "x", "text/plain");
    request.SendWebRequest(client);
    ASSERT_TRUE(WaitDone(client, request));
    EXPECT_EQ(request.result(), Result::ConnectionError);
    // 0 stands for no response at all, which tells a failed connection from an HTTP error status.
    EXPECT_EQ(request.responseCode(), 0);
    EXPECT_FALSE(request.error().empty());
}

TEST_F(WebRequestTests, HangingServerHitsTheTotalTimeout) {
    server.SetHandler([this](const ReceivedRequest&) { return Hang(); });
    WebRequest request = WebRequest::Post(server.Url(), "x", "text/plain");
    // Far below the 5 s that the test waits, so the request's own limit is what ends it.
    request.SetTotalTimeoutMs(300);
    request.SendWebRequest(client);
    ASSERT_TRUE(WaitDone(client, request));
    EXPECT_EQ(request.result(), Result::ConnectionError);
    EXPECT_THAT(request.error(), HasSubstr("timed out"));
    EXPECT_EQ(request.responseCode(), 0);
}

TEST_F(WebRequestTests, ResponseOverTheLimitIsDataProcessingError) {
    // With Content-Length the size is known before the body arrives; with chunks it shows only as
    // the bytes are counted. The 4096-byte reply must break the 1024-byte limit either way.
    for (const bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with Content-Length");
        server.SetHandler([chunked](const ReceivedRequest&) {
            ServerReply reply;
            reply.body = std::string(4096, 'z');
            reply.chunked = chunked;
            return reply;
        });
        WebRequest request = WebRequest::Post(server.Url(), "x", "text/plain");
        request.SetMaxResponseBytes(1024);
        request.SendWebRequest(client);
        ASSERT_TRUE(WaitDone(client, request));
        EXPECT_EQ(request.result(), Result::DataProcessingError) << request.error();
        EXPECT_THAT(request.error(), HasSubstr("1024"));
    }
}

TEST_F(WebRequestTests, UrlOutsideThePolicyIsRefusedWithoutAnyConnection) {
    // Proxies point at a local listener: were anything sent, directly or through a
    // proxy, the listener would see a connection.
    RawListener listener;
    // Set before the first send, so the variables are in place whenever the client might read
    // them.
    ProxyEnvironment proxies(listener.port());
    for (const std::string url : {"http://10.1.2.3/", "http://example.invalid/", "ftp://127.0.0.1/",
                                  "file:///etc/hosts", "not a url"}) {
        SCOPED_TRACE(url);
        WebRequest request = WebRequest::Post(url, "secret=1", "text/plain");
        request.SendWebRequest(client);
        // Checked without waiting: the refusal takes place on the calling thread, and the pending
        // count below shows that nothing was queued.
        ASSERT_TRUE(request.isDone()) << "a refused request completes inside SendWebRequest";
        EXPECT_EQ(request.result(), Result::ConnectionError);
        EXPECT_THAT(request.error(), HasSubstr("refused"));
        EXPECT_EQ(client.pendingCount(), 0u);
    }
    // Allows 50 ms for a stray connection to show up, as one would arrive on its own time.
    EXPECT_FALSE(listener.SawConnection(50));
    EXPECT_TRUE(server.Requests().empty());
    // The request body must not reach the log along with the refusal.
    EXPECT_FALSE(log.Contains("secret=1"));
}

TEST_F(WebRequestTests, LoopbackRequestIgnoresProxyEnvironment) {
    RawListener listener;
    ProxyEnvironment proxies(listener.port());
    WebRequest request = WebRequest::Post(server.Url(), "x", "text/plain");
    request.SendWebRequest(client);
    ASSERT_TRUE(WaitDone(client, request));
    EXPECT_EQ(request.result(), Result::Success) << request.error();
    EXPECT_EQ(server.Requests().size(), 1u);
    // No extra wait is needed: the request has finished and the server has received it, so a
    // detour through the proxy would already have been seen.
    EXPECT_FALSE(listener.SawConnection(0));
}

// The server signs its own certificate, so the TLS handshake fails before any HTTP data is sent.
TEST_F(WebRequestTests, HttpsWithAnUntrustedCertificateIsRefused) {
    LoopbackServer tls(LoopbackServer::Transport::HttpsSelfSigned);
    WebRequest request = WebRequest::Post(tls.Url(), "secret", "text/plain");
    request.SendWebRequest(client);
    ASSERT_TRUE(WaitDone(client, request));
    EXPECT_EQ(request.result(), Result::ConnectionError);
    EXPECT_THAT(request.error(), HasSubstr("certificate"));
    EXPECT_TRUE(tls.Requests().empty()) << "the body must not be sent over an unverified connection";
}

TEST_F(WebRequestTests, RedirectIsNotFollowed) {
    RawListener elsewhere;
    server.SetHandler([&](const ReceivedRequest&) {
        ServerReply reply;
        reply.status = 302;
        // The target is a live listener, so a client that followed the redirect would be seen
        // connecting to it.
        reply.headers["Location"] = "http://127.0.0.1:" + std::to_string(elsewhere.port()) + "/";
        return reply;
    });
    WebRequest request = WebRequest::Post(server.Url(), "x", "text/plain");
    request.SendWebRequest(client);
    ASSERT_TRUE(WaitDone(client, request));
    EXPECT_EQ(request.responseCode(), 302);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_FALSE(elsewhere.SawConnection(50));
}

TEST_F(WebRequestTests, InvalidHeaderFailsTheRequestAndSendsNothing) {
    // A space or an empty name is no valid header name, and a line break in a value would start a
    // second header. Content-Length and Host belong to the client; the lower-case "host" shows
    // that the letter case of the name does not matter.
    const std::vector<std::pair<std::string, std::string>> headers = {
        {"Bad Name", "x"},
        {"", "x"},
        {"X-Inject", "a\r\nX-Evil: 1"},
        {"X-Nul", std::string("a\0b", 3)},
        {"Content-Length", "1"},
        {"host", "other.example"},
    };
    for (const auto& [name, value] : headers) {
        SCOPED_TRACE("header '" + name + "'");
        WebRequest request = WebRequest::Post(server.Url(), "x", "text/plain");
        request.SetRequestHeader(name, value);
        request.SendWebRequest(client);
        // Like a refused URL, a bad header ends the request inside the send call, so no wait is
        // needed.
        ASSERT_TRUE(request.isDone());
        EXPECT_EQ(request.result(), Result::ConnectionError);
        EXPECT_THAT(request.error(), HasSubstr("header"));
    }
    EXPECT_EQ(client.pendingCount(), 0u);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WebRequestTests, OnlyTheFirstSendCounts) {
    WebRequest request = WebRequest::Post(server.Url(), "x", "text/plain");
    request.SendWebRequest(client);
    // Set between the two sends: it must neither change the request under way nor go out with a
    // second one.
    request.SetRequestHeader("X-Late", "1");
    request.SendWebRequest(client);
    ASSERT_TRUE(WaitDone(client, request));
    EXPECT_EQ(request.result(), Result::Success);
    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_FALSE(received[0].HasHeader("X-Late"));
}

TEST_F(WebRequestTests, NonPositiveTimeoutIsRejectedNotTreatedAsUnlimited) {
    server.SetHandler([this](const ReceivedRequest&) { return Hang(); });
    WebRequest request = WebRequest::Post(server.Url(), "x", "text/plain");
    request.SetTotalTimeoutMs(300);
    // Both bad values must leave the earlier settings alone. If 0 meant no limit, or brought back
    // the 30 s default, the request would outlast the 5 s wait; only the 300 ms set before can end
    // it in time.
    request.SetTotalTimeoutMs(0);
    request.SetConnectTimeoutMs(-1);
    request.SendWebRequest(client);
    ASSERT_TRUE(WaitDone(client, request));
    EXPECT_THAT(request.error(), HasSubstr("timed out"));
}

TEST_F(WebRequestTests, RequestDestroyedInFlightIsCancelled) {
    server.SetHandler([this](const ReceivedRequest&) { return Hang(); });
    std::optional<WebRequest> request = WebRequest::Post(server.Url(), "x", "text/plain");
    request->SendWebRequest(client);
    // Makes sure the request has reached the server; otherwise the reset could hit one that was
    // not yet in flight.
    ASSERT_TRUE(server.WaitForHanging(1));
    request.reset();
    // The server still holds its reply, so the count can drop to 0 only through the cancellation.
    EXPECT_TRUE(client.WaitUntil([&] { return client.pendingCount() == 0; }, kMaxWaitSeconds));

    // Replacing an in-flight request by assignment cancels it too.
    WebRequest replaced = WebRequest::Post(server.Url(), "x", "text/plain");
    replaced.SendWebRequest(client);
    // The first reply is still held back, so this request is the second one hanging.
    ASSERT_TRUE(server.WaitForHanging(2));
    replaced = WebRequest::Post(server.Url(), "y", "text/plain");
    EXPECT_TRUE(client.WaitUntil([&] { return client.pendingCount() == 0; }, kMaxWaitSeconds));
    // The request assigned in was never sent, so it has no result and adds nothing to the pending
    // count.
    EXPECT_FALSE(replaced.isDone());
}

TEST_F(WebRequestTests, ShutdownAbortsAHangingRequestWithinItsBound) {
    server.SetHandler([this](const ReceivedRequest&) { return Hang(); });
    WebRequest request = WebRequest::Post(server.Url(), "x", "text/plain");
    request.SendWebRequest(client);
    ASSERT_TRUE(server.WaitForHanging(1));

    const auto start = std::chrono::steady_clock::now();
    // The server never answers, so Shutdown has to give up on the request after 0.2 s and finish
    // it with an error.
    client.Shutdown(0.2);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Far below the request's own 30 s timeout: the bound, not the request, ended the wait.
    EXPECT_LT(seconds, 5.0);

    ASSERT_TRUE(request.isDone());
    EXPECT_EQ(request.result(), Result::ConnectionError);
    EXPECT_EQ(request.error(), "aborted at shutdown");
    EXPECT_EQ(client.pendingCount(), 0u);
    EXPECT_FALSE(client.isRunning());
    EXPECT_TRUE(log.Contains("aborted at shutdown"));

    client.Shutdown(0.2);  // idempotent
    WebRequest late = WebRequest::Post(server.Url(), "x", "text/plain");
    // After the shutdown a send fails at once, with a message that tells it from a request aborted
    // on the way.
    late.SendWebRequest(client);
    ASSERT_TRUE(late.isDone());
    EXPECT_EQ(late.result(), Result::ConnectionError);
    EXPECT_THAT(late.error(), HasSubstr("shut down"));
}

TEST_F(WebRequestTests, ShutdownFlushesUnreadRequestsAndClosesEverySocket) {
    // Taken before the local client exists, so the sockets it opens must all be gone for the count
    // to match again.
    const int fdsBefore = engine::testing::CountOpenFds();
    std::vector<WebRequest> requests;
    {
        WebClient local;
        for (int i = 0; i < 100; ++i) {
            // As the vector grows it relocates requests that are already in flight, and that must
            // not cancel them.
            requests.push_back(
                WebRequest::Post(server.Url("/n" + std::to_string(i)), std::to_string(i), "text/plain"));
            requests.back().SendWebRequest(local);
        }
        // Called without waiting for a single result: within its 10 s bound, Shutdown has to
        // finish the queue and not drop it.
        local.Shutdown(10.0);
        EXPECT_EQ(local.pendingCount(), 0u);
    }
    for (const WebRequest& request : requests) {
        // The client is already destroyed here, so a request must keep its result independently of
        // it.
        ASSERT_TRUE(request.isDone());
        EXPECT_EQ(request.result(), Result::Success) << request.error();
    }
    EXPECT_EQ(server.Requests().size(), 100u);
    // The server closes its side once it sees ours closed; wait for that, bounded.
    EXPECT_TRUE(PollUntil([&] { return engine::testing::CountOpenFds() == fdsBefore; }))
        << engine::testing::CountOpenFds() << " open descriptors, " << fdsBefore << " before";
}

// A plain test without the fixture, whose own client would already be the current one.
TEST(WebClientTests, FirstLiveClientIsCurrent) {
    engine::testing::LogCapture log;
    ASSERT_EQ(WebClient::Current(), nullptr);
    {
        WebClient first;
        EXPECT_EQ(WebClient::Current(), &first);
        {
            WebClient second;
            // A later client does not take over, and its destruction leaves the first one in
            // place.
            EXPECT_EQ(WebClient::Current(), &first);
        }
        EXPECT_EQ(WebClient::Current(), &first);
    }
    EXPECT_EQ(WebClient::Current(), nullptr);

    // With no client alive the request fails inside the send call, so nothing tries to connect to
    // this address.
    WebRequest request = WebRequest::Post("http://127.0.0.1:1/", "x", "text/plain");
    request.SendWebRequest();
    ASSERT_TRUE(request.isDone());
    EXPECT_EQ(request.result(), Result::ConnectionError);
    EXPECT_THAT(request.error(), HasSubstr("no web client"));
}

}  // namespace
}  // namespace engine
