#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavAgentParams.h"
#include "engine/navigation/NavCrowd.h"

namespace engine {

// Walks its object over the world's navmesh (see NavigationWorld). While enabled and on
// the mesh the agent owns its object's position and yaw: each frame, after the tweens,
// it writes them from the crowd, so a transform moved by code is not followed (use
// Warp). Disabling takes the agent off the mesh and leaves the transform where it is;
// enabling places it at the mesh point nearest to the transform (within
// NavigationWorld::kPlacementSearchMeters) without a path.
class NavMeshAgent final : public Behaviour {
public:
    static void Describe(TypeInfo<NavMeshAgent>& type);

    // Serialised settings; changes apply from the next navigation update. Lengths in
    // metres, times in seconds.
    // Top speed over the ground, m/s; 0 holds the agent where it is.
    float speed = 3.5f;
    // Largest change of velocity, m/s^2; also how hard it brakes before the destination.
    float acceleration = 8.0f;
    // How fast the yaw turns toward the direction of travel, degrees per second.
    float angularSpeed = 120.0f;
    // The agent stops this far (along its path) before its destination.
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    // Height of the object's origin above the mesh surface.
    float baseOffset = 0.0f;
    // How carefully it steers around other agents.
    NavAvoidance obstacleAvoidanceType = NavAvoidance::Low;

    // Run-time switches: whether the agent writes its object's position, and its yaw.
    // With either off the agent still walks; its object simply does not follow.
    bool updatePosition = true;
    bool updateRotation = true;

    // Projects `point` onto the mesh (within NavigationWorld::kPlacementSearchMeters)
    // and walks there; a point on an unreachable part leads as close as the mesh allows.
    // A no-op returning false, with a log line (once until the agent's state changes),
    // when the agent is disabled or not on a mesh (error) or the point is off the mesh
    // (warning); the current path is then kept.
    bool SetDestination(const Vector3& point);
    // Forgets the destination; the agent brakes to a halt.
    void ResetPath();
    // Moves the agent and its object at once to the mesh point nearest `point`, at rest
    // without a path; also places an enabled agent that was off the mesh. False (warning)
    // when the agent is disabled or no mesh point is near.
    bool Warp(const Vector3& point);

    // A stopped agent brakes and holds, keeping its path; the flag survives disabling.
    bool isStopped() const { return _stopped; }
    void SetIsStopped(bool stopped);

    // Enabled and standing on the current mesh.
    bool isOnNavMesh() const { return _crowdId.has_value(); }
    // Path length left in metres: 0 without a destination, infinity when off the mesh or
    // while a lost path is replanned.
    float remainingDistance() const;
    // Current velocity over the ground, m/s; zero off the mesh.
    Vector3 velocity() const;
    // The projected destination while the agent has one, else where it stands.
    Vector3 destination() const;
    // True while the agent has a destination and a path toward it (also once arrived).
    bool hasPath() const;
    // Always false: paths are planned inside SetDestination.
    bool pathPending() const { return false; }
    // Where the crowd has the agent's feet, whether or not the object follows.
    Vector3 nextPosition() const;

    // The crowd parameters the settings above describe.
    NavAgentParams Params() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;

    // Writes position and yaw from the crowd, as the update switches allow.
    void WriteTransform(const NavCrowd& crowd);
    // Logs `message` once until the agent is placed, enabled or disabled again.
    void ReportOnce(bool error, const std::string& message);

    std::optional<NavAgentId> _crowdId;
    // Params last handed to the crowd; the update pushes changes.
    NavAgentParams _appliedParams;
    bool _stopped = false;
    bool _reported = false;
};

}  // namespace engine
