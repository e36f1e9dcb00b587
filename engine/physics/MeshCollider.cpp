/*
 * Holds the mesh lists and turns them into a shape, leaving the geometry out when the caller needs
 * only the type.
 */
#include "engine/physics/MeshCollider.h"

#include <utility>

namespace engine {

void MeshCollider::SetMesh(std::vector<Vector3> meshVertices, std::vector<uint32_t> meshTriangles) {
    vertices = std::move(meshVertices);
    triangles = std::move(meshTriangles);
    // Without this the per-step check would miss the new vertices.
    MarkShapeChanged();
}

ShapeDesc MeshCollider::LocalShape(bool withMeshData) const {
    if (!withMeshData) {
        ShapeDesc shape;
        shape.type = ShapeType::TriangleMesh;
        return shape;
    }
    return ShapeDesc::Mesh(vertices, triangles);
}

}  // namespace engine
