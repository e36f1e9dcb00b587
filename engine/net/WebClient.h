#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

namespace net_detail {
class WebClientCore;
}

// Performs web requests on one worker thread that owns every libcurl handle; the
// main thread only hands requests over and polls their results. One per engine
// instance. Create, use, shut down and destroy it on the main thread.
class WebClient {
public:
    static constexpr double kDefaultShutdownSeconds = 3.0;

    // Starts the worker thread. The first client alive becomes Current().
    WebClient();
    // Shuts down with the default flush bound unless Shutdown() already ran.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // The client used by WebRequest::SendWebRequest(); null when none is alive.
    static WebClient* Current();

    // Stops accepting requests, lets pending ones finish for at most `maxSeconds`,
    // then aborts the rest (ConnectionError "aborted at shutdown") and joins the
    // worker. When it returns, no transfer is running. Later calls do nothing.
    void Shutdown(double maxSeconds = kDefaultShutdownSeconds);

    // True until Shutdown() starts.
    bool isRunning() const;
    // Requests handed to the worker that it has not yet finished, aborted or dropped.
    size_t pendingCount() const;
    // Blocks the calling thread until `condition` holds, checking it again each time the
    // worker finishes, aborts or drops a request; false when `maxSeconds` pass first. For
    // tests and tools that wait on the network without stepping frames.
    bool WaitUntil(const std::function<bool()>& condition, double maxSeconds) const;

private:
    friend class WebRequest;
    std::shared_ptr<net_detail::WebClientCore> _core;
    bool _shutDown = false;
};

}  // namespace engine
