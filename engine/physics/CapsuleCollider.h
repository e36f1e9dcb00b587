#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule `height` metres tip to tip (caps included) with `radius`, centred at `center`,
// its axis along local X, Y or Z (`direction` 0, 1 or 2).
class CapsuleCollider final : public Collider {
public:
    static void Describe(TypeInfo<CapsuleCollider>& type) {
        type.Name("CapsuleCollider")
            .Base<Collider>()
            .Field("center", &CapsuleCollider::center)
            .Field("radius", &CapsuleCollider::radius)
            .Field("height", &CapsuleCollider::height)
            .Field("direction", &CapsuleCollider::direction);
    }

    Vector3 center{0, 0, 0};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0: X, 1: Y, 2: Z

    ShapeDesc LocalShape(bool withMeshData = true) const override;
};

}  // namespace engine
