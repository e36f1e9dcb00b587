#pragma once

#include <string>

#include "engine/physics/BodyConstraints.h"

namespace engine {

// Axes a Rigidbody may not move along or turn about (FreezePositionX ... FreezeAll);
// combine with |. The component layer's name for the scene's flags.
using RigidbodyConstraints = BodyConstraints;

class DataValue;
// A flag name ("FreezeRotationX", "FreezePosition", "None", ...), a number (the bits) or a
// list of names; bits that are no constraint are refused.
bool DecodeValue(const DataValue& value, RigidbodyConstraints& out, std::string& error);

}  // namespace engine
