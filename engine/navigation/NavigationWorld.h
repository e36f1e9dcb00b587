#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgentParams.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace engine {

class GameObject;
class NavCrowd;
class NavMesh;
class NavMeshAgent;

// The navigation state of one world: the current map's NavMesh, the crowd of agents
// walking on it, and every enabled NavMeshAgent. The crowd advances in Phase::Animation
// by the scaled frame time (nothing moves at time scale 0), then each agent on the mesh
// writes its object's position and yaw. Main thread only.
//
// A map gets its mesh from a NavMeshSurface on its root, which builds when it is
// enabled (so inside the map's Instantiate), or from Build/SetNavMesh called by code.
// Each new mesh replaces the previous one: enabled agents are re-added at the mesh
// point nearest to where they stand, keeping their destination when it is still on
// the mesh; an agent with no mesh point within kPlacementSearchMeters stays enabled but
// off the mesh (isOnNavMesh false, a warning line) until it is warped, re-enabled or a
// later mesh reaches it.
class NavigationWorld final : public WorldService {
public:
    // How far from an agent (or a requested point) the nearest mesh point may lie.
    static constexpr float kPlacementSearchMeters = 3.0f;
    // Agents one world's crowd holds unless SetMaxAgents says otherwise; enabling more logs
    // an error naming the capacity and leaves them off the mesh.
    static constexpr int kMaxAgents = 512;
    static constexpr int kMaxAgentsLimit = 4096;

    explicit NavigationWorld(World& world);
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // The current world's navigation (created on first use).
    static NavigationWorld& Get();

    // Builds a mesh from the enabled NavMeshSource components on active objects under
    // `root` (root included) and makes it current. On failure (error line: no sources,
    // nothing walkable, malformed input) the world is left without a mesh, since the old
    // one belongs to another map. Returns the new mesh, or null.
    std::shared_ptr<NavMesh> Build(GameObject& root, const NavMeshBuildSettings& settings = {});
    // Makes `mesh` current (a baked or separately built one); null removes the mesh and
    // takes every agent off it, leaving their transforms where they are.
    void SetNavMesh(std::shared_ptr<NavMesh> mesh);
    // The crowd's capacity, 1..kMaxAgentsLimit; out of range logs an error and changes
    // nothing (false). With a mesh current, the crowd is rebuilt at the new size and the
    // enabled agents are placed again, keeping their destinations.
    bool SetMaxAgents(int maxAgents);
    int maxAgents() const { return _maxAgents; }
    // The current mesh; null when none.
    const std::shared_ptr<NavMesh>& navMesh() const { return _mesh; }
    // The crowd over the current mesh, for queries; null when there is no mesh.
    const NavCrowd* crowd() const { return _crowd.get(); }

    // Enabled agents (on the mesh or not).
    int AgentCount() const { return static_cast<int>(_agents.size()); }

private:
    friend class NavMeshAgent;

    // Called by agents when they are enabled and disabled.
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    // Adds the agent to the crowd at the mesh point nearest `groundPoint`; false (with a
    // warning when `warn`) when there is none. The agent's transform is written on success.
    bool Place(NavMeshAgent& agent, const Vector3& groundPoint, float yawDegrees, bool warn);
    // As above, facing the way the agent's object faces.
    bool Place(NavMeshAgent& agent, const Vector3& groundPoint, bool warn);
    // The mesh point nearest `point` within kPlacementSearchMeters.
    std::optional<Vector3> Nearest(const Vector3& point) const;
    NavCrowd* editableCrowd() { return _crowd.get(); }
    void Tick();

    World& _world;
    SystemHandle _system;
    std::shared_ptr<NavMesh> _mesh;
    std::unique_ptr<NavCrowd> _crowd;
    int _maxAgents = kMaxAgents;
    std::vector<Ref<NavMeshAgent>> _agents;
};

}  // namespace engine
