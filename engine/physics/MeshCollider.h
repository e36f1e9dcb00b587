#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// Static level geometry: triangles over `vertices` (object space), three indices each in
// `triangles`. Always a static body of its own, even under a Rigidbody. Edits to the
// lists after the collider has its body take effect through SetMesh.
class MeshCollider final : public Collider {
public:
    static void Describe(TypeInfo<MeshCollider>& type) {
        type.Name("MeshCollider")
            .Base<Collider>()
            .Field("vertices", &MeshCollider::vertices)
            .Field("triangles", &MeshCollider::triangles);
    }

    std::vector<Vector3> vertices;
    std::vector<uint32_t> triangles;

    // Replaces the mesh; the body is rebuilt at the next fixed step or query.
    void SetMesh(std::vector<Vector3> meshVertices, std::vector<uint32_t> meshTriangles);

    ShapeDesc LocalShape(bool withMeshData = true) const override;
};

}  // namespace engine
