#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/BodyConstraints.h"
#include "engine/physics/ShapeDesc.h"

namespace engine {

// Everything needed to create a body. The defaults make a 1 kg dynamic unit box at the
// origin on layer 0.
struct BodyDesc {
    ShapeDesc shape;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};  // (w, x, y, z): identity
    Vector3 scale{1, 1, 1};           // applied to the shape once, at creation

    float mass = 1.0f;          // kg; must be > 0 for a dynamic body, ignored otherwise
    float drag = 0.0f;          // per second: v *= 1 / (1 + drag * dt) each step
    float angularDrag = 0.05f;  // per second, same rule for angular velocity
    bool useGravity = true;
    bool isKinematic = false;  // moved only by SetPose / SetKinematicTarget; pushes dynamic bodies
    bool isStatic = false;     // never moves by itself (level geometry); the only kind a mesh may be
    bool isTrigger = false;    // detects overlaps, raises trigger events, never pushes or is pushed
    bool enabled = true;       // a disabled body is out of the simulation and of queries
    int layer = 0;             // 0..31
    BodyConstraints constraints = BodyConstraints::None;
    uint64_t userData = 0;  // opaque to the scene; the component layer's back reference
};

}  // namespace engine
