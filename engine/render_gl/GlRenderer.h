#pragma once

#include <memory>
#include <string>

#include "engine/render/SceneRenderer.h"
#include "engine/render_gl/GlWindow.h"

namespace engine {

// Draws frames into its window with OpenGL 3.3 core: a forward pass per camera for mesh
// renderers (material colour, texture and emission; one directional light plus ambient;
// instanced by mesh; those outside the camera's view left out, opaque ones first and nearest
// first, built-in round shapes small on screen with fewer segments), camera-facing lines and
// particles, then the UI and the ad overlay
// through Dear ImGui draw lists with DejaVu Sans. Screenshots are read back before the
// swap. Owns the window.
class GlRenderer final : public SceneRenderer {
public:
    // Opens the window and sets up GL; null with `error` set when either fails.
    static std::unique_ptr<GlRenderer> Create(const GlWindowOptions& options, std::string& error);
    ~GlRenderer() override;

    void RenderFrame() override;
    // Written as PNG after the next RenderFrame; success and failure are logged.
    void RequestScreenshot(std::string path) override;
    int width() const override;
    int height() const override;

    GlWindow& window() { return *_window; }

private:
    struct Gl;
    GlRenderer(std::unique_ptr<GlWindow> window, std::unique_ptr<Gl> gl);

    std::unique_ptr<GlWindow> _window;
    std::unique_ptr<Gl> _gl;
    std::string _screenshot;
};

}  // namespace engine
