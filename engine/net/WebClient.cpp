/*
 * Runs HTTP POST transfers on one worker thread through libcurl's multi interface. Submit queues a
 * request under a mutex and wakes the worker; Run takes the queue, turns its entries into
 * Transfers, drives them and publishes outcomes into the WebRequestState shared with the request's
 * owner. Cancellation travels the other way, as a flag in that state. Each accepted request must
 * reach Finished exactly once, because pendingCount and WaitUntil depend on it. WebClient is the
 * main-thread side: it holds the core, registers the current client and stops the worker before it
 * goes away.
 */
#include "engine/net/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/CurlGlobal.h"
#include "engine/net/UrlPolicy.h"
#include "engine/net/WebRequestState.h"

namespace engine {

namespace net_detail {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kLogCategory = "net";
// Upper bound on one wait of the worker, so a missed wake-up costs at most this.
constexpr int kMaxPollMs = 100;
// Keeps a burst of requests from opening a socket each; further transfers queue.
constexpr long kMaxConnectionsPerHost = 8;

// One request on the worker: the libcurl handles and the buffers they point into.
struct Transfer {
    std::shared_ptr<WebRequestState> state;
    WebRequestOptions options;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string response;
    bool responseTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Neither copied nor moved: libcurl keeps raw pointers to this object, its errorBuffer and the
    // request body, so the address must stay fixed. Run therefore holds transfers by unique_ptr,
    // which lets its vector grow without moving them.
    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The easy handle goes first because it still refers to the header list. It must already
        // be out of the multi set by now.
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }
};

// Write callback on the worker. Returning fewer bytes than offered makes libcurl end the transfer
// with CURLE_WRITE_ERROR, which is how both early returns stop it.
size_t OnResponseBytes(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->state->cancelled.load(std::memory_order_relaxed)) {
        return 0;
    }
    // A body of exactly the limit passes. With a limit of 100 and 90 bytes held, a chunk of 10 is
    // appended, while a chunk of 11 makes 101 and is refused whole. The flag lets PublishFinished
    // tell this from other write errors.
    if (transfer->response.size() + bytes > transfer->options.maxResponseBytes) {
        transfer->responseTooLarge = true;
        return 0;
    }
    transfer->response.append(data, bytes);
    return bytes;
}

bool HasHeader(const WebRequestOptions& options, std::string_view name) {
    return std::any_of(options.headers.begin(), options.headers.end(), [&](const auto& header) {
        // Sizes are compared first because std::equal reads name.size() characters from the header
        // name.
        return header.first.size() == name.size() &&
               std::equal(
                   name.begin(), name.end(), header.first.begin(),
                   [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
    });
}

bool AppendHeader(curl_slist*& list, const std::string& line) {
    // On failure curl_slist_append returns null and leaves the old list intact, so the result is
    // tested before it replaces `list`; otherwise the old list would leak.
    curl_slist* grown = curl_slist_append(list, line.c_str());
    if (grown == nullptr) {
        return false;
    }
    list = grown;
    return true;
}

// Builds the header list: the caller's headers, plus blanks that stop libcurl from
// adding its own (Expect: 100-continue, Accept: */*, a form Content-Type).
bool BuildHeaders(Transfer& transfer) {
    for (const auto& [name, value] : transfer.options.headers) {
        // "Name;" is libcurl's way to send a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        if (!AppendHeader(transfer.headers, line)) {
            return false;
        }
    }
    // A trailing colon with no value removes libcurl's own header. If the caller set only
    // "content-type", the case-insensitive match skips that one, and just "Expect:" and "Accept:"
    // are appended.
    for (std::string_view suppressed : {"Expect", "Accept", "Content-Type"}) {
        if (!HasHeader(transfer.options, suppressed) &&
            !AppendHeader(transfer.headers, Str(suppressed, ":"))) {
            return false;
        }
    }
    return true;
}

// Configures the easy handle; returns an error text, empty on success.
std::string Configure(Transfer& transfer) {
    // The policy was checked on the main thread; check the exact string again here so
    // nothing reaches the transport that the policy did not allow.
    const UrlPolicyVerdict verdict = CheckUrlPolicy(transfer.options.url);
    // plainHttp must agree with the fresh verdict because it decides below whether http is among
    // the permitted protocols.
    if (!verdict.allowed || verdict.plainHttp != transfer.options.plainHttp) {
        return Str("URL refused: ", verdict.reason);
    }
    transfer.easy = curl_easy_init();
    if (transfer.easy == nullptr) {
        return "could not create a transfer";
    }
    if (!BuildHeaders(transfer)) {
        return "out of memory building request headers";
    }
    CURL* easy = transfer.easy;
    CURLcode code = CURLE_OK;
    // The first failure sticks: later calls do nothing, so `code` names the option that failed
    // first. The value's type is passed on unchanged to a variadic function, which is why the
    // integer options below are given as long or curl_off_t.
    const auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) {
            code = curl_easy_setopt(easy, option, value);
        }
    };
    set(CURLOPT_URL, transfer.options.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, transfer.options.plainHttp ? "http,https" : "https");
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // Environment proxies would send loopback traffic elsewhere and bypass the policy.
    set(CURLOPT_PROXY, "");
    set(CURLOPT_NOSIGNAL, 1L);
    // Peers are checked against libcurl's default CA store: the system's ca-certificates bundle.
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.options.body.size()));
    set(CURLOPT_POSTFIELDS, transfer.options.body.data());
    set(CURLOPT_HTTPHEADER, transfer.headers);
    set(CURLOPT_CONNECTTIMEOUT_MS, transfer.options.connectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, transfer.options.totalTimeoutMs);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.options.maxResponseBytes));
    set(CURLOPT_WRITEFUNCTION, &OnResponseBytes);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    set(CURLOPT_PRIVATE, static_cast<void*>(&transfer));
    if (code != CURLE_OK) {
        return Str("could not configure the transfer: ", curl_easy_strerror(code));
    }
    return {};
}

// Hands the result to the owner. The release store on `done` must stay last: it pairs with the
// acquire load in WebRequest::Impl::Sync, and after it the owner may move the strings out, so the
// worker must not touch these fields again.
void Publish(WebRequestState& state, WebRequest::Result result, long responseCode, std::string error,
             std::string body) {
    state.result = result;
    state.responseCode = responseCode;
    state.error = std::move(error);
    state.body = std::move(body);
    state.done.store(true, std::memory_order_release);
}

// libcurl does not fill the buffer for every failure, so an empty one falls back to the generic
// text for the code.
std::string Detail(const Transfer& transfer, CURLcode code) {
    return transfer.errorBuffer[0] != '\0' ? std::string(transfer.errorBuffer) : curl_easy_strerror(code);
}

// Maps libcurl's code and the HTTP status to a Result. Redirects are not followed, so a 302 ends
// as Success with status 302, while a 404 becomes ProtocolError and keeps its body.
void PublishFinished(Transfer& transfer, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    using Result = WebRequest::Result;
    Result result = Result::Success;
    std::string error;
    if (code == CURLE_OK) {
        if (status >= 400) {
            result = Result::ProtocolError;
            error = Str("HTTP error ", status);
        }
    } else if (transfer.responseTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result = Result::DataProcessingError;
        error = Str("response larger than ", transfer.options.maxResponseBytes, " bytes");
    } else if (code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_WRITE_ERROR) {
        result = Result::DataProcessingError;
        error = Str("response could not be processed: ", Detail(transfer, code));
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        result = Result::ConnectionError;
        error = Str("request timed out: ", Detail(transfer, code));
    } else {
        result = Result::ConnectionError;
        error = Detail(transfer, code);
    }
    // The body goes along with failures too, so an interrupted response can leave partial text
    // beside the error.
    Publish(*transfer.state, result, status, std::move(error), std::move(transfer.response));
}

}  // namespace

// The worker and its hand-over queue. Live transfers are held in a local of Run and need no lock;
// _mutex covers only what other threads also touch.
class WebClientCore {
public:
    WebClientCore() {
        EnsureCurlGlobalInit();
        _multi = curl_multi_init();
        if (_multi != nullptr) {
            curl_multi_setopt(_multi, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
            // Started last, once _multi is set, because Run uses it without taking the lock.
            _thread = std::thread([this] { Run(); });
        } else {
            Log::Error("could not create the web client's transfer set; web requests will fail",
                       kLogCategory);
            _accepting = false;
        }
    }

    // Covers a core that was never stopped: destroying a joinable std::thread would terminate the
    // program. After an earlier Stop this has nothing left to do.
    ~WebClientCore() { Stop(0.0); }

    bool Submit(std::shared_ptr<WebRequestState> state, WebRequestOptions options) {
        {
            std::lock_guard lock(_mutex);
            if (!_accepting) {
                return false;
            }
            // Counted before the entry becomes visible to the worker, which needs the same lock to
            // take it. Otherwise Finished could run first and wrap the unsigned count below zero.
            _pending.fetch_add(1, std::memory_order_relaxed);
            _incoming.push_back(Incoming{std::move(state), std::move(options)});
        }
        // Called after the lock is released, because Wake takes the same non-recursive mutex.
        Wake();
        return true;
    }

    void Wake() {
        // The lock keeps _multi alive during the call: Run nulls it under this mutex before
        // cleaning it up. A wake-up sent while the worker is not polling makes its next poll
        // return at once.
        std::lock_guard lock(_mutex);
        if (_multi != nullptr) {
            curl_multi_wakeup(_multi);
        }
    }

    // Returns how many requests were aborted. Idempotent.
    size_t Stop(double maxSeconds) {
        {
            std::lock_guard lock(_mutex);
            _accepting = false;
            // Only the first call sets the deadline; a later one cannot extend or shorten it.
            if (!_stopping) {
                _stopping = true;
                const auto bound = std::chrono::duration<double>(std::max(0.0, maxSeconds));
                _deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(bound);
            }
        }
        Wake();
        if (_thread.joinable()) {
            _thread.join();
        }
        // Read after the join, so every abort is counted. Resetting to zero means a second call
        // does not report them again.
        return _aborted.exchange(0);
    }

    // Includes requests still queued as well as those in transfer.
    size_t pendingCount() const { return _pending.load(std::memory_order_acquire); }

private:
    struct Incoming {
        std::shared_ptr<WebRequestState> state;
        WebRequestOptions options;
    };

    // The worker loop: take new requests, drop cancelled ones, let libcurl progress, publish what
    // finished, then sleep until there is socket activity, a wake-up or the time limit.
    void Run() {
        std::vector<std::unique_ptr<Transfer>> active;
        while (true) {
            std::deque<Incoming> batch;
            bool stopping = false;
            Clock::time_point deadline;
            {
                std::lock_guard lock(_mutex);
                // Swapping keeps the lock short and lets Start run without it. Reading _stopping
                // under the same lock matters: once it is seen as true, Submit already refuses, so
                // this batch is the last.
                batch.swap(_incoming);
                stopping = _stopping;
                deadline = _deadline;
            }
            for (Incoming& incoming : batch) {
                Start(std::move(incoming), active);
            }
            DropCancelled(active);

            const auto now = Clock::now();
            // Checked after DropCancelled, so cancelled transfers do not hold up a shutdown.
            if (stopping && (active.empty() || now >= deadline)) {
                break;
            }

            int running = 0;
            curl_multi_perform(_multi, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
                if (message->msg != CURLMSG_DONE) {
                    continue;
                }
                const auto found = std::find_if(active.begin(), active.end(), [&](const auto& transfer) {
                    return transfer->easy == message->easy_handle;
                });
                if (found == active.end()) {
                    continue;
                }
                // Copied first because the message is no longer valid once its handle is removed
                // from the set.
                const CURLcode code = message->data.result;
                curl_multi_remove_handle(_multi, (*found)->easy);
                // Published before Finished, so a WaitUntil condition woken by it already sees the
                // result.
                PublishFinished(**found, code);
                active.erase(found);
                Finished();
            }

            int waitMs = kMaxPollMs;
            if (stopping) {
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
                // While stopping, the sleep may not pass the deadline: 40 ms left gives a wait of
                // 40, 250 ms gives 100, and an expired deadline gives 0.
                waitMs = static_cast<int>(std::clamp<long long>(left.count(), 0, kMaxPollMs));
            }
            curl_multi_poll(_multi, nullptr, 0, waitMs, nullptr);
        }

        for (auto& transfer : active) {
            Abort(*transfer);
        }
        // Frees the easy handles while the multi handle still exists.
        active.clear();

        std::deque<Incoming> leftover;
        CURLM* multi = nullptr;
        {
            std::lock_guard lock(_mutex);
            leftover.swap(_incoming);
            multi = _multi;
            // Cleared under the lock so that a later Wake finds null instead of a handle being
            // destroyed.
            _multi = nullptr;
        }
        for (Incoming& incoming : leftover) {
            Publish(*incoming.state, WebRequest::Result::ConnectionError, 0, "aborted at shutdown", {});
            _aborted.fetch_add(1);
            Finished();
        }
        // Closes every cached connection and the wake-up channel.
        curl_multi_cleanup(multi);
    }

    // Turns a queued request into a running transfer. Both early exits call Finished to balance
    // the increment in Submit; on the failing one the local Transfer frees its own handles.
    void Start(Incoming incoming, std::vector<std::unique_ptr<Transfer>>& active) {
        // Nothing is published, since the owner gave up its state when it cancelled.
        if (incoming.state->cancelled.load(std::memory_order_acquire)) {
            Finished();
            return;
        }
        auto transfer = std::make_unique<Transfer>();
        transfer->state = std::move(incoming.state);
        transfer->options = std::move(incoming.options);
        std::string problem = Configure(*transfer);
        if (problem.empty()) {
            const CURLMcode added = curl_multi_add_handle(_multi, transfer->easy);
            if (added != CURLM_OK) {
                problem = Str("could not start the transfer: ", curl_multi_strerror(added));
            }
        }
        if (!problem.empty()) {
            Publish(*transfer->state, WebRequest::Result::ConnectionError, 0, std::move(problem), {});
            Finished();
            return;
        }
        active.push_back(std::move(transfer));
    }

    void DropCancelled(std::vector<std::unique_ptr<Transfer>>& active) {
        for (auto it = active.begin(); it != active.end();) {
            if ((*it)->state->cancelled.load(std::memory_order_acquire)) {
                curl_multi_remove_handle(_multi, (*it)->easy);
                it = active.erase(it);
                Finished();
            } else {
                ++it;
            }
        }
    }

    // Leaves the entry in the vector, because Run is iterating over it and clears it afterwards.
    void Abort(Transfer& transfer) {
        curl_multi_remove_handle(_multi, transfer.easy);
        Publish(*transfer.state, WebRequest::Result::ConnectionError, 0, "aborted at shutdown", {});
        _aborted.fetch_add(1);
        Finished();
    }

    void Finished() {
        // Lowered before the finish count rises, so a waiter woken by that count does not read the
        // old number of pending requests.
        _pending.fetch_sub(1, std::memory_order_release);
        {
            std::lock_guard lock(_finishMutex);
            ++_finishes;
        }
        _finished.notify_all();
    }

public:
    // Runs the condition on the calling thread with no lock held, so it may call back into the
    // client. If it fails with `seen` at 4 and a request finishes before the wait starts, the
    // count is 5 and the wait returns at once. On timeout the condition gets one last check.
    bool WaitUntil(const std::function<bool()>& condition, double maxSeconds) const {
        const auto bound = std::chrono::duration<double>(std::max(0.0, maxSeconds));
        const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(bound);
        while (true) {
            uint64_t seen;
            {
                std::lock_guard lock(_finishMutex);
                seen = _finishes;
            }
            // checked after reading the count, so a finish in between is not missed
            if (condition()) return true;
            std::unique_lock lock(_finishMutex);
            if (!_finished.wait_until(lock, deadline, [&] { return _finishes != seen; })) return condition();
        }
    }

private:
    mutable std::mutex _finishMutex;
    mutable std::condition_variable _finished;
    uint64_t _finishes = 0;  // guarded by _finishMutex

    mutable std::mutex _mutex;
    // Guarded by _mutex.
    CURLM* _multi = nullptr;  // used by the worker alone, except for wake-ups
    std::deque<Incoming> _incoming;
    bool _accepting = true;
    bool _stopping = false;
    // Has meaning only once _stopping is true; Run copies both under one lock.
    Clock::time_point _deadline;

    std::atomic<size_t> _pending{0};
    std::atomic<size_t> _aborted{0};
    std::thread _thread;
};

// This function and WakeClient let WebRequest.cpp reach the core, whose definition is private to
// this file.
bool SubmitToClient(WebClientCore& core, std::shared_ptr<WebRequestState> state, WebRequestOptions options) {
    return core.Submit(std::move(state), std::move(options));
}

void WakeClient(WebClientCore& core) {
    core.Wake();
}

}  // namespace net_detail

namespace {
std::atomic<WebClient*> gCurrent{nullptr};
}

WebClient::WebClient() : _core(std::make_shared<net_detail::WebClientCore>()) {
    WebClient* expected = nullptr;
    // Succeeds only while no client is registered, so a second client leaves the first one
    // current.
    gCurrent.compare_exchange_strong(expected, this);
}

WebClient::~WebClient() {
    Shutdown();
    WebClient* expected = this;
    // Clears the pointer only if it refers to this client. Another client still alive is not
    // promoted in its place.
    gCurrent.compare_exchange_strong(expected, nullptr);
}

WebClient* WebClient::Current() {
    return gCurrent.load();
}

void WebClient::Shutdown(double maxSeconds) {
    if (_shutDown) {
        return;
    }
    // Set before the blocking Stop, so isRunning is already false while requests drain. The core
    // itself is kept, which leaves pendingCount usable afterwards.
    _shutDown = true;
    const size_t aborted = _core->Stop(maxSeconds);
    if (aborted > 0) {
        Log::Warning(Str(aborted, " pending web request(s) aborted at shutdown"), "net");
    }
}

bool WebClient::isRunning() const {
    return !_shutDown;
}

size_t WebClient::pendingCount() const {
    return _core->pendingCount();
}

bool WebClient::WaitUntil(const std::function<bool()>& condition, double maxSeconds) const {
    return _core->WaitUntil(condition, maxSeconds);
}

}  // namespace engine
