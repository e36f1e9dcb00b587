#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` metres (before scale) centred at `center` in the object's local space.
class BoxCollider final : public Collider {
public:
    static void Describe(TypeInfo<BoxCollider>& type) {
        type.Name("BoxCollider")
            .Base<Collider>()
            .Field("center", &BoxCollider::center)
            .Field("size", &BoxCollider::size);
    }

    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

    ShapeDesc LocalShape(bool withMeshData = true) const override;
};

}  // namespace engine
