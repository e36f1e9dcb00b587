/*
 * Owns unfinished web requests and drops the finished ones in a render-phase system registered by
 * the constructor. Keep takes requests over, and the destructor gives the remaining ones a bounded
 * wait before releasing them.
 */
#include "nexari/OutgoingPosts.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"

namespace nexari {

OutgoingPosts::OutgoingPosts(engine::World& world) : _world(&world) {
    _system =
        world.AddSystem(engine::Phase::Render, engine::SystemOrder::AfterEngine, [this] { DropFinished(); });
}

OutgoingPosts::~OutgoingPosts() {
    // The system's callback captures this, so it is released before the teardown goes on.
    _system.Reset();
    DropFinished();
    if (_requests.empty()) return;
    if (_ownClient) {
        // Lets the transfers finish within the bound, then aborts the rest.
        _ownClient->Shutdown(kFlushSeconds);
    } else {
        // Someone else's client keeps running; wait for our requests within the bound.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kFlushSeconds);
        while (pendingCount() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    _requests.clear();
}

engine::WebClient& OutgoingPosts::Client() {
    // Looked up on each call, so a current client is preferred even after an own one was created.
    if (engine::WebClient* current = engine::WebClient::Current()) return *current;
    if (!_ownClient) _ownClient = std::make_unique<engine::WebClient>();
    return *_ownClient;
}

void OutgoingPosts::Keep(std::unique_ptr<engine::WebRequest> request) {
    if (request && !request->isDone()) _requests.push_back(std::move(request));
}

size_t OutgoingPosts::pendingCount() const {
    // Finished requests stay in the vector until the next DropFinished, so its size could be too
    // high.
    return static_cast<size_t>(
        std::count_if(_requests.begin(), _requests.end(), [](const auto& r) { return !r->isDone(); }));
}

void OutgoingPosts::DropFinished() {
    std::erase_if(_requests, [](const auto& r) { return r->isDone(); });
}

}  // namespace nexari
