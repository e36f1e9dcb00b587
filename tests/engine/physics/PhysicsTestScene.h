#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/PhysicsScene.h"
#include "tests/support/LogCapture.h"

namespace engine::testing {

// Owns a scene and a log capture; builds bodies in one line and steps the engine's
// fixed 0.02 s.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    LogCapture log;
    PhysicsScene scene;

    static BodyDesc Dynamic(const ShapeDesc& shape, const Vector3& position, float mass = 1.0f) {
        BodyDesc desc;
        desc.shape = shape;
        desc.position = position;
        desc.mass = mass;
        desc.angularDrag = 0;
        return desc;
    }
    static BodyDesc Static(const ShapeDesc& shape, const Vector3& position) {
        BodyDesc desc;
        desc.shape = shape;
        desc.position = position;
        desc.isStatic = true;
        return desc;
    }
    static BodyDesc Kinematic(const ShapeDesc& shape, const Vector3& position) {
        BodyDesc desc;
        desc.shape = shape;
        desc.position = position;
        desc.isKinematic = true;
        return desc;
    }

    BodyId Create(const BodyDesc& desc) {
        BodyId id = scene.CreateBody(desc);
        EXPECT_TRUE(scene.IsAlive(id));
        return id;
    }

    // A 20 x 20 m static box floor whose top face is at y = 0.
    BodyId Floor(int layer = 0) {
        BodyDesc desc = Static(ShapeDesc::Box({10, 0.5f, 10}), {0, -0.5f, 0});
        desc.layer = layer;
        return Create(desc);
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) scene.Step(kStep);
    }

    // Steps until `done` holds or maxSteps pass; returns whether it held.
    template <class Predicate>
    bool StepUntil(int maxSteps, Predicate done) {
        for (int i = 0; i < maxSteps; ++i) {
            scene.Step(kStep);
            if (done()) return true;
        }
        return false;
    }
};

// Vectors equal within `tolerance` per component, printed on failure.
inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                       float tolerance = 1e-4f) {
    Vector3 d = glm::abs(actual - expected);
    if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ") within " << tolerance;
}

}  // namespace engine::testing
