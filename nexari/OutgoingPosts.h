#pragma once

#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace engine {
class WebClient;
class WebRequest;
}  // namespace engine

namespace nexari {

// Keeps the web requests whose outcome nobody waits for alive until they finish (a
// request destroyed in flight is cancelled), and gives them a bounded flush when the
// world ends, after the quit hooks have posted their last data. Uses the engine's
// current web client, or starts one of its own when there is none. Per world, main
// thread only: World::Get().Service<OutgoingPosts>().
class OutgoingPosts : public engine::WorldService {
public:
    // Longest wait for unfinished posts when the world ends.
    static constexpr double kFlushSeconds = 3.0;

    explicit OutgoingPosts(engine::World& world);
    ~OutgoingPosts() override;

    // The client to send on: the engine's current one, else this service's own.
    engine::WebClient& Client();
    // Takes a sent request and keeps it until it is done.
    void Keep(std::unique_ptr<engine::WebRequest> request);
    // Requests kept and not yet finished.
    size_t pendingCount() const;

private:
    void DropFinished();

    engine::World* _world;
    engine::SystemHandle _system;
    std::unique_ptr<engine::WebClient> _ownClient;
    std::vector<std::unique_ptr<engine::WebRequest>> _requests;
};

}  // namespace nexari
