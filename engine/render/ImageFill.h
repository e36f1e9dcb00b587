#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace engine {

// The part of an image's rect that its type and fill settings show, as a triangle fan
// in the rect's unit square (0,0 bottom-left, 1,1 top-right); the first point is the
// fan's centre. Empty when nothing shows (fill amount 0). Non-filled images give the
// whole square.
std::vector<Vector2> ImageFillFan(Image::Type type, Image::FillMethod method, float fillAmount,
                                  int fillOrigin, bool clockwise);

}  // namespace engine
