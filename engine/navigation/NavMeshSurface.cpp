/*
 * Connects a map object's lifetime to the world's navmesh: enabling builds from the object's
 * subtree, and disabling withdraws the result. The build itself and the current mesh belong to
 * NavigationWorld; the surface keeps a shared pointer to its last result so that it can later tell
 * whether that mesh is still the current one.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

void NavMeshSurface::Describe(TypeInfo<NavMeshSurface>& type) {
    type.Name("NavMeshSurface")
        .Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("maxClimb", &NavMeshSurface::maxClimb)
        .Field("maxSlope", &NavMeshSurface::maxSlope)
        .Field("cellSize", &NavMeshSurface::cellSize)
        .Field("cellHeight", &NavMeshSurface::cellHeight)
        .Field("minRegionArea", &NavMeshSurface::minRegionArea)
        .Field("buildOnEnable", &NavMeshSurface::buildOnEnable);
}

NavMeshBuildSettings NavMeshSurface::Settings() const {
    NavMeshBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.maxClimb = maxClimb;
    s.maxSlopeDegrees = maxSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.minRegionArea = minRegionArea;
    return s;
}

bool NavMeshSurface::BuildNavMesh() {
    // Build has already made the result current, null included, so a failed rebuild also drops the
    // mesh held here.
    _mesh = NavigationWorld::Get().Build(gameObject(), Settings());
    return _mesh != nullptr;
}

void NavMeshSurface::OnEnable() {
    if (buildOnEnable) BuildNavMesh();
}

// _mesh itself is kept, so navMesh() still returns it afterwards.
void NavMeshSurface::OnDisable() {
    World* world = World::Current();
    NavigationWorld* navigation = world ? world->FindService<NavigationWorld>() : nullptr;
    if (navigation && _mesh && navigation->navMesh() == _mesh) navigation->SetNavMesh(nullptr);
}

}  // namespace engine
