#pragma once

#include "engine/core/DataValue.h"

namespace engine {

// How deep arrays and objects may nest in a file the resource loader parses. Authored files
// stay far below it; a deeper file is refused whole, since everything that walks a parsed
// value recurses and a hostile file would otherwise exhaust the stack.
inline constexpr int kMaxJsonDepth = 128;

// A read-only view of one value inside a parsed JSON document (the resource loader's
// documents): the engine's format-free DataValue, read by this module's JSON reader.
using JsonValue = DataValue;

}  // namespace engine
