#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/BodyConstraints.h"
#include "engine/physics/ShapeDesc.h"

namespace engine {

// Everything needed to create a body. The defaults make a 1 kg dynamic unit box at the
// origin on layer 0.
struct BodyDesc {
    ShapeDesc shape;
    // When non-empty, the body is the union of these shapes (each at its own center) and
    // `shape` is ignored; events, hits and overlaps then name a shape by its index here.
    // A triangle mesh cannot be part of a compound.
    std::vector<ShapeDesc> compound;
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
    // Bodies sharing a non-zero group never collide or raise trigger events with each
    // other (the parts of one moving object).
    uint64_t group = 0;
    uint64_t userData = 0;  // opaque to the scene; the component layer's back reference
};

}  // namespace engine
