/*
 * Builds the local sphere from `radius` and `center`; the mesh-data flag is ignored.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

ShapeDesc SphereCollider::LocalShape(bool) const {
    ShapeDesc shape = ShapeDesc::Sphere(radius);
    shape.center = center;
    return shape;
}

}  // namespace engine
