#pragma once

#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/navigation/NavAgentParams.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

// Identifies an agent within one crowd. Ids are never reused by that crowd, so a removed
// agent's id stays invalid.
using NavAgentId = int;

// Agents walking over one NavMesh: each follows a path to its destination, steers around
// the others and keeps to the surface. The crowd owns the agents' positions; callers read
// them back after Update. Main thread only.
//
// A new map brings a new NavMesh: call SetNavMesh (or create a new crowd). That drops every
// agent, so their owners re-add them on the new mesh.
class NavCrowd {
public:
    // A crowd over `mesh` holding up to `maxAgents` agents; null after an error line when
    // the mesh is missing or the crowd cannot be set up.
    static std::unique_ptr<NavCrowd> Create(std::shared_ptr<NavMesh> mesh, int maxAgents = 256);

    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Removes every agent (their ids become invalid) and continues over `mesh`. False after
    // an error line when the crowd cannot be set up on it; the crowd is then empty and keeps
    // the old mesh.
    bool SetNavMesh(std::shared_ptr<NavMesh> mesh);
    const std::shared_ptr<NavMesh>& Mesh() const;

    // Adds an agent at the mesh point nearest `position` (within two radii horizontally and
    // one height vertically), standing still and facing `yawDegrees`. Nothing when the
    // point is off the mesh, the crowd is full (error line) or the params are invalid (error line).
    std::optional<NavAgentId> AddAgent(const Vector3& position, const NavAgentParams& params,
                                       float yawDegrees = 0.0f);
    // Removes an agent; false when `id` is not in the crowd.
    bool RemoveAgent(NavAgentId id);
    bool Contains(NavAgentId id) const;
    int AgentCount() const;
    // How many agents the crowd holds at most.
    int Capacity() const;

    // Replaces an agent's params (speed, radius, stopping distance...) from the next Update.
    // False when `id` is unknown or the params are invalid (error line).
    bool SetParams(NavAgentId id, const NavAgentParams& params);
    // The agent's params; nothing for an unknown id.
    std::optional<NavAgentParams> Params(NavAgentId id) const;

    // Projects `point` onto the mesh and plans the path to it now. A destination on a part of
    // the mesh the agent cannot reach leads it as close as the mesh allows. False, leaving
    // the current path, when the point is off the mesh or `id` is unknown.
    bool SetDestination(NavAgentId id, const Vector3& point);
    // As above, with the destination the mesh point nearest `point` within
    // `maxDistanceMeters` (as NavMesh::SamplePosition finds it).
    bool SetDestination(NavAgentId id, const Vector3& point, float maxDistanceMeters);
    // Forgets the destination; the agent brakes to a halt.
    bool ResetPath(NavAgentId id);
    // Stop brakes the agent and holds it while keeping its path; Resume walks on.
    bool Stop(NavAgentId id);
    bool Resume(NavAgentId id);
    bool IsStopped(NavAgentId id) const;
    // Moves the agent at once to the mesh point nearest `point`, at rest and without a path.
    // False when the point is off the mesh or `id` is unknown.
    bool Warp(NavAgentId id, const Vector3& point);

    // Advances every agent by `deltaSeconds` (scaled game time; 0 moves nothing).
    void Update(float deltaSeconds);

    // Per-agent state; an unknown id reads as zero / false.
    Vector3 Position(NavAgentId id) const;
    // Current velocity over the ground, m/s.
    Vector3 Velocity(NavAgentId id) const;
    // Facing in degrees about Y in [0, 360), 0 along +Z, 90 along +X; turns toward the
    // velocity at the agent's angular speed.
    float YawDegrees(NavAgentId id) const;
    // The projected destination, when the agent has one.
    std::optional<Vector3> Destination(NavAgentId id) const;
    // Length of the path left to walk, in metres: 0 without a destination, infinity when
    // the path was lost and is being replanned.
    float RemainingDistance(NavAgentId id) const;
    // True while the agent has a destination and a path toward it.
    bool HasPath(NavAgentId id) const;
    // Always false: SetDestination plans synchronously.
    bool PathPending(NavAgentId id) const;
    // True when the agent has a destination and is within its stopping distance of it.
    bool HasArrived(NavAgentId id) const;

private:
    struct Impl;
    explicit NavCrowd(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
