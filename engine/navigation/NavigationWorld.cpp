/*
 * Keeps a world's mesh, its crowd and its list of enabled agents in step. Build gathers source
 * triangles and hands the mesh to SetNavMesh, which notes what each agent was doing, swaps the
 * mesh under the crowd and puts the agents back through Place. An agent's _crowdId is set just
 * while it is in the current crowd, and is cleared whenever that crowd or its mesh is replaced.
 * Each Tick then pushes changed parameters, advances the crowd and copies the results to the
 * transforms.
 */
#include "engine/navigation/NavigationWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr const char* kCategory = "navigation";

std::string Describe(const Vector3& p) {
    return Str("(", p.x, ", ", p.y, ", ", p.z, ")");
}

// Facing about Y of a transform, 0 along +Z; 0 when it looks straight up or down.
float YawOf(const Transform& t) {
    // A forward of (1, 0, 0) gives atan2(1, 0), a yaw of 90 degrees. Near the vertical the
    // horizontal part is too short to give a direction.
    const Vector3 forward = t.forward();
    return std::hypot(forward.x, forward.z) > 1e-4f ? std::atan2(forward.x, forward.z) * kRad2Deg : 0.0f;
}

}  // namespace

NavigationWorld::NavigationWorld(World& world) : _world(world) {
    _system = world.AddSystem(Phase::Animation, SystemOrder::NavigationAgents, [this] { Tick(); });
}

// Defined here because destroying the unique_ptr needs the complete NavCrowd type, which the
// header merely declares.
NavigationWorld::~NavigationWorld() = default;

NavigationWorld& NavigationWorld::Get() {
    return World::Get().Service<NavigationWorld>();
}

std::shared_ptr<NavMesh> NavigationWorld::Build(GameObject& root, const NavMeshBuildSettings& settings) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    int sources = 0;
    for (NavMeshSource* source : root.GetComponentsInChildren<NavMeshSource>(false)) {
        if (!source->enabled()) continue;
        // A malformed source is left out and the rest still build, since it appends nothing when
        // it fails.
        if (source->AppendWorldTriangles(vertices, triangles)) ++sources;
    }
    std::shared_ptr<NavMesh> mesh;
    if (sources == 0) {
        Log::Error(Str("navmesh for '", root.name, "' not built: no enabled NavMeshSource under it"),
                   kCategory);
    } else {
        mesh = NavMesh::Build(vertices, triangles, settings);
        if (!mesh)
            Log::Error(Str("navmesh for '", root.name, "' not built; agents are off the mesh"), kCategory);
    }
    // Also runs with a null mesh, which clears the previous one.
    SetNavMesh(mesh);
    return mesh;
}

bool NavigationWorld::SetMaxAgents(int maxAgents) {
    if (maxAgents < 1 || maxAgents > kMaxAgentsLimit) {
        Log::Error(Str("navigation agent capacity must be in 1..", kMaxAgentsLimit, ", got ", maxAgents),
                   kCategory);
        return false;
    }
    if (maxAgents == _maxAgents) return true;
    _maxAgents = maxAgents;
    // The crowd's capacity now differs from _maxAgents, so setting the same mesh again makes
    // SetNavMesh create a new crowd.
    if (_mesh) SetNavMesh(_mesh);
    return true;
}

void NavigationWorld::SetNavMesh(std::shared_ptr<NavMesh> mesh) {
    // What each agent was doing, to carry over onto the new mesh.
    struct Carried {
        Ref<NavMeshAgent> agent;
        Vector3 groundPoint;
        float yawDegrees;
        std::optional<Vector3> destination;
    };
    std::vector<Carried> carried;
    carried.reserve(_agents.size());
    for (const Ref<NavMeshAgent>& ref : _agents) {
        NavMeshAgent* agent = ref.get();
        if (!agent) continue;
        // The fallback for an agent outside the crowd: an object at height 1.5 with baseOffset 0.5
        // stands on ground at 1.0.
        Carried c{ref, agent->transform().position() - Vector3(0, agent->baseOffset, 0),
                  YawOf(agent->transform()), std::nullopt};
        // These must be read before the crowd is switched to the new mesh or replaced, while the
        // id still refers to it.
        if (agent->_crowdId && _crowd) {
            c.groundPoint = _crowd->Position(*agent->_crowdId);
            c.yawDegrees = _crowd->YawDegrees(*agent->_crowdId);
            c.destination = _crowd->Destination(*agent->_crowdId);
        }
        agent->_crowdId.reset();
        carried.push_back(std::move(c));
    }

    bool ready = false;
    if (mesh) {
        // A crowd of the right capacity is kept and given the new mesh; a changed capacity needs a
        // new crowd.
        if (_crowd && _crowd->Capacity() == _maxAgents) {
            ready = _crowd->SetNavMesh(mesh);
        } else {
            _crowd = NavCrowd::Create(mesh, _maxAgents);
            ready = _crowd != nullptr;
        }
    }
    // Reached for a null mesh and for a crowd that could not take the mesh. The agents stay in
    // _agents without an id, so a later mesh can place them.
    if (!ready) {
        _crowd.reset();
        _mesh.reset();
        return;
    }
    _mesh = std::move(mesh);
    for (Carried& c : carried) {
        NavMeshAgent* agent = c.agent.get();
        if (!agent || !Place(*agent, c.groundPoint, c.yawDegrees, true)) continue;
        if (c.destination) _crowd->SetDestination(*agent->_crowdId, *c.destination);
    }
}

// With no crowd yet, the agent is merely listed, and the next SetNavMesh places it. Registering
// twice neither duplicates the entry nor adds a second crowd agent.
void NavigationWorld::Register(NavMeshAgent& agent) {
    if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end()) _agents.emplace_back(&agent);
    if (!_crowd || agent._crowdId) return;
    Place(agent, agent.transform().position() - Vector3(0, agent.baseOffset, 0), YawOf(agent.transform()),
          true);
}

void NavigationWorld::Unregister(NavMeshAgent& agent) {
    if (agent._crowdId && _crowd) _crowd->RemoveAgent(*agent._crowdId);
    agent._crowdId.reset();
    // Also sweeps out entries whose agent no longer exists.
    std::erase_if(_agents, [&](const Ref<NavMeshAgent>& ref) { return ref.RawPointer() == &agent || !ref; });
}

std::optional<Vector3> NavigationWorld::Nearest(const Vector3& point) const {
    if (!_mesh) return std::nullopt;
    return _mesh->SamplePosition(point, kPlacementSearchMeters);
}

bool NavigationWorld::Place(NavMeshAgent& agent, const Vector3& groundPoint, bool warn) {
    return Place(agent, groundPoint, YawOf(agent.transform()), warn);
}

bool NavigationWorld::Place(NavMeshAgent& agent, const Vector3& groundPoint, float yawDegrees, bool warn) {
    if (!_crowd) return false;
    std::optional<Vector3> onMesh = Nearest(groundPoint);
    std::optional<NavAgentId> id;
    if (onMesh) id = _crowd->AddAgent(*onMesh, agent.Params(), yawDegrees);
    if (!id) {
        // A full crowd or invalid settings already logged an error in AddAgent.
        if (warn && !onMesh)
            Log::Warning(
                Str("NavMeshAgent on '", agent.gameObject().name, "' is not close enough to the NavMesh at ",
                    Describe(groundPoint), "; it stays off the mesh"),
                kCategory);
        return false;
    }
    agent._crowdId = id;
    // Records what AddAgent was given, so that Tick does not send the same parameters again.
    agent._appliedParams = agent.Params();
    agent._reported = false;
    // A stop requested earlier has to be repeated, because the crowd agent is new.
    if (agent._stopped) _crowd->Stop(*id);
    agent.WriteTransform(*_crowd);
    return true;
}

void NavigationWorld::Tick() {
    if (!_crowd) return;
    for (const Ref<NavMeshAgent>& ref : _agents) {
        NavMeshAgent* agent = ref.get();
        if (!agent || !agent->_crowdId) continue;
        // Parameters go in before Update so that a change takes part in this frame's step.
        const NavAgentParams params = agent->Params();
        if (params == agent->_appliedParams) continue;
        // Recorded even when refused, so that bad settings log once, not every frame.
        agent->_appliedParams = params;
        _crowd->SetParams(*agent->_crowdId, params);
    }
    _crowd->Update(Time::deltaTime());
    for (const Ref<NavMeshAgent>& ref : _agents) {
        NavMeshAgent* agent = ref.get();
        if (agent && agent->_crowdId) agent->WriteTransform(*_crowd);
    }
}

}  // namespace engine
