/*
 * Connects one agent component to the crowd that moves it. OnEnable and OnDisable register and
 * unregister it with the world's NavigationWorld, and `_crowdId` holds a value only while the
 * agent is placed. Commands look up the navigation, check the id, then act on the crowd; queries
 * read the crowd and fall back to a neutral answer when the agent is unplaced. Results reach the
 * object through WriteTransform, which lifts the crowd's ground position by `baseOffset`.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

namespace {

constexpr const char* kCategory = "navigation";

// The navigation of the agent's world, when it exists; hooks that run while a world is
// torn down must not create one.
NavigationWorld* FindNavigation() {
    World* world = World::Current();
    return world ? world->FindService<NavigationWorld>() : nullptr;
}

}  // namespace

// The run-time switches `updatePosition` and `updateRotation` are not registered here.
void NavMeshAgent::Describe(TypeInfo<NavMeshAgent>& type) {
    type.Name("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("baseOffset", &NavMeshAgent::baseOffset)
        .Field("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType, {{"enum", "int"}});
}

// `baseOffset` is left out because the crowd works at ground height; nextPosition and
// WriteTransform apply the offset instead.
NavAgentParams NavMeshAgent::Params() const {
    NavAgentParams p;
    p.radius = radius;
    p.height = height;
    p.speed = speed;
    p.acceleration = acceleration;
    p.angularSpeed = angularSpeed;
    p.stoppingDistance = stoppingDistance;
    p.avoidance = obstacleAvoidanceType;
    return p;
}

void NavMeshAgent::OnEnable() {
    _reported = false;
    NavigationWorld::Get().Register(*this);
}

void NavMeshAgent::OnDisable() {
    _reported = false;
    if (NavigationWorld* navigation = FindNavigation()) navigation->Unregister(*this);
    // Runs even when the navigation is already gone, so queries made after disabling take their
    // unplaced fallbacks. It comes after Unregister, which can therefore still read the id.
    _crowdId.reset();
}

// Errors and warnings share one flag, so a logged warning also silences a later error until the
// flag is cleared.
void NavMeshAgent::ReportOnce(bool error, const std::string& message) {
    if (_reported) return;
    _reported = true;
    const std::string line = Str(message, " (agent on '", gameObject().name, "')");
    if (error)
        Log::Error(line, kCategory);
    else
        Log::Warning(line, kCategory);
}

bool NavMeshAgent::SetDestination(const Vector3& point) {
    NavigationWorld* navigation = FindNavigation();
    if (!_crowdId || !navigation || !navigation->editableCrowd()) {
        ReportOnce(
            true,
            "\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.");
        return false;
    }
    if (!navigation->editableCrowd()->SetDestination(*_crowdId, point,
                                                     NavigationWorld::kPlacementSearchMeters)) {
        ReportOnce(false, Str("SetDestination: no reachable NavMesh point near (", point.x, ", ", point.y,
                              ", ", point.z, ")"));
        return false;
    }
    // Success rearms the log: two failures in a row give one line, but a failure after a success
    // is logged again.
    _reported = false;
    return true;
}

void NavMeshAgent::ResetPath() {
    NavigationWorld* navigation = FindNavigation();
    if (_crowdId && navigation && navigation->editableCrowd())
        navigation->editableCrowd()->ResetPath(*_crowdId);
}

bool NavMeshAgent::Warp(const Vector3& point) {
    NavigationWorld* navigation = FindNavigation();
    if (!isActiveAndEnabled() || !navigation) {
        Log::Warning(Str("Warp ignored: the agent on '", gameObject().name, "' is disabled"), kCategory);
        return false;
    }
    std::optional<Vector3> onMesh = navigation->Nearest(point);
    if (!onMesh) {
        Log::Warning(Str("Warp ignored: no NavMesh point near (", point.x, ", ", point.y, ", ", point.z,
                         ") for the agent on '", gameObject().name, "'"),
                     kCategory);
        return false;
    }
    NavCrowd& crowd = *navigation->editableCrowd();
    if (!_crowdId) return navigation->Place(*this, *onMesh, true);
    if (!crowd.Warp(*_crowdId, *onMesh)) return false;
    // Moves the object within this call, using the position the crowd now holds.
    WriteTransform(crowd);
    return true;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    // Stored before the placement check, so a call on an unplaced agent still changes what
    // isStopped returns.
    _stopped = stopped;
    NavigationWorld* navigation = FindNavigation();
    if (!_crowdId || !navigation || !navigation->editableCrowd()) return;
    if (stopped)
        navigation->editableCrowd()->Stop(*_crowdId);
    else
        navigation->editableCrowd()->Resume(*_crowdId);
}

namespace {
// A non-null result implies that `id` holds a value, so callers may dereference it without another
// check.
const NavCrowd* PlacedCrowd(const std::optional<NavAgentId>& id) {
    if (!id) return nullptr;
    NavigationWorld* navigation = FindNavigation();
    return navigation ? navigation->crowd() : nullptr;
}
}  // namespace

float NavMeshAgent::remainingDistance() const {
    const NavCrowd* crowd = PlacedCrowd(_crowdId);
    // Infinity keeps an arrival test such as `remainingDistance() <= stoppingDistance` false for
    // an unplaced agent.
    return crowd ? crowd->RemainingDistance(*_crowdId) : std::numeric_limits<float>::infinity();
}

Vector3 NavMeshAgent::velocity() const {
    const NavCrowd* crowd = PlacedCrowd(_crowdId);
    return crowd ? crowd->Velocity(*_crowdId) : Vector3(0, 0, 0);
}

Vector3 NavMeshAgent::destination() const {
    const NavCrowd* crowd = PlacedCrowd(_crowdId);
    if (crowd)
        if (std::optional<Vector3> d = crowd->Destination(*_crowdId)) return *d;
    return nextPosition();
}

bool NavMeshAgent::hasPath() const {
    const NavCrowd* crowd = PlacedCrowd(_crowdId);
    return crowd && crowd->HasPath(*_crowdId);
}

Vector3 NavMeshAgent::nextPosition() const {
    const NavCrowd* crowd = PlacedCrowd(_crowdId);
    if (crowd) return crowd->Position(*_crowdId);
    // Inverse of the offset in WriteTransform: with `baseOffset` 0.5, an object at height 1.5 has
    // its feet at 1.0.
    return transform().position() - Vector3(0, baseOffset, 0);
}

void NavMeshAgent::WriteTransform(const NavCrowd& crowd) {
    if (!_crowdId || (!updatePosition && !updateRotation)) return;
    Transform& t = transform();
    const Vector3 position = crowd.Position(*_crowdId) + Vector3(0, baseOffset, 0);
    // Built from yaw alone, so writing it replaces any pitch or roll the object had.
    const Quaternion rotation = AngleAxis(crowd.YawDegrees(*_crowdId), vec3::up);
    // The guard above has ruled out both switches being off, so the last branch means rotation
    // only.
    if (updatePosition && updateRotation)
        t.SetPositionAndRotation(position, rotation);
    else if (updatePosition)
        t.SetPosition(position);
    else
        t.SetRotation(rotation);
}

}  // namespace engine
