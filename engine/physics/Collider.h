#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/BodyId.h"
#include "engine/physics/PhysicsBounds.h"
#include "engine/physics/ShapeDesc.h"

namespace engine {

class Rigidbody;

// Base of the collision shapes of an object. While the collider is enabled on an active
// object it is part of a physics body: of its object's Rigidbody when it is a solid
// (non-trigger, non-mesh) collider on that object, else a body of its own that is static
// (no Rigidbody on the object or an ancestor; it follows its transform when moved) or
// kinematic (it follows its transform every fixed step). The body's layer is the
// object's layer, its scale the transform's lossyScale; field changes are picked up at
// the next fixed step or query.
class Collider : public Behaviour {
public:
    static void Describe(TypeInfo<Collider>& type) {
        type.Name("Collider").Field("isTrigger", &Collider::isTrigger);
    }

    // A trigger detects overlaps (OnTriggerEnter/Exit) and never pushes or is pushed.
    bool isTrigger = false;

    // The live Rigidbody on this object or its nearest ancestor that has one; null for a
    // static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape at the transform's current pose.
    PhysicsBounds bounds() const;
    // The shape in the object's local space, before scale; mesh data only when asked
    // (the per-step change check skips it).
    virtual ShapeDesc LocalShape(bool withMeshData = true) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Shape data that the per-step check does not compare (mesh vertices) changed.
    void MarkShapeChanged() { ++_shapeVersion; }

private:
    friend class PhysicsWorld;
    bool _live = false;  // between OnEnable and OnDisable
    uint32_t _shapeVersion = 0;
    BodyId _body;         // null while the collider has no body
    int _shapeIndex = 0;  // index of its shape in the body
};

}  // namespace engine
