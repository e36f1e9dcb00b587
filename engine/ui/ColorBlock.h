#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

// Tints of a control's target graphic per state.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
    Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

class DataValue;
// {"normalColor": c, ..., "disabledColor": c, "colorMultiplier": m in [1, 5], "fadeDuration":
// s}; members not given keep their defaults.
bool DecodeValue(const DataValue& value, ColorBlock& out, std::string& error);

}  // namespace engine
