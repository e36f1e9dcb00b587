/*
 * Ties drawing to the world's schedule: construction registers a render-phase system whose tick
 * forwards to the installed renderer, and the static lookups go through the current world.
 */
#include "engine/render/RenderService.h"

namespace engine {

RenderService::RenderService(World& world) : _world(world) {
    _system = world.AddSystem(Phase::Render, SystemOrder::Render, [this] { Tick(); });
}

RenderService::~RenderService() = default;

RenderService& RenderService::Get() {
    return World::Get().Service<RenderService>();
}

RenderService* RenderService::Find() {
    World* w = World::Current();
    return w ? w->FindService<RenderService>() : nullptr;
}

void RenderService::Tick() {
    if (_renderer) _renderer->RenderFrame();
}

}  // namespace engine
