#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Drives the UI the way a finger would, for tests and input scripts: events are injected
// into Input and take effect at the next frame, through the normal hit testing (a widget
// covered by another is not reached).
class UiTestDriver {
public:
    // The active object at `path`: a root object's name (any loaded scene; else the first
    // active object of that name) followed by child names, separated by '/'. Null when none.
    static GameObject* FindByPath(std::string_view path);
    // Centre of the object's rect in screen pixels (layout brought up to date first).
    static std::optional<Vector2> ScreenCentre(std::string_view path);
    // Presses and releases at the centre of the widget at `path`; false (and an error
    // line) when there is no such active widget.
    static bool Click(std::string_view path, int pointerId = 0);
    // Presses and releases at a screen position.
    static void Tap(Vector2 screenPos, int pointerId = 0);
    // Press at `from`, `steps` moves to `to`, release there, all applied at the next frame.
    static void Drag(Vector2 from, Vector2 to, int steps = 4, int pointerId = 0);
};

}  // namespace engine
