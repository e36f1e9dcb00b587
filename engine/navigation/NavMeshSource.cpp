/*
 * Turns one component's box, quad or triangle list into world-space triangles for the navmesh
 * builder. AppendWorldTriangles first checks the data and fills a LocalTriangles in local space,
 * then moves the vertices through the object's matrix and appends them to lists that the caller
 * shares among sources. Because those lists grow from source to source, indices are rebased on the
 * vertex count found on entry. Winding carries meaning throughout: the helpers orient their quads
 * outward, while a Mesh is taken as its own lists wind it.
 */
#include "engine/navigation/NavMeshSource.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kCategory = "navigation";

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Local-space triangles before they are moved into the world.
struct LocalTriangles {
    std::vector<Vector3> vertices;
    std::vector<int> indices;

    // A quad a-b-c-d (in order around its edge) facing `outward`.
    void AddQuad(const std::array<Vector3, 4>& q, const Vector3& outward) {
        // Each quad gets four vertices of its own, so its indices start at the count so far: the
        // second face of a box has base 4 and uses vertices 4..7.
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), q.begin(), q.end());
        // The corners may run either way round; the first triangle's normal decides. For the top
        // of a unit box, (0,0,1) x (1,0,1) gives (0,1,0), which agrees with up, so the order stays
        // 0 1 2, 0 2 3; otherwise both triangles are reversed.
        const bool asGiven = glm::dot(glm::cross(q[1] - q[0], q[2] - q[0]), outward) > 0;
        const std::array<int, 6> order =
            asGiven ? std::array<int, 6>{0, 1, 2, 0, 2, 3} : std::array<int, 6>{0, 2, 1, 0, 3, 2};
        for (int i : order) indices.push_back(base + i);
    }
};

void AddBox(LocalTriangles& out, const Vector3& center, const Vector3& size) {
    const Vector3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    // Each argument picks the low (0) or high (1) side of its axis, so p(0, 1, 0) is the corner at
    // minimum x, maximum y and minimum z.
    auto p = [&](int x, int y, int z) { return Vector3(x ? hi.x : lo.x, y ? hi.y : lo.y, z ? hi.z : lo.z); };
    out.AddQuad({p(0, 1, 0), p(0, 1, 1), p(1, 1, 1), p(1, 1, 0)}, vec3::up);
    out.AddQuad({p(0, 0, 0), p(1, 0, 0), p(1, 0, 1), p(0, 0, 1)}, vec3::down);
    out.AddQuad({p(0, 0, 0), p(0, 1, 0), p(1, 1, 0), p(1, 0, 0)}, vec3::back);
    out.AddQuad({p(0, 0, 1), p(1, 0, 1), p(1, 1, 1), p(0, 1, 1)}, vec3::forward);
    out.AddQuad({p(0, 0, 0), p(0, 0, 1), p(0, 1, 1), p(0, 1, 0)}, vec3::left);
    out.AddQuad({p(1, 0, 0), p(1, 1, 0), p(1, 1, 1), p(1, 0, 1)}, vec3::right);
}

void AddQuad(LocalTriangles& out, const Vector3& center, const Vector3& size) {
    const float hx = size.x * 0.5f, hz = size.z * 0.5f;
    out.AddQuad({center + Vector3(-hx, 0, -hz), center + Vector3(-hx, 0, hz), center + Vector3(hx, 0, hz),
                 center + Vector3(hx, 0, -hz)},
                vec3::up);
}

}  // namespace

void NavMeshSource::Describe(TypeInfo<NavMeshSource>& type) {
    type.Name("NavMeshSource")
        .Field("shape", &NavMeshSource::shape, {{"enum", "int"}})
        .Field("center", &NavMeshSource::center)
        .Field("size", &NavMeshSource::size)
        .Field("vertices", &NavMeshSource::vertices)
        .Field("indices", &NavMeshSource::indices);
}

bool NavMeshSource::AppendWorldTriangles(std::vector<Vector3>& worldVertices,
                                         std::vector<int>& triangles) const {
    const std::string& owner = gameObject().name;
    LocalTriangles local;
    switch (shape) {
        case NavMeshSourceShape::Box:
        case NavMeshSourceShape::Quad:
            // size.y must be finite for a Quad too, although the quad's shape ignores it.
            if (!Finite(center) || !Finite(size)) {
                Log::Error(Str("NavMeshSource on '", owner, "': centre and size must be finite"), kCategory);
                return false;
            }
            // abs keeps lo at or below hi in AddBox; with a negative height, the face wound upward
            // would lie at the bottom of the box.
            if (shape == NavMeshSourceShape::Box)
                AddBox(local, center, glm::abs(size));
            else
                AddQuad(local, center, glm::abs(size));
            break;
        case NavMeshSourceShape::Mesh: {
            if (indices.size() % 3 != 0) {
                Log::Error(Str("NavMeshSource on '", owner, "': ", indices.size(),
                               " indices is not a whole number of triangles"),
                           kCategory);
                return false;
            }
            for (size_t i = 0; i < vertices.size(); ++i) {
                if (!Finite(vertices[i])) {
                    Log::Error(Str("NavMeshSource on '", owner, "': vertex ", i, " is not finite"),
                               kCategory);
                    return false;
                }
            }
            // With no vertices every index is out of range and refused, while two empty lists pass
            // and add nothing.
            const int count = static_cast<int>(vertices.size());
            for (size_t i = 0; i < indices.size(); ++i) {
                if (indices[i] < 0 || indices[i] >= count) {
                    Log::Error(Str("NavMeshSource on '", owner, "': index ", i, " is ", indices[i],
                                   ", outside 0..", count - 1),
                               kCategory);
                    return false;
                }
            }
            local.vertices = vertices;
            local.indices = indices;
            break;
        }
        // The enum is stored as an int, so loaded data can hold a number that names no shape.
        default:
            Log::Error(Str("NavMeshSource on '", owner, "': unknown shape ", static_cast<int>(shape)),
                       kCategory);
            return false;
    }

    const Matrix4 toWorld = transform().localToWorldMatrix();
    // A mirroring transform turns every triangle inside out; swap two corners to keep
    // the outward winding the navmesh relies on to tell floors from ceilings.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
    // Taken before this source's vertices go in: after one earlier box (24 vertices), local index
    // 2 becomes 26.
    const int base = static_cast<int>(worldVertices.size());
    worldVertices.reserve(worldVertices.size() + local.vertices.size());
    for (const Vector3& v : local.vertices) worldVertices.push_back(Vector3(toWorld * Vector4(v, 1.0f)));
    triangles.reserve(triangles.size() + local.indices.size());
    for (size_t i = 0; i + 2 < local.indices.size(); i += 3) {
        triangles.push_back(base + local.indices[i]);
        triangles.push_back(base + local.indices[mirrored ? i + 2 : i + 1]);
        triangles.push_back(base + local.indices[mirrored ? i + 1 : i + 2]);
    }
    return true;
}

}  // namespace engine
