/*
 * Turns posts into web requests and answers the tracked ones from Update. SendPost sorts a post
 * into one of three places: _unsent when there is no address, _requests when there is a callback,
 * and the OutgoingPosts service when nobody waits for the outcome. Update drains the first two,
 * and OnDestroy hands what is left in _requests to the same service. The identity getters read
 * through the hub and fall back to an empty string when a link is missing.
 */
#include "nexari/RequestManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/WebRequest.h"
#include "nexari/ABTestingManager.h"
#include "nexari/OutgoingPosts.h"
#include "nexari/QVDataManager.h"
#include "nexari/QVManager.h"

namespace nexari {
namespace {
// Looked up on each call, so a hub or settings asset that appears later is picked up; null while
// either is absent.
const QVConfig* HubConfig() {
    QVManager* hub = QVManager::instance.get();
    return hub ? hub->qvConfig.get() : nullptr;
}
}  // namespace

RequestManager::RequestManager() = default;
RequestManager::~RequestManager() = default;

std::string RequestManager::GetUrlEmptyStatic(const std::string& path, bool prod) {
    const QVConfig* config = HubConfig();
    std::string base = config ? config->URL_PROD : std::string();
    if (DEV_MODE && !prod) base = config ? config->URL_DEV : std::string();
    // No separator is added after the base, so the setting must bring its own. With no base and
    // path "x" the result is "6/x", which lacks "://" and is how SendPost recognises a missing
    // address.
    return base + std::to_string(VERSION) + "/" + path;
}

void RequestManager::Awake() {
    if (QVManager* hub = qvManager()) hub->SetManager(this);
}

void RequestManager::Start() {
    // Once per run; an empty or missing answer keeps the stored identifier.
    engine::Ref<RequestManager> self(this);
    engine::Application::RequestAdvertisingIdentifierAsync(
        [self](const std::string& id, bool /*trackingEnabled*/, const std::string& /*error*/) {
            // The answer comes asynchronously, so the manager may be gone by then; the captured
            // Ref is tested before anything is reached through it.
            if (!self || id.empty()) return;
            QVManager* hub = self->qvManager();
            if (QVDataManager* data = hub ? hub->dataManager() : nullptr) data->SetAdvertisingId(id);
        });
}

void RequestManager::SendPost(const std::string& uri, const std::string& data, OnComplete action) {
    if (uri.find("://") == std::string::npos) {
        // no address configured: there is nowhere to send to
        if (!_warnedNoAddress) {
            _warnedNoAddress = true;
            engine::Log::Warning(
                "[Nexari - Request] no web API address is set (URL_PROD, URL_DEV): nothing is posted");
        }
        // The callback is queued rather than called here, so a caller never gets its answer from
        // inside SendPost.
        if (action) _unsent.push_back(std::move(action));
        DebugLog("[POST] not sent, no address: " + uri);
        return;
    }
    auto request =
        std::make_unique<engine::WebRequest>(engine::WebRequest::Post(uri, data, "application/json"));
    OutgoingPosts& posts = engine::World::Get().Service<OutgoingPosts>();
    request->SendWebRequest(posts.Client());
    if (action)
        _requests.emplace_back(std::move(request), std::move(action));
    else
        posts.Keep(std::move(request));
    DebugLog("[POST] " + uri + " = " + data);
}

// Answers the whole _unsent queue, then at most one finished request. With three finished
// requests, their callbacks take three calls.
void RequestManager::Update() {
    if (!_unsent.empty()) {
        // taken out first: a callback may post again
        std::vector<OnComplete> unsent = std::move(_unsent);
        _unsent.clear();
        for (OnComplete& action : unsent) action(std::nullopt);
    }
    for (auto it = _requests.begin(); it != _requests.end(); ++it) {
        // A request still in flight does not hold back later ones: if the first is pending and the
        // second is done, the second is answered now.
        if (!it->first->isDone()) continue;
        // Taken out first: the callback may send further requests.
        auto [request, action] = std::move(*it);
        // The pair was moved into locals, so the request outlives its entry and stays valid for
        // the callback and the log line below.
        _requests.erase(it);
        const auto result = request->result();
        if (result == engine::WebRequest::Result::ConnectionError ||
            result == engine::WebRequest::Result::ProtocolError) {
            action(std::nullopt);
            DebugLog("[WebRequest][ERROR] " + request->url() + " " + request->error());
        } else {
            action(request->downloadHandlerText());
        }
        // Leaving here is required as well as limiting the pace: the erase invalidated the
        // iterator, and the callback may have grown _requests.
        return;
    }
}

size_t RequestManager::finishedCount() const {
    size_t count = 0;
    for (const auto& entry : _requests)
        if (entry.first->isDone()) ++count;
    return count;
}

void RequestManager::OnDestroy() {
    BaseManager::OnDestroy();
    // Requests still in flight are carried to their end; their callbacks are not run.
    if (engine::World* world = _requests.empty() ? nullptr : engine::World::Current()) {
        OutgoingPosts& posts = world->Service<OutgoingPosts>();
        for (auto& entry : _requests) posts.Keep(std::move(entry.first));
    }
    // Drops the callbacks along with the entries. If there was no current world, the requests are
    // still owned here and are destroyed too.
    _requests.clear();
}

std::string RequestManager::GetDeviceKey() const {
    const QVManager* hub = qvManager();
    return hub && hub->qvConfig ? hub->qvConfig->deviceKey() : std::string();
}

std::string RequestManager::GetDeviceAdvertisingId() const {
    const QVManager* hub = qvManager();
    const QVDataManager* data = hub ? hub->dataManager() : nullptr;
    return data ? data->GetAdvertisingId() : std::string();
}

std::string RequestManager::GetGameKey() const {
    const QVManager* hub = qvManager();
    return hub && hub->qvConfig ? hub->qvConfig->gameQvId : std::string();
}

std::string RequestManager::GetGameVersion() const {
    return engine::Application::version();
}

std::string RequestManager::GetGameAbTesting() const {
    const QVManager* hub = qvManager();
    ABTestingManager* ab = hub ? hub->abTestingManager() : nullptr;
    return ab ? ab->GetPlayerSample() : std::string();
}

void RequestManager::DebugLog(const std::string& message) const {
    const QVManager* hub = qvManager();
    // Logging needs the NXRequests flag in the settings; without a hub or settings the message is
    // dropped.
    if (!hub || !hub->qvConfig || !hub->qvConfig->HasLog(QVConfig::NXRequests)) return;
    engine::Log::Info("[Nexari - Request]" + message);
}

}  // namespace nexari
