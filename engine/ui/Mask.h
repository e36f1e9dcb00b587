#pragma once

#include "engine/core/GameObject.h"

namespace engine {

// Clips its children to its object's rect (by the shape of its graphic when drawn);
// pointer events outside the rect do not reach the children.
class Mask final : public Behaviour {
public:
    static void Describe(TypeInfo<Mask>& type) {
        type.Name("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
    }
    bool showMaskGraphic = true;
};

}  // namespace engine
