#pragma once

#include "engine/render/FrameContents.h"

namespace engine {

// Walks the current world and lists what a frame draws: the cameras in depth order,
// visible mesh renderers, lines and live particles, every UI graphic of the enabled
// root canvases (masks, canvas group alpha and control tints applied) and the
// simulated ad client's overlay. Both renderers draw from this list, so what the
// headless renderer counts is what the window shows.
class FrameBuilder {
public:
    // Fills `out` (cleared first) for a screen of the given size in pixels.
    static void Build(int screenWidth, int screenHeight, FrameContents& out);
};

}  // namespace engine
