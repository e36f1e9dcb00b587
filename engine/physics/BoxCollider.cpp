/*
 * Halves `size`, since the scene's box takes half extents.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

ShapeDesc BoxCollider::LocalShape(bool) const {
    ShapeDesc shape = ShapeDesc::Box(size * 0.5f);
    shape.center = center;
    return shape;
}

}  // namespace engine
