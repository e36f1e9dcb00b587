#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/WindowEvent.h"

namespace engine {

struct GlWindowOptions {
    int width = 624;  // window units
    int height = 1344;
    bool vsync = true;
    bool resizable = true;
    std::string title = "tvremote";
};

// An SDL2 window with an OpenGL 3.3 core context, current on the calling thread. Its
// events come out in engine terms (WindowEvent). Main thread only.
class GlWindow {
public:
    // Null, with `error` set, when no display or no GL 3.3 context is available.
    static std::unique_ptr<GlWindow> Open(const GlWindowOptions& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Every event since the last call, in order.
    std::vector<WindowEvent> PollEvents();
    // Sleeps until an event arrives or `timeoutMs` passes (a paused window waits here).
    void WaitForEvent(int timeoutMs);
    // Shows the frame drawn since the last swap (waits for vsync when on).
    void SwapBuffers();
    // Size of the drawable surface in pixels.
    int drawableWidth() const;
    int drawableHeight() const;

private:
    struct Impl;
    explicit GlWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
