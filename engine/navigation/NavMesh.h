#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshHit.h"

namespace engine {

class NavCrowd;

// The walkable surface of one map, built from its world-space triangles, with the
// queries agents and game code need. Immutable once built; a new map builds a new mesh.
// Queries reuse one search buffer, so call them from the main thread only.
class NavMesh {
public:
    // Builds a mesh from world-space triangles (Y up): `triangles` holds three vertex
    // indices per triangle, wound clockwise seen from the side that faces out (the
    // engine's front-face convention), so floors face up. Surfaces steeper than the
    // settings' slope, too low for the agent, or too small are left out. Returns null
    // after an error line when the input is malformed or nothing is walkable.
    static std::shared_ptr<NavMesh> Build(const std::vector<Vector3>& vertices,
                                          const std::vector<int>& triangles,
                                          const NavMeshBuildSettings& settings = {});

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The settings the mesh was built with.
    const NavMeshBuildSettings& Settings() const;
    // Number of walkable polygons.
    int PolygonCount() const;
    // Corners of the box enclosing the walkable surface.
    Vector3 BoundsMin() const;
    Vector3 BoundsMax() const;

    // The point on the mesh nearest to `point`, when one lies within `maxDistance` metres.
    std::optional<Vector3> SamplePosition(const Vector3& point, float maxDistance) const;

    // Corners of the shortest walk from `from` to `to` (both projected onto the mesh,
    // within two agent radii horizontally and one agent height vertically), start and
    // end included. Empty when an end is off the mesh or `to` cannot be reached.
    std::vector<Vector3> FindPath(const Vector3& from, const Vector3& to) const;

    // The mesh point nearest to `to` (within `maxDistance` metres) that a walk from `from`
    // (projected as FindPath does) can reach: that point itself when the two lie on one
    // connected part of the mesh, else the point of `from`'s part where the walk toward it
    // comes closest. Nothing when either end has no mesh point near.
    std::optional<Vector3> ClosestReachable(const Vector3& from, const Vector3& to, float maxDistance) const;

    // Walks a straight line from `from` toward `to` over the surface. Returns where it
    // met the mesh boundary, or nothing when it reached `to` unobstructed. A start off the
    // mesh counts as blocked at the start.
    std::optional<NavMeshHit> Raycast(const Vector3& from, const Vector3& to) const;

private:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> _impl;

    friend class NavCrowd;
};

}  // namespace engine
