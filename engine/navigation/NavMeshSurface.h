#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace engine {

class NavMesh;

// Builds its map's navmesh: put it on a map's root, with NavMeshSource components on
// the level geometry below. When enabled (inside the map's Instantiate, before any
// Start of the map) it builds from the enabled sources on active objects of its own
// subtree and makes the result the world's mesh, replacing the previous map's; agents
// enabled before or after are placed on it. When disabled or destroyed it removes its
// mesh, unless another surface has replaced it meanwhile (the usual map change: the new
// map is instantiated in the same frame the old one is destroyed).
class NavMeshSurface final : public Behaviour {
public:
    static void Describe(TypeInfo<NavMeshSurface>& type);

    // Serialised build settings (see NavMeshBuildSettings for their meaning).
    float agentRadius = NavMeshBuildSettings{}.agentRadius;
    float agentHeight = NavMeshBuildSettings{}.agentHeight;
    float maxClimb = NavMeshBuildSettings{}.maxClimb;
    float maxSlope = NavMeshBuildSettings{}.maxSlopeDegrees;
    float cellSize = NavMeshBuildSettings{}.cellSize;
    float cellHeight = NavMeshBuildSettings{}.cellHeight;
    float minRegionArea = NavMeshBuildSettings{}.minRegionArea;
    // Build when enabled; off, the mesh is built only by BuildNavMesh.
    bool buildOnEnable = true;

    // Builds now from this object's subtree and makes the mesh current. False after an
    // error line when nothing could be built; the world then has no mesh.
    bool BuildNavMesh();
    // The mesh this surface built last; null before a build or after a failed one.
    const std::shared_ptr<NavMesh>& navMesh() const { return _mesh; }
    NavMeshBuildSettings Settings() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<NavMesh> _mesh;
};

}  // namespace engine
