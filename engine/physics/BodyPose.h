#pragma once

#include "engine/core/Math.h"

namespace engine {

// Where a body is: the world position of its centre and its world rotation.
struct BodyPose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};  // (w, x, y, z): identity
};

}  // namespace engine
