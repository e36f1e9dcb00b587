#include "engine/physics/CapsuleCollider.h"

namespace engine {

ShapeDesc CapsuleCollider::LocalShape(bool) const {
    ShapeDesc shape = ShapeDesc::Capsule(radius, height);
    shape.center = center;
    // The scene's capsule runs along Y: turn it onto X or Z.
    if (direction == 0) shape.orientation = glm::angleAxis(glm::radians(-90.0f), vec3::forward);
    if (direction == 2) shape.orientation = glm::angleAxis(glm::radians(90.0f), vec3::right);
    return shape;
}

}  // namespace engine
