#pragma once

#include "engine/physics/BodyConstraints.h"

namespace engine {

// Axes a Rigidbody may not move along or turn about (FreezePositionX ... FreezeAll);
// combine with |. The component layer's name for the scene's flags.
using RigidbodyConstraints = BodyConstraints;

}  // namespace engine
