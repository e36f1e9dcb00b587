/*
 * Implements the owner's side of a single POST, which is configured, sent once and then polled.
 * Setters collect values in Impl; SendWebRequest validates them, moves them into options and
 * submits these with a shared WebRequestState to the client's core. The worker fills that state,
 * and the first getter called after it is marked done moves the result into Impl through Sync.
 * Errors found before submission skip the worker and complete the request through CompleteNow. A
 * moved-from request has no Impl, which the public methods tolerate.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/UrlPolicy.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequestState.h"

namespace engine {

namespace {

constexpr std::string_view kLogCategory = "net";

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// RFC 9110 token characters.
bool IsTokenChar(unsigned char c) {
    if (std::isalnum(c)) {
        return true;
    }
    constexpr std::string_view kExtra = "!#$%&'*+-.^_`|~";
    return kExtra.find(static_cast<char>(c)) != std::string_view::npos;
}

// Returns why the header cannot be sent, or an empty string when it can.
std::string CheckHeader(std::string_view name, std::string_view value) {
    // The empty name needs its own test, as all_of is true for an empty range.
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return IsTokenChar(c); })) {
        return "invalid request header name";
    }
    // CR, LF or NUL in a value would let it inject further headers.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
        // Names the header but leaves out its value, because this text is logged by CompleteNow.
        return Str("invalid value for request header '", name, "'");
    }
    for (std::string_view owned : {"Host", "Content-Length", "Transfer-Encoding"}) {
        if (EqualsIgnoreCase(name, owned)) {
            return Str("request header '", name, "' is set by the client and cannot be overridden");
        }
    }
    return {};
}

// The getters return references, so their "nothing yet" value needs to outlive the call.
const std::string kEmpty;

}  // namespace

// `state` is set only between an accepted submission and Sync or Cancel, so a non-null state means
// there is something to cancel or collect.
struct WebRequest::Impl {
    std::string url;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    long connectTimeoutMs = kDefaultConnectTimeoutMs;
    long totalTimeoutMs = kDefaultTotalTimeoutMs;
    size_t maxResponseBytes = kDefaultMaxResponseBytes;
    std::string headerError;  // the first refused header; fails the request when sent
    bool sent = false;

    std::shared_ptr<net_detail::WebRequestState> state;
    // Weak, so that a pending request does not keep the core and its worker alive.
    std::weak_ptr<net_detail::WebClientCore> client;

    // The owner's copy of the result, taken once the worker has released it.
    bool done = false;
    Result result = Result::InProgress;
    long responseCode = 0;
    std::string error;
    std::string text;

    // The acquire load pairs with the release store in Publish; only after it are the plain fields
    // safe to read and the strings free to be moved. Dropping `state` turns a later Cancel into a
    // no-op.
    void Sync() {
        if (done || !state || !state->done.load(std::memory_order_acquire)) {
            return;
        }
        result = state->result;
        responseCode = state->responseCode;
        error = std::move(state->error);
        text = std::move(state->body);
        done = true;
        state.reset();
        client.reset();
    }

    // Used when nothing was handed to the worker, so responseCode stays 0 and there is no state to
    // release.
    void CompleteNow(std::string why) {
        Log::Warning(Str("web request not sent: ", why), kLogCategory);
        result = Result::ConnectionError;
        error = std::move(why);
        done = true;
    }
};

WebRequest::WebRequest(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

WebRequest::WebRequest(WebRequest&& other) noexcept = default;

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    // Without this test, self-assignment would cancel the request's own transfer.
    if (this != &other) {
        // Needed before Impl is replaced, because destroying an Impl does not by itself stop the
        // transfer.
        Cancel();
        _impl = std::move(other._impl);
    }
    return *this;
}

WebRequest::~WebRequest() {
    Cancel();
}

// Leaves `done` false, so it suits only callers about to discard Impl, as the destructor and move
// assignment do.
void WebRequest::Cancel() {
    if (!_impl || !_impl->state) {
        return;
    }
    // Set before the wake-up so that the loop pass it triggers sees the flag. If the client is
    // already gone, there is no worker left to tell.
    _impl->state->cancelled.store(true, std::memory_order_release);
    if (const auto core = _impl->client.lock()) {
        net_detail::WakeClient(*core);
    }
    _impl->state.reset();
    _impl->client.reset();
}

WebRequest WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto impl = std::make_unique<Impl>();
    impl->url = std::move(url);
    impl->body = std::move(body);
    WebRequest request(std::move(impl));
    if (!contentType.empty()) {
        // Passes through the usual header check, so a bad content type shows up as a failure at
        // send time and not here.
        request.SetRequestHeader("Content-Type", contentType);
    }
    return request;
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    if (!_impl) {
        return;
    }
    if (_impl->sent) {
        Log::Warning(Str("request header '", name, "' set after sending; ignored"), kLogCategory);
        return;
    }
    std::string problem = CheckHeader(name, value);
    if (!problem.empty()) {
        // Keeps the first problem only. A refused header also leaves any earlier value of that
        // name in place, but the request will fail regardless.
        if (_impl->headerError.empty()) {
            _impl->headerError = std::move(problem);
        }
        return;
    }
    auto& headers = _impl->headers;
    const auto existing = std::find_if(headers.begin(), headers.end(), [&](const auto& header) {
        return EqualsIgnoreCase(header.first, name);
    });
    if (existing != headers.end()) {
        // The first spelling and position stay: "X-Mode" followed by "x-mode" leaves one entry,
        // named "X-Mode", with the second value.
        existing->second = std::string(value);
    } else {
        headers.emplace_back(std::string(name), std::string(value));
    }
}

void WebRequest::SetConnectTimeoutMs(long timeoutMs) {
    if (!_impl) {
        return;
    }
    if (timeoutMs <= 0) {
        // Zero would mean "no timeout" to the transport; never allow that by accident.
        Log::Warning(Str("connect timeout must be positive, got ", timeoutMs, " ms; kept ",
                         _impl->connectTimeoutMs, " ms"),
                     kLogCategory);
        return;
    }
    // Copied into the options on sending, so a change after that does not affect the running
    // transfer.
    _impl->connectTimeoutMs = timeoutMs;
}

void WebRequest::SetTotalTimeoutMs(long timeoutMs) {
    if (!_impl) {
        return;
    }
    if (timeoutMs <= 0) {
        Log::Warning(Str("total timeout must be positive, got ", timeoutMs, " ms; kept ",
                         _impl->totalTimeoutMs, " ms"),
                     kLogCategory);
        return;
    }
    _impl->totalTimeoutMs = timeoutMs;
}

void WebRequest::SetMaxResponseBytes(size_t maxBytes) {
    if (_impl) {
        // Zero is accepted and means that only an empty body passes, since OnResponseBytes
        // compares 0 + bytes > 0.
        _impl->maxResponseBytes = maxBytes;
    }
}

void WebRequest::SendWebRequest() {
    if (!_impl) {
        return;
    }
    WebClient* client = WebClient::Current();
    if (client == nullptr) {
        // A repeated call without a client must not overwrite the result already stored.
        if (!_impl->sent) {
            _impl->sent = true;
            _impl->CompleteNow("no web client is running");
        }
        return;
    }
    SendWebRequest(*client);
}

void WebRequest::SendWebRequest(WebClient& client) {
    if (!_impl) {
        return;
    }
    Impl& impl = *_impl;
    if (impl.sent) {
        Log::Warning("SendWebRequest called again on the same request; ignored", kLogCategory);
        return;
    }
    // Set before the checks, so a request that is refused cannot be sent again.
    impl.sent = true;

    if (!impl.headerError.empty()) {
        impl.CompleteNow(impl.headerError);
        return;
    }
    UrlPolicyVerdict verdict = CheckUrlPolicy(impl.url);
    if (!verdict.allowed) {
        impl.CompleteNow(Str("URL refused: ", verdict.reason));
        return;
    }
    const std::shared_ptr<net_detail::WebClientCore> core = client._core;
    if (!core) {
        impl.CompleteNow("web client is shut down");
        return;
    }

    net_detail::WebRequestOptions options;
    // The normalised form goes to the worker, which checks and uses that same string; impl.url
    // keeps the caller's text for url().
    options.url = std::move(verdict.normalizedUrl);
    options.plainHttp = verdict.plainHttp;
    // Body and headers are moved out, so Impl could not be sent a second time even if `sent`
    // allowed it.
    options.body = std::move(impl.body);
    options.headers = std::move(impl.headers);
    options.connectTimeoutMs = impl.connectTimeoutMs;
    options.totalTimeoutMs = impl.totalTimeoutMs;
    options.maxResponseBytes = impl.maxResponseBytes;

    auto state = std::make_shared<net_detail::WebRequestState>();
    if (!net_detail::SubmitToClient(*core, state, std::move(options))) {
        impl.CompleteNow("web client is shut down");
        return;
    }
    // Stored only after acceptance; a refused submission leaves no state behind for Cancel to act
    // on.
    impl.state = std::move(state);
    impl.client = core;
}

// Polling is what drives the hand-over: Sync changes Impl through the pointer even though this
// method is const. The other result getters call it too, so they work without a separate isDone()
// first.
bool WebRequest::isDone() const {
    if (!_impl) {
        return false;
    }
    _impl->Sync();
    return _impl->done;
}

WebRequest::Result WebRequest::result() const {
    return isDone() ? _impl->result : Result::InProgress;
}

long WebRequest::responseCode() const {
    return isDone() ? _impl->responseCode : 0;
}

const std::string& WebRequest::error() const {
    // A reference taken before completion points to kEmpty and will not change later, so ask again
    // once the request is done.
    return isDone() ? _impl->error : kEmpty;
}

const std::string& WebRequest::downloadHandlerText() const {
    return isDone() ? _impl->text : kEmpty;
}

const std::string& WebRequest::url() const {
    return _impl ? _impl->url : kEmpty;
}

const char* WebResultName(WebRequest::Result result) {
    switch (result) {
        case WebRequest::Result::InProgress:
            return "InProgress";
        case WebRequest::Result::Success:
            return "Success";
        case WebRequest::Result::ConnectionError:
            return "ConnectionError";
        case WebRequest::Result::ProtocolError:
            return "ProtocolError";
        case WebRequest::Result::DataProcessingError:
            return "DataProcessingError";
    }
    // Reached only for a value outside the enumerators, such as one made by a cast.
    return "Unknown";
}

}  // namespace engine
