#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

// One event from the window, already in engine terms: pointer positions in screen
// pixels from the bottom-left, y up; pointer 0 is the mouse, touches are 1 and up.
struct WindowEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        Text,
        Resized,    // width/height: the new drawable size
        Hidden,     // minimised or hidden: the application pauses
        Shown,      // restored: the application resumes
        FocusLost,  // pointers held now are taken away
        Close,
    };
    Type type = Type::PointerMove;
    int pointerId = 0;
    Vector2 position{0, 0};
    KeyCode key = KeyCode::None;
    std::string text;
    int width = 0, height = 0;
};

// A window position (pixels from the top-left, y down, in window units) as a screen point
// (drawable pixels from the bottom-left, y up). Window and drawable sizes differ on
// high-density displays.
Vector2 WindowToScreen(Vector2 windowPos, int windowWidth, int windowHeight, int drawableWidth,
                       int drawableHeight);

}  // namespace engine
