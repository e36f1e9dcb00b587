#pragma once

// Internal to engine/net: what a WebRequest shares with the client's worker thread.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/WebRequest.h"

namespace engine::net_detail {

// Shared by one request and the worker. The worker writes the result fields, then
// releases `done`; the owner reads them only after acquiring `done`, and the worker
// never touches them again. `cancelled` goes the other way.
struct WebRequestState {
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};

    WebRequest::Result result = WebRequest::Result::InProgress;
    long responseCode = 0;
    std::string error;
    std::string body;
};

// Everything the worker needs to perform one request; owned by the worker once handed over.
struct WebRequestOptions {
    std::string url;  // already checked against the policy and normalised
    bool plainHttp = false;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    long connectTimeoutMs = WebRequest::kDefaultConnectTimeoutMs;
    long totalTimeoutMs = WebRequest::kDefaultTotalTimeoutMs;
    size_t maxResponseBytes = WebRequest::kDefaultMaxResponseBytes;
};

class WebClientCore;

// Hands a request to the client's worker. False when the client no longer accepts work.
bool SubmitToClient(WebClientCore& core, std::shared_ptr<WebRequestState> state, WebRequestOptions options);

// Wakes the worker so it notices a cancelled request promptly.
void WakeClient(WebClientCore& core);

}  // namespace engine::net_detail
