#pragma once

#include "engine/core/GameObject.h"

namespace engine {

// Clips its children to its object's rect (a scissor rectangle for the renderer);
// pointer events outside the rect do not reach the children.
class RectMask2D final : public Behaviour {
public:
    static void Describe(TypeInfo<RectMask2D>& type) { type.Name("RectMask2D"); }
};

}  // namespace engine
