#include "engine/navigation/NavCrowd.h"

#include <DetourCrowd.h>

#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshImpl.h"

namespace engine {

namespace {

constexpr const char* kCategory = "navigation";
// Detour approaches the end of a path asymptotically; closer than this counts as there.
constexpr float kArrivalToleranceMeters = 0.05f;
// Below this speed the facing is left alone rather than following jitter.
constexpr float kTurnMinSpeed = 0.05f;

struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

std::string CheckParams(const NavAgentParams& p) {
    auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    auto notNegative = [](float v) { return std::isfinite(v) && v >= 0; };
    if (!positive(p.radius)) return Str("radius must be positive, got ", p.radius);
    if (!positive(p.height)) return Str("height must be positive, got ", p.height);
    if (!notNegative(p.speed)) return Str("speed must not be negative, got ", p.speed);
    if (!notNegative(p.acceleration)) return Str("acceleration must not be negative, got ", p.acceleration);
    if (!notNegative(p.angularSpeed)) return Str("angular speed must not be negative, got ", p.angularSpeed);
    if (!notNegative(p.stoppingDistance))
        return Str("stopping distance must not be negative, got ", p.stoppingDistance);
    if (static_cast<int>(p.avoidance) < 0 ||
        static_cast<int>(p.avoidance) > static_cast<int>(NavAvoidance::High))
        return "unknown avoidance quality";
    return {};
}

float MoveTowardsAngle(float current, float target, float maxDeltaDegrees) {
    const float delta = mathf::DeltaAngle(current, target);
    if (std::abs(delta) <= maxDeltaDegrees) return Repeat360(target);
    return Repeat360(current + (delta > 0 ? maxDeltaDegrees : -maxDeltaDegrees));
}

// Path length from the agent through its steering corners, when the last corner is the
// end of the path; otherwise the end is farther than the corners reach.
std::optional<float> DistanceToEndThroughCorners(const dtCrowdAgent& ag) {
    if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return std::nullopt;
    float length = glm::distance(ToVector(ag.npos), ToVector(ag.cornerVerts));
    for (int i = 1; i < ag.ncorners; ++i)
        length += glm::distance(ToVector(&ag.cornerVerts[(i - 1) * 3]), ToVector(&ag.cornerVerts[i * 3]));
    return length;
}

}  // namespace

struct NavCrowd::Impl {
    struct Slot {
        bool used = false;
        NavAgentId id = 0;
        NavAgentParams params;
        bool stopped = false;
        bool hasDestination = false;
        Vector3 destination{0, 0, 0};
        float yawDegrees = 0;
        // Path length left, computed on demand and dropped whenever the agent moves or replans.
        mutable std::optional<float> remaining;
        // The steering corners predate the last SetDestination; Detour's update finds new
        // ones, so they are only worked out beforehand when the speed limit needs them.
        bool cornersStale = false;
    };

    std::shared_ptr<NavMesh> mesh;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    int maxAgents = 0;
    std::vector<Slot> slots;  // indexed like the Detour crowd's agents
    std::unordered_map<NavAgentId, int> indexById;
    NavAgentId nextId = 1;

    bool Init(std::shared_ptr<NavMesh> newMesh) {
        std::unique_ptr<dtCrowd, CrowdDeleter> newCrowd(dtAllocCrowd());
        const float maxAgentRadius = std::max(newMesh->Settings().agentRadius, 0.25f) * 2.0f;
        if (!newCrowd || !newCrowd->init(maxAgents, maxAgentRadius, newMesh->_impl->mesh.get())) {
            Log::Error(Str("navigation crowd of ", maxAgents, " agents could not be set up"), kCategory);
            return false;
        }
        // One avoidance setting per NavAvoidance value above None: more rings and depth
        // sample more candidate velocities.
        dtObstacleAvoidanceParams base = *newCrowd->getObstacleAvoidanceParams(0);
        struct Quality {
            NavAvoidance level;
            unsigned char divs, rings, depth;
        };
        const Quality qualities[] = {{NavAvoidance::Low, 5, 2, 1},
                                     {NavAvoidance::Medium, 5, 2, 2},
                                     {NavAvoidance::Good, 7, 2, 2},
                                     {NavAvoidance::High, 7, 2, 3}};
        for (const Quality& q : qualities) {
            dtObstacleAvoidanceParams params = base;
            params.adaptiveDivs = q.divs;
            params.adaptiveRings = q.rings;
            params.adaptiveDepth = q.depth;
            newCrowd->setObstacleAvoidanceParams(static_cast<int>(q.level), &params);
        }
        const dtQueryFilter& filter = newMesh->_impl->filter;
        *newCrowd->getEditableFilter(0) = filter;
        crowd = std::move(newCrowd);
        mesh = std::move(newMesh);
        slots.assign(static_cast<size_t>(maxAgents), Slot{});
        indexById.clear();
        return true;
    }

    int IndexOf(NavAgentId id) const {
        auto it = indexById.find(id);
        return it == indexById.end() ? -1 : it->second;
    }
    Slot* Find(NavAgentId id) {
        int index = IndexOf(id);
        return index < 0 ? nullptr : &slots[static_cast<size_t>(index)];
    }
    const Slot* Find(NavAgentId id) const {
        int index = IndexOf(id);
        return index < 0 ? nullptr : &slots[static_cast<size_t>(index)];
    }
    const dtCrowdAgent& Agent(NavAgentId id) const { return *crowd->getAgent(IndexOf(id)); }
    dtCrowdAgent& EditableAgent(NavAgentId id) { return *crowd->getEditableAgent(IndexOf(id)); }

    static dtCrowdAgentParams ToDetour(const NavAgentParams& p, float maxSpeed, bool crowded = true) {
        dtCrowdAgentParams d{};
        d.radius = p.radius;
        d.height = p.height;
        d.maxAcceleration = p.acceleration;
        d.maxSpeed = maxSpeed;
        // Neighbours and walls within this range are steered around.
        d.collisionQueryRange = p.radius * 5.0f;
        d.pathOptimizationRange = p.radius * 30.0f;
        d.separationWeight = 1.0f;
        d.updateFlags =
            DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
        // Velocity sampling only matters near other agents (the corridor already keeps the
        // agent off walls); alone, a coarse sample set would only bend its course.
        if (p.avoidance != NavAvoidance::None && crowded) {
            d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
            d.obstacleAvoidanceType = static_cast<unsigned char>(p.avoidance);
        }
        d.queryFilterType = 0;
        d.userData = nullptr;
        return d;
    }

    // Holds the agent in place: desired velocity zero, path forgotten.
    void Halt(int index) {
        const float zero[3] = {0, 0, 0};
        crowd->requestMoveVelocity(index, zero);
    }

    // True when the agent is so far from the end of its corridor that no walk through
    // its corners could ask it to brake: that walk is at least the straight line.
    static bool BeyondBraking(const NavAgentParams& p, const dtCrowdAgent& ag) {
        const float straight = glm::distance(ToVector(ag.npos), ToVector(ag.corridor.getTarget()));
        // Shortened a little so that rounding in the corner sum cannot cross the line.
        const float left = straight * (1.0f - 1e-4f) - 1e-3f - p.stoppingDistance;
        return left > kArrivalToleranceMeters && 2.0f * p.acceleration * left >= p.speed * p.speed * 1.001f;
    }

    // The top speed for this update: braking so that the agent comes to rest at its
    // stopping distance, zero once there or while stopped.
    float SpeedLimit(int index) {
        Slot& slot = slots[static_cast<size_t>(index)];
        const NavAgentParams& p = slot.params;
        if (slot.stopped) return 0.0f;
        dtCrowdAgent& ag = *crowd->getEditableAgent(index);
        if (!slot.hasDestination || ag.targetState != DT_CROWDAGENT_TARGET_VALID) return p.speed;
        if (slot.cornersStale) {
            if (BeyondBraking(p, ag)) return p.speed;
            ag.ncorners = ag.corridor.findCorners(ag.cornerVerts, ag.cornerFlags, ag.cornerPolys,
                                                  DT_CROWDAGENT_MAX_CORNERS, mesh->_impl->query.get(),
                                                  &mesh->_impl->filter);
            slot.cornersStale = false;
        }
        std::optional<float> toEnd = DistanceToEndThroughCorners(ag);
        if (!toEnd) return p.speed;
        const float left = *toEnd - p.stoppingDistance;
        if (left <= kArrivalToleranceMeters) return 0.0f;
        return std::min(p.speed, std::sqrt(2.0f * p.acceleration * left));
    }

    // Points the agent at `target` (on polygon `targetRef`) and plans its corridor there.
    bool PlanTo(int index, dtPolyRef targetRef, const Vector3& target) {
        Slot* slot = &slots[static_cast<size_t>(index)];
        dtCrowdAgent& ag = *crowd->getEditableAgent(index);
        const NavMesh::Impl& m = *mesh->_impl;
        dtPathCorridor& corridor = ag.corridor;
        const dtQueryFilter* filter = &m.filter;

        // A destination that moved a little (a chased target) slides the end of the current
        // path along the surface instead of searching again.
        bool planned = false;
        if (slot->hasDestination && ag.targetState == DT_CROWDAGENT_TARGET_VALID && !ag.partial &&
            glm::distance(slot->destination, target) < slot->params.radius * 4.0f) {
            if (corridor.moveTargetPosition(Ptr(target), m.query.get(), filter) &&
                corridor.getLastPoly() == targetRef) {
                const Vector3 reached = ToVector(corridor.getTarget());
                if (std::hypot(reached.x - target.x, reached.z - target.z) < 1e-3f) {
                    corridor.setCorridor(Ptr(target), corridor.getPath(), corridor.getPathCount());
                    planned = true;
                }
            }
        }
        if (!planned) {
            dtPolyRef path[NavMesh::Impl::kMaxPathPolys];
            int pathCount = 0;
            dtStatus status = m.query->findPath(corridor.getFirstPoly(), targetRef, ag.npos, Ptr(target),
                                                filter, path, &pathCount, NavMesh::Impl::kMaxPathPolys);
            if (dtStatusFailed(status) || pathCount == 0) return false;
            Vector3 end = target;
            ag.partial = path[pathCount - 1] != targetRef;
            if (ag.partial) {
                // Unreachable: walk to the nearest point of the last polygon the search reached.
                float nearest[3];
                if (dtStatusFailed(
                        m.query->closestPointOnPoly(path[pathCount - 1], Ptr(target), nearest, nullptr)))
                    return false;
                end = ToVector(nearest);
            }
            corridor.setCorridor(Ptr(end), path, pathCount);
            ag.boundary.reset();
        }
        // The crowd's own move request, marked done: Detour steers along the corridor from the
        // next update and replans by itself if the path becomes invalid.
        ag.targetRef = targetRef;
        std::copy(&target.x, &target.x + 3, ag.targetPos);
        ag.targetPathqRef = DT_PATHQ_INVALID;
        ag.targetReplan = false;
        ag.targetReplanTime = 0;
        ag.targetState = DT_CROWDAGENT_TARGET_VALID;
        slot->cornersStale = true;
        slot->hasDestination = true;
        slot->destination = target;
        slot->remaining.reset();
        return true;
    }

    float Remaining(const Slot& slot, const dtCrowdAgent& ag) const {
        if (!slot.hasDestination) return 0.0f;
        if (ag.targetState == DT_CROWDAGENT_TARGET_FAILED) return std::numeric_limits<float>::infinity();
        if (!slot.remaining) {
            const dtPathCorridor& corridor = ag.corridor;
            slot.remaining =
                mesh->_impl->StraightPathLength(ToVector(ag.npos), ToVector(corridor.getTarget()),
                                                corridor.getPath(), corridor.getPathCount());
        }
        return *slot.remaining;
    }
};

NavCrowd::NavCrowd(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
NavCrowd::~NavCrowd() = default;

std::unique_ptr<NavCrowd> NavCrowd::Create(std::shared_ptr<NavMesh> mesh, int maxAgents) {
    if (!mesh) {
        Log::Error("navigation crowd needs a navmesh", kCategory);
        return nullptr;
    }
    // Detour's proximity grid stores agent indices in 16 bits.
    if (maxAgents <= 0 || maxAgents > 4096) {
        Log::Error(Str("navigation crowd size must be in 1..4096, got ", maxAgents), kCategory);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->maxAgents = maxAgents;
    if (!impl->Init(std::move(mesh))) return nullptr;
    return std::unique_ptr<NavCrowd>(new NavCrowd(std::move(impl)));
}

bool NavCrowd::SetNavMesh(std::shared_ptr<NavMesh> mesh) {
    if (!mesh) {
        Log::Error("navigation crowd needs a navmesh", kCategory);
        return false;
    }
    if (_impl->Init(std::move(mesh))) return true;
    // Keep a usable, empty crowd over the old mesh.
    _impl->Init(_impl->mesh);
    return false;
}

const std::shared_ptr<NavMesh>& NavCrowd::Mesh() const {
    return _impl->mesh;
}

int NavCrowd::Capacity() const {
    return _impl->maxAgents;
}

std::optional<NavAgentId> NavCrowd::AddAgent(const Vector3& position, const NavAgentParams& params,
                                             float yawDegrees) {
    if (std::string problem = CheckParams(params); !problem.empty()) {
        Log::Error(Str("navigation agent refused: ", problem), kCategory);
        return std::nullopt;
    }
    const NavMesh::Impl& mesh = *_impl->mesh->_impl;
    const float extents[3] = {std::max(2.0f * params.radius, mesh.projectionHalfExtents[0]),
                              std::max(params.height, mesh.projectionHalfExtents[1]),
                              std::max(2.0f * params.radius, mesh.projectionHalfExtents[2])};
    dtPolyRef ref = 0;
    Vector3 onMesh;
    if (!mesh.Project(position, extents, &ref, &onMesh)) return std::nullopt;
    const dtCrowdAgentParams detour = Impl::ToDetour(params, params.speed);
    const int index = _impl->crowd->addAgent(Ptr(onMesh), &detour);
    if (index < 0) {
        Log::Error(Str("navigation crowd is full (", _impl->maxAgents,
                       " agents); raise the capacity with NavigationWorld::SetMaxAgents"),
                   kCategory);
        return std::nullopt;
    }
    if (_impl->crowd->getAgent(index)->state != DT_CROWDAGENT_STATE_WALKING) {
        _impl->crowd->removeAgent(index);
        return std::nullopt;
    }
    Impl::Slot& slot = _impl->slots[static_cast<size_t>(index)];
    slot = Impl::Slot{};
    slot.used = true;
    slot.id = _impl->nextId++;
    slot.params = params;
    slot.yawDegrees = std::isfinite(yawDegrees) ? Repeat360(yawDegrees) : 0.0f;
    _impl->indexById[slot.id] = index;
    _impl->Halt(index);
    return slot.id;
}

bool NavCrowd::RemoveAgent(NavAgentId id) {
    const int index = _impl->IndexOf(id);
    if (index < 0) return false;
    _impl->crowd->removeAgent(index);
    _impl->slots[static_cast<size_t>(index)] = Impl::Slot{};
    _impl->indexById.erase(id);
    return true;
}

bool NavCrowd::Contains(NavAgentId id) const {
    return _impl->IndexOf(id) >= 0;
}
int NavCrowd::AgentCount() const {
    return static_cast<int>(_impl->indexById.size());
}

bool NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params) {
    Impl::Slot* slot = _impl->Find(id);
    if (!slot) return false;
    if (std::string problem = CheckParams(params); !problem.empty()) {
        Log::Error(Str("navigation agent params refused: ", problem), kCategory);
        return false;
    }
    slot->params = params;
    const int index = _impl->IndexOf(id);
    const dtCrowdAgentParams detour = Impl::ToDetour(params, _impl->SpeedLimit(index));
    _impl->crowd->updateAgentParameters(index, &detour);
    return true;
}

std::optional<NavAgentParams> NavCrowd::Params(NavAgentId id) const {
    const Impl::Slot* slot = _impl->Find(id);
    if (!slot) return std::nullopt;
    return slot->params;
}

bool NavCrowd::SetDestination(NavAgentId id, const Vector3& point) {
    const int index = _impl->IndexOf(id);
    if (index < 0 || _impl->crowd->getAgent(index)->state != DT_CROWDAGENT_STATE_WALKING) return false;
    const NavMesh::Impl& mesh = *_impl->mesh->_impl;
    dtPolyRef targetRef = 0;
    Vector3 target;
    if (!mesh.Project(point, mesh.projectionHalfExtents, &targetRef, &target)) return false;
    return _impl->PlanTo(index, targetRef, target);
}

bool NavCrowd::SetDestination(NavAgentId id, const Vector3& point, float maxDistanceMeters) {
    const int index = _impl->IndexOf(id);
    if (index < 0 || _impl->crowd->getAgent(index)->state != DT_CROWDAGENT_STATE_WALKING) return false;
    dtPolyRef targetRef = 0;
    Vector3 target;
    if (!_impl->mesh->_impl->Sample(point, maxDistanceMeters, &targetRef, &target)) return false;
    return _impl->PlanTo(index, targetRef, target);
}

bool NavCrowd::ResetPath(NavAgentId id) {
    Impl::Slot* slot = _impl->Find(id);
    if (!slot) return false;
    _impl->Halt(_impl->IndexOf(id));
    slot->hasDestination = false;
    slot->remaining.reset();
    return true;
}

bool NavCrowd::Stop(NavAgentId id) {
    Impl::Slot* slot = _impl->Find(id);
    if (!slot) return false;
    slot->stopped = true;
    return true;
}

bool NavCrowd::Resume(NavAgentId id) {
    Impl::Slot* slot = _impl->Find(id);
    if (!slot) return false;
    slot->stopped = false;
    return true;
}

bool NavCrowd::IsStopped(NavAgentId id) const {
    const Impl::Slot* slot = _impl->Find(id);
    return slot && slot->stopped;
}

bool NavCrowd::Warp(NavAgentId id, const Vector3& point) {
    const int index = _impl->IndexOf(id);
    if (index < 0) return false;
    Impl::Slot slot = _impl->slots[static_cast<size_t>(index)];
    const NavMesh::Impl& mesh = *_impl->mesh->_impl;
    const float extents[3] = {std::max(2.0f * slot.params.radius, mesh.projectionHalfExtents[0]),
                              std::max(slot.params.height, mesh.projectionHalfExtents[1]),
                              std::max(2.0f * slot.params.radius, mesh.projectionHalfExtents[2])};
    dtPolyRef ref = 0;
    Vector3 onMesh;
    if (!mesh.Project(point, extents, &ref, &onMesh)) return false;
    // Detour owns agent positions; re-adding is its way to place one anew. The freed slot
    // is the first free one only by chance, so the id moves to wherever Detour puts it.
    _impl->crowd->removeAgent(index);
    _impl->slots[static_cast<size_t>(index)] = Impl::Slot{};
    const dtCrowdAgentParams detour = Impl::ToDetour(slot.params, slot.params.speed);
    const int newIndex = _impl->crowd->addAgent(Ptr(onMesh), &detour);
    // The slot just freed guarantees room.
    Impl::Slot& placed = _impl->slots[static_cast<size_t>(newIndex)];
    placed = slot;
    placed.hasDestination = false;
    placed.remaining.reset();
    _impl->indexById[id] = newIndex;
    _impl->Halt(newIndex);
    return true;
}

void NavCrowd::Update(float deltaSeconds) {
    if (!std::isfinite(deltaSeconds)) {
        Log::Error(Str("navigation update with a non-finite time step ", deltaSeconds), kCategory);
        return;
    }
    if (deltaSeconds <= 0) return;
    Impl& m = *_impl;
    for (int i = 0; i < m.maxAgents; ++i) {
        Impl::Slot& slot = m.slots[static_cast<size_t>(i)];
        if (!slot.used) continue;
        const dtCrowdAgent& ag = *m.crowd->getAgent(i);
        // Neighbours found in the previous update; one frame late is well inside the query range.
        const dtCrowdAgentParams detour = Impl::ToDetour(slot.params, m.SpeedLimit(i), ag.nneis > 0);
        if (ag.params.maxSpeed != detour.maxSpeed || ag.params.updateFlags != detour.updateFlags)
            m.crowd->updateAgentParameters(i, &detour);
    }
    m.crowd->update(deltaSeconds, nullptr);
    for (int i = 0; i < m.maxAgents; ++i) {
        Impl::Slot& slot = m.slots[static_cast<size_t>(i)];
        if (!slot.used) continue;
        const dtCrowdAgent& ag = *m.crowd->getAgent(i);
        slot.remaining.reset();
        // Detour worked out the corners of every agent it steers.
        slot.cornersStale = false;
        // Detour gives up on a path whose end it can no longer find; the agent then stands.
        if (slot.hasDestination &&
            (ag.targetState == DT_CROWDAGENT_TARGET_NONE || ag.targetState == DT_CROWDAGENT_TARGET_FAILED)) {
            slot.hasDestination = false;
            m.Halt(i);
        }
        const float speed = std::hypot(ag.vel[0], ag.vel[2]);
        if (speed > kTurnMinSpeed) {
            const float heading = std::atan2(ag.vel[0], ag.vel[2]) * kRad2Deg;
            slot.yawDegrees =
                MoveTowardsAngle(slot.yawDegrees, heading, slot.params.angularSpeed * deltaSeconds);
        }
    }
}

Vector3 NavCrowd::Position(NavAgentId id) const {
    if (!Contains(id)) return {0, 0, 0};
    return ToVector(_impl->Agent(id).npos);
}

Vector3 NavCrowd::Velocity(NavAgentId id) const {
    if (!Contains(id)) return {0, 0, 0};
    return ToVector(_impl->Agent(id).vel);
}

float NavCrowd::YawDegrees(NavAgentId id) const {
    const Impl::Slot* slot = _impl->Find(id);
    return slot ? slot->yawDegrees : 0.0f;
}

std::optional<Vector3> NavCrowd::Destination(NavAgentId id) const {
    const Impl::Slot* slot = _impl->Find(id);
    if (!slot || !slot->hasDestination) return std::nullopt;
    return slot->destination;
}

float NavCrowd::RemainingDistance(NavAgentId id) const {
    const Impl::Slot* slot = _impl->Find(id);
    if (!slot) return 0.0f;
    return _impl->Remaining(*slot, _impl->Agent(id));
}

bool NavCrowd::HasPath(NavAgentId id) const {
    const Impl::Slot* slot = _impl->Find(id);
    return slot && slot->hasDestination;
}

bool NavCrowd::PathPending(NavAgentId) const {
    return false;
}

bool NavCrowd::HasArrived(NavAgentId id) const {
    const Impl::Slot* slot = _impl->Find(id);
    if (!slot || !slot->hasDestination) return false;
    return _impl->Remaining(*slot, _impl->Agent(id)) <=
           slot->params.stoppingDistance + kArrivalToleranceMeters;
}

}  // namespace engine
