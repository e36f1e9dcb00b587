#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {

// Records the contact hooks its object receives, by the other object's name.
class ContactRecorder : public Behaviour {
public:
    std::vector<std::string> enters;
    std::vector<std::string> exits;
    std::vector<std::string> collisions;
    std::vector<Collision> lastCollisions;
    std::function<void(Collider&)> onEnter;  // runs after recording an enter

    void OnTriggerEnter(Collider& other) override {
        enters.push_back(other.gameObject().name);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { exits.push_back(other.gameObject().name); }
    void OnCollisionEnter(const Collision& collision) override {
        collisions.push_back(collision.gameObject ? collision.gameObject->name : "?");
        lastCollisions.push_back(collision);
    }
};

// An engine per test with one-line builders for physics objects. Frames are 1/60 s, so
// five fixed steps of 0.02 s run every six frames.
class PhysicsComponentTest : public EngineTestContext {
protected:
    // An object at `position` with a box collider of `size`.
    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size = {1, 1, 1},
                    bool trigger = false) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return object;
    }
    // A unit box with a Rigidbody of `mass`, no gravity unless asked.
    Rigidbody* Body(const std::string& name, const Vector3& position, float mass = 1.0f,
                    bool kinematic = false, bool gravity = false) {
        GameObject* object = Box(name, position);
        auto* body = object->AddComponent<Rigidbody>();
        body->mass = mass;
        body->isKinematic = kinematic;
        body->useGravity = gravity;
        body->angularDrag = 0;
        return body;
    }
    static ContactRecorder* Recorder(GameObject* object) { return object->AddComponent<ContactRecorder>(); }
    // Runs frames until the next fixed step has run (at most six frames).
    void StepOneFixedStep() {
        int64_t steps = FixedStepsSoFar();
        StepUntil(6, [&] { return FixedStepsSoFar() > steps; });
    }
    int64_t FixedStepsSoFar() const {
        return static_cast<int64_t>(TimeState::Current()->fixedTime / 0.02 + 0.5);
    }
};

}  // namespace engine::testing
