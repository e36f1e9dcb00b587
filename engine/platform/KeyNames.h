#pragma once

#include <optional>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {

// The key a script names: letters and digits ("a", "7"), "space", "return" (or "enter"),
// "escape", "backspace", "tab", "delete", "up", "down", "left", "right", "f1".."f12",
// "shift", "ctrl"; case does not matter. Nothing for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
