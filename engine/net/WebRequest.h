#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class WebClient;

// One HTTP POST performed on the web client's worker thread and polled by the main
// thread without blocking. Create, configure, send, poll and destroy it on the main
// thread. Destroying it while in flight cancels the transfer; whatever result the
// worker still produces is dropped.
class WebRequest {
public:
    enum class Result {
        InProgress,
        Success,
        ConnectionError,      // refused URL, DNS, connect, TLS, timeout, abort at shutdown
        ProtocolError,        // the server answered with HTTP status >= 400
        DataProcessingError,  // the response could not be taken (too large, bad encoding)
    };

    static constexpr long kDefaultConnectTimeoutMs = 10'000;
    static constexpr long kDefaultTotalTimeoutMs = 30'000;
    static constexpr size_t kDefaultMaxResponseBytes = 8u * 1024u * 1024u;

    // A POST of `body` (raw bytes, sent as given) to `url`. `contentType` becomes the
    // Content-Type header; when empty, no Content-Type header is sent.
    static WebRequest Post(std::string url, std::string body, std::string contentType);

    WebRequest(WebRequest&& other) noexcept;
    // Cancels this request if it is in flight, then takes over `other`.
    WebRequest& operator=(WebRequest&& other) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    // Cancels the transfer if it is still in flight.
    ~WebRequest();

    // Sets a request header before sending, replacing one of the same name (case-insensitive).
    // An invalid name or value, or a header the transfer owns (Host, Content-Length,
    // Transfer-Encoding), makes the request fail with ConnectionError when sent.
    void SetRequestHeader(std::string_view name, std::string_view value);
    // Time allowed to establish the connection (TLS included); must be positive.
    void SetConnectTimeoutMs(long timeoutMs);
    // Time allowed for the whole transfer; must be positive.
    void SetTotalTimeoutMs(long timeoutMs);
    // Largest response body accepted; a larger one gives DataProcessingError.
    void SetMaxResponseBytes(size_t maxBytes);

    // Starts the request on WebClient::Current(). A URL the policy refuses, or a missing
    // or shut-down client, completes it at once as ConnectionError and sends nothing.
    // Only the first call has an effect.
    void SendWebRequest();
    // Starts the request on `client`; otherwise as SendWebRequest().
    void SendWebRequest(WebClient& client);

    // True once the request has a final result. Never blocks.
    bool isDone() const;
    // InProgress until done.
    Result result() const;
    // The HTTP status, or 0 when no response arrived.
    long responseCode() const;
    // Why the request failed; empty on success and while in progress.
    const std::string& error() const;
    // The response body bytes (also for ProtocolError); empty while in progress.
    const std::string& downloadHandlerText() const;
    // The URL as given to Post().
    const std::string& url() const;

private:
    struct Impl;
    explicit WebRequest(std::unique_ptr<Impl> impl);
    void Cancel();

    std::unique_ptr<Impl> _impl;
};

// A short name for logs and test messages ("Success", "ConnectionError", ...).
const char* WebResultName(WebRequest::Result result);

}  // namespace engine
