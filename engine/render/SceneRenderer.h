#pragma once

#include <string>

#include "engine/render/FrameContents.h"

namespace engine {

// What the last frame drew, by kind. A draw is one mesh renderer, one line, one
// particle system, one UI graphic or the ad overlay.
struct RenderStats {
    int meshes = 0;
    int lines = 0;
    int particleSystems = 0;
    int particles = 0;
    int uiImages = 0;
    int uiTexts = 0;
    bool adOverlay = false;
    int drawCalls = 0;
    int64_t frames = 0;  // frames rendered so far
};

// Draws the current world once per frame (the render service calls it in Phase::Render).
// The window platform uses GlRenderer, headless runs NullRenderer.
class SceneRenderer {
public:
    virtual ~SceneRenderer() = default;

    // Draws the current world's frame.
    virtual void RenderFrame() = 0;
    // Saves the next rendered frame to a PNG file at `path`; renderers without pixels log
    // that they have none. The last request before a frame wins.
    virtual void RequestScreenshot(std::string path) = 0;
    // Size of what is drawn, in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    const RenderStats& stats() const { return _stats; }
    // The lists the last frame was drawn from.
    const FrameContents& lastFrame() const { return _frame; }

protected:
    // Builds this frame's lists and counts them into stats().
    void CollectFrame();

    FrameContents _frame;
    RenderStats _stats;
};

}  // namespace engine
