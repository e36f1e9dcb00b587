#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// What a NavMeshSource contributes to its map's walkable geometry.
enum class NavMeshSourceShape : int {
    // A solid box: its top is a floor, its sides are walls, its bottom faces down.
    Box = 0,
    // A one-sided rectangle in the local XZ plane, walkable on its local +Y side.
    Quad = 1,
    // The explicit `vertices` and `indices` lists.
    Mesh = 2,
};

constexpr std::string_view EnumNames(NavMeshSourceShape) {
    return "Box Quad Mesh";
}

// Marks an object's geometry as walkable level geometry. A NavMeshSurface (or
// NavigationWorld::Build) collects the enabled sources on active objects under a map's
// root, in world space, when it builds the map's navmesh; changing a source afterwards
// changes nothing until the next build.
class NavMeshSource final : public Behaviour {
public:
    static void Describe(TypeInfo<NavMeshSource>& type);

    NavMeshSourceShape shape = NavMeshSourceShape::Box;
    // Box and Quad: centre and full size in local space (a quad ignores size.y).
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};
    // Mesh: local-space vertices and three indices per triangle, each triangle wound so
    // that cross(b - a, c - a) points out of the surface (floors: up).
    std::vector<Vector3> vertices;
    std::vector<int> indices;

    // Appends this source's triangles in world space (the object's full transform, so
    // scale, rotation and a mirroring scale are all honoured; winding stays outward).
    // False after an error line when the source's data is malformed; nothing is appended then.
    bool AppendWorldTriangles(std::vector<Vector3>& worldVertices, std::vector<int>& triangles) const;
};

}  // namespace engine
