#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine::testing {

// A request as the loopback server received it.
struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string body;
    // Headers as sent (the server's own pseudo headers removed), sorted by name.
    std::vector<std::pair<std::string, std::string>> headers;

    bool HasHeader(const std::string& name) const;
    std::string Header(const std::string& name) const;
};

// What the server answers to one request.
struct ServerReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::map<std::string, std::string> headers;
    // Send the body with chunked transfer encoding instead of a Content-Length.
    bool chunked = false;
    // Block the handler until the test releases it (or the server stops).
    bool hang = false;
};

// An HTTP server on 127.0.0.1 with an ephemeral port, serving POSTs on its own
// thread. Records every request; answers through a handler the test sets.
class LoopbackServer {
public:
    using Handler = std::function<ServerReply(const ReceivedRequest&)>;

    enum class Transport { Http, HttpsSelfSigned };

    // HttpsSelfSigned serves TLS with a freshly made certificate no CA has signed.
    explicit LoopbackServer(Transport transport = Transport::Http);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void SetHandler(Handler handler);
    int port() const { return _port; }
    // The server's URL on 127.0.0.1, http:// or https:// by transport.
    std::string Url(const std::string& path = "/") const;

    std::vector<ReceivedRequest> Requests() const;
    // Waits (bounded) until `count` requests have arrived, whatever their handler does.
    bool WaitForRequests(size_t count, int maxMs = 5000) const;
    // Handlers blocked by a hanging reply, right now.
    int HangingCount() const;
    // Waits (bounded) until `count` handlers are hanging.
    bool WaitForHanging(int count, int maxMs = 5000) const;
    // Lets every hanging handler return; later hanging replies return at once.
    void ReleaseHanging();

private:
    struct Server;
    std::unique_ptr<Server> _server;
    std::thread _thread;
    int _port = 0;
    bool _tls = false;

    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    Handler _handler;
    std::vector<ReceivedRequest> _requests;
    int _hanging = 0;
    bool _released = false;
};

// A listening TCP socket on 127.0.0.1 that accepts only when asked: tells whether anyone
// connected, or serves one request and returns its bytes exactly as they came.
class RawListener {
public:
    RawListener();
    ~RawListener();
    RawListener(const RawListener&) = delete;
    RawListener& operator=(const RawListener&) = delete;

    int port() const { return _port; }
    // True if a connection is waiting within `waitMs`.
    bool SawConnection(int waitMs) const;
    // Accepts one connection within `maxMs`, reads one request (head and a
    // Content-Length body), answers 200 with an empty body and returns the raw request.
    // Empty when nothing complete arrived in time.
    std::string ServeOne(int maxMs = 5000);

private:
    int _fd = -1;
    int _port = 0;
};

// A loopback port with nothing listening on it (bound once, then closed).
int ClosedLoopbackPort();

// Open file descriptors of this process.
int CountOpenFds();

}  // namespace engine::testing
