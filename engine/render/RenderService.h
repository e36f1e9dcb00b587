#pragma once

#include <memory>

#include "engine/core/World.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

// The current world's renderer: once per frame, in Phase::Render, it draws the frame with
// the installed renderer (after the UI's layout pass, which it brings up to date). A world
// without an installed renderer draws nothing.
class RenderService final : public WorldService {
public:
    explicit RenderService(World& world);
    ~RenderService() override;

    static RenderService& Get();
    // The current world's service if one was made; null otherwise (and with no world).
    static RenderService* Find();

    // Installs the renderer frames are drawn with; null removes it. The platform keeps
    // its own reference (the window needs it between frames).
    void SetRenderer(std::shared_ptr<SceneRenderer> renderer) { _renderer = std::move(renderer); }
    SceneRenderer* renderer() const { return _renderer.get(); }

private:
    void Tick();

    World& _world;
    SystemHandle _system;
    std::shared_ptr<SceneRenderer> _renderer;
};

}  // namespace engine
