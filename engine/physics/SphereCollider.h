#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` metres centred at `center`; the radius scales with the largest
// axis of the object's world scale.
class SphereCollider final : public Collider {
public:
    static void Describe(TypeInfo<SphereCollider>& type) {
        type.Name("SphereCollider")
            .Base<Collider>()
            .Field("center", &SphereCollider::center)
            .Field("radius", &SphereCollider::radius);
    }

    Vector3 center{0, 0, 0};
    float radius = 0.5f;

    ShapeDesc LocalShape(bool withMeshData = true) const override;
};

}  // namespace engine
