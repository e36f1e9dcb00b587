#pragma once

#include <set>

#include "engine/core/Math.h"
#include "engine/platform/WindowEvent.h"

namespace engine {

class Engine;

// Turns window events (and an input script's presses) into the engine's input: pointers
// go through Input's injection (or to the ad overlay while an ad is on screen), keys and
// text to Input, a hidden window pauses the engine and a shown one resumes it, a resize
// sets the screen size, a close asks the application to quit. Holds the pointers it let
// through, so that a press that reached the game also ends there even if an ad appeared
// in between. Main thread only.
class PlatformInput {
public:
    explicit PlatformInput(Engine& engine) : _engine(&engine) {}

    void Apply(const WindowEvent& event);

    void PointerDown(int pointerId, Vector2 screenPos);
    void PointerMove(int pointerId, Vector2 screenPos);
    void PointerUp(int pointerId, Vector2 screenPos);
    // Takes every held pointer away (Cancel to the game).
    void CancelPointers();
    // Sets the screen size the cameras and the UI use; sizes below 1 are ignored.
    static void SetScreenSize(int widthPixels, int heightPixels);

private:
    Engine* _engine;
    std::set<int> _toGame;     // pressed pointers whose press reached the game
    std::set<int> _toOverlay;  // pressed pointers the ad overlay took
};

}  // namespace engine
