/*
 * Tests navigation from level geometry to a walking agent. A map is a root with a NavMeshSurface
 * and children carrying NavMeshSource; instantiating it builds a mesh and hands it to the shared
 * NavigationWorld, where enabled agents are placed on it. From there the crowd owns an agent's
 * position and writes it to the object each frame, until the agent is disabled or its mesh goes
 * away. The tests change one part of this at a time, such as the map, the time scale, the agent's
 * settings or the capacity, and check what carries over. The position checks mostly allow a small
 * tolerance, while agents that must not move at all are compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationRegistration.h"
#include "engine/navigation/NavigationWorld.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

// Must match the geometry in LoadTwoPlatformMap, where platform B is centred at y = 0.5 and is 3
// high: 0.5 + 3 / 2 = 2.
constexpr float kPlatformBTop = 2.0f;
const Vector3 kOnPlatformA{-8, 0, 0};
const Vector3 kOnPlatformB{10, kPlatformBTop, 0};

// Speed or distance along the ground, with the vertical part left out.
float Horizontal(const Vector3& v) {
    return std::hypot(v.x, v.z);
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
    EXPECT_LE(glm::distance(actual, expected), tolerance)
        << what << " at (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Maps as the game's templates build them: level geometry flagged with NavMeshSource
// under a root that carries a NavMeshSurface, instantiated in one go.
class NavComponentTests : public EngineTestContext {
protected:
    using Build = std::function<void(GameObject& root)>;

    static GameObject* Child(GameObject& parent, const char* name, Vector3 position) {
        GameObject* o = GameObject::Create(name, &parent.transform());
        o->transform().SetLocalPosition(position);
        return o;
    }

    // Platform A (top y = 0, x in [-10, -2]) and platform B (top y = 2, x in [4, 12]),
    // both z in [-5, 5], joined by a 4 m wide ramp of about 18 degrees. Each part
    // places its geometry differently: an offset box, a unit box scaled by its
    // transform, and a tilted quad.
    GameObject* LoadTwoPlatformMap(const Build& extra = {}) {
        // The surface is added before any source exists, and callers expect a mesh as soon as this
        // returns. The build therefore has to wait until the callback has filled the root.
        return world().Instantiate("TwoPlatforms", nullptr, [&](GameObject& root) {
            root.AddComponent<NavMeshSurface>();
            NavMeshSource* a = Child(root, "PlatformA", {0, 0, 0})->AddComponent<NavMeshSource>();
            // The object sits at the origin and the box is shifted instead: x runs from -6 - 4 =
            // -10 to -6 + 4 = -2, and y from -1 to 0, which puts the top at 0.
            a->center = {-6, -0.5f, 0};
            a->size = {8, 1, 10};
            GameObject* b = Child(root, "PlatformB", {8, 0.5f, 0});
            // The source keeps its default size and the scale does the work: x runs from 8 - 4 = 4
            // to 8 + 4 = 12.
            b->transform().SetLocalScale({8, 3, 10});
            b->AddComponent<NavMeshSource>();
            GameObject* ramp = Child(root, "Ramp", {1, 1, 0});
            // The ramp climbs from (-2, 0) to (4, 2), a rise of 2 over a run of 6, so its middle
            // is at (1, 1) and its angle is atan(2 / 6), about 18.4 degrees.
            ramp->transform().SetLocalEulerAngles({0, 0, std::atan2(2.0f, 6.0f) * kRad2Deg});
            NavMeshSource* quad = ramp->AddComponent<NavMeshSource>();
            quad->shape = NavMeshSourceShape::Quad;
            // The length along the slope is sqrt(6 x 6 + 2 x 2) = sqrt(40), about 6.3 m. With the
            // level run of 6 m the ends would not meet the platforms.
            quad->size = {std::sqrt(40.0f), 0, 4};
            if (extra) extra(root);
        });
    }

    // A flat square floor at y = 0.
    GameObject* LoadFloorMap(const char* name, Vector3 center, float size, const Build& extra = {}) {
        return world().Instantiate(name, nullptr, [&](GameObject& root) {
            root.AddComponent<NavMeshSurface>();
            NavMeshSource* floor = Child(root, "Floor", center)->AddComponent<NavMeshSource>();
            floor->shape = NavMeshSourceShape::Quad;
            // The floor reaches size / 2 from the center on x and z, so a size of 10 around z = 8
            // covers z from 3 to 13.
            floor->size = {size, 0, size};
            if (extra) extra(root);
        });
    }

    // An agent on its own object (a root unless `parent`), enabled at once.
    static NavMeshAgent* SpawnAgent(Vector3 at, const char* name = "robot", Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        // The position has to be set before the component is added, because the agent looks for
        // the mesh around its object as soon as it is enabled.
        o->transform().SetPosition(at);
        return o->AddComponent<NavMeshAgent>();
    }

    static Vector3 At(const NavMeshAgent* agent) { return agent->transform().position(); }

    static bool Arrived(const NavMeshAgent* agent) {
        // Needs a path that is still held, so an agent that lost its path does not count as
        // arrived. The speed check waits for the braking to end, and the 0.1 m leaves room for
        // stopping slightly short.
        return agent->hasPath() && agent->remainingDistance() <= agent->stoppingDistance + 0.1f &&
               Horizontal(agent->velocity()) < 0.05f;
    }

    NavigationWorld& navigation() { return NavigationWorld::Get(); }
};

TEST_F(NavComponentTests, AgentWalksUpTheRampToTheOtherPlatform) {
    LoadTwoPlatformMap();
    ASSERT_NE(navigation().navMesh(), nullptr);
    NavMeshAgent* agent = SpawnAgent(kOnPlatformA);
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination(kOnPlatformB + Vector3(0, 0.5f, 0)));  // projected onto the floor
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    ExpectNear(agent->destination(), kOnPlatformB, 0.05f, "destination");

    bool facedTravel = false;
    // About 18.5 m of path at 3.5 m/s: well under 10 s.
    ASSERT_TRUE(StepUntil(600,
                          [&] {
                              // The heading is only sampled at a good pace along x, since the
                              // agent needs time to turn at the start. One sample facing the right
                              // way is enough.
                              if (agent->velocity().x > 2.0f)
                                  facedTravel = facedTravel || agent->transform().forward().x > 0.9f;
                              return Arrived(agent);
                          }))
        << "stuck at x = " << At(agent).x;
    ExpectNear(At(agent), kOnPlatformB, 0.15f, "arrival");
    EXPECT_TRUE(facedTravel) << "the object should turn to face the way it walks";
    ExpectNear(agent->transform().up(), vec3::up, 1e-4f, "upright");
}

TEST_F(NavComponentTests, DisabledAgentLeavesItsTransformAndReEnablingSnapsToTheMesh) {
    LoadTwoPlatformMap();
    NavMeshAgent* agent = SpawnAgent(kOnPlatformA);
    ASSERT_TRUE(agent->SetDestination(kOnPlatformB));
    StepFrames(30);

    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(navigation().AgentCount(), 0);
    const Vector3 leftAt = At(agent);
    StepFrames(30);
    // The comparison is exact: even writing back a nearly equal position would show that the agent
    // still touches its object.
    EXPECT_EQ(At(agent), leftAt) << "a disabled agent must not move its object";

    // Physics (or a tween) moves the object while the agent is off: it is left alone.
    const Vector3 thrownTo{-6, 1.5f, 3};
    // The pose has both a pitch of 30 and a heading of 45 degrees, so the checks below can tell
    // that enabling removes the tilt but keeps the heading.
    agent->transform().SetPositionAndRotation(thrownTo, Euler(30, 45, 0));
    StepFrames(10);
    EXPECT_EQ(At(agent), thrownTo);

    agent->SetEnabled(true);
    ASSERT_TRUE(agent->isOnNavMesh());
    ExpectNear(At(agent), {-6, 0, 3}, 0.05f, "snapped onto platform A");
    ExpectNear(agent->transform().up(), vec3::up, 1e-4f, "stood upright");
    EXPECT_NEAR(agent->transform().eulerAngles().y, 45.0f, 0.5f) << "keeps its heading";
    EXPECT_FALSE(agent->hasPath()) << "re-enabling starts without a path";
    StepFrames(30);
    ExpectNear(At(agent), {-6, 0, 3}, 0.05f, "standing");

    // While enabled the agent owns the position: a move by code is undone next frame.
    agent->transform().SetPosition({-4, 0, -3});
    StepFrames(1);
    ExpectNear(At(agent), {-6, 0, 3}, 0.05f, "not following the transform");
}

enum class Refusal { Disabled, NoNavMesh, PointOffMesh };

// Runs the test once per reason for which SetDestination must refuse.
class NavComponentRefusalTests : public NavComponentTests, public ::testing::WithParamInterface<Refusal> {};

TEST_P(NavComponentRefusalTests, SetDestinationIsALoggedNoOp) {
    const Refusal refusal = GetParam();
    // Without a map there is no mesh, and the agent spawned next stays unplaced.
    if (refusal != Refusal::NoNavMesh) LoadTwoPlatformMap();
    NavMeshAgent* agent = SpawnAgent(kOnPlatformA);
    if (refusal == Refusal::Disabled) agent->SetEnabled(false);
    const bool offMeshPoint = refusal == Refusal::PointOffMesh;
    const char* line = offMeshPoint
                           ? "no reachable NavMesh point"
                           : "\"SetDestination\" can only be called on an active agent that has been "
                             "placed on a NavMesh.";
    if (!offMeshPoint) log.ExpectError(line);
    // The platforms end at z = 5, so z = 30 is far from any walkable surface.
    const Vector3 target = offMeshPoint ? Vector3(0, 0, 30) : kOnPlatformB;
    const Vector3 before = At(agent);

    EXPECT_FALSE(agent->SetDestination(target));
    EXPECT_FALSE(agent->SetDestination(target));  // a caller retrying every frame logs once
    EXPECT_EQ(log.Count(offMeshPoint ? LogLevel::Warning : LogLevel::Error, line), 1u);
    // A point off the mesh is a warning, while calling on an agent that is not placed is an error;
    // neither case may log at the other's level.
    EXPECT_EQ(log.Count(LogLevel::Error), offMeshPoint ? 0u : 1u);
    EXPECT_FALSE(agent->hasPath());
    StepFrames(60);
    // Stepping first shows that the refused call left nothing behind that moves the agent later.
    EXPECT_EQ(At(agent), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, NavComponentRefusalTests,
                         ::testing::Values(Refusal::Disabled, Refusal::NoNavMesh, Refusal::PointOffMesh),
                         [](const ::testing::TestParamInfo<Refusal>& param) {
                             // GoogleTest builds the test names from these strings, which must be
                             // unique and may hold only letters, digits and underscores.
                             switch (param.param) {
                                 case Refusal::Disabled:
                                     return "Disabled";
                                 case Refusal::NoNavMesh:
                                     return "NoNavMesh";
                                 default:
                                     return "PointOffMesh";
                             }
                         });

TEST_F(NavComponentTests, NewMapReplacesTheOldMeshAndItsAgentsFollow) {
    GameObject* map1 = LoadTwoPlatformMap();
    // Holding the old mesh keeps its memory in use, so the new mesh cannot get the same address
    // and the inequality below means something.
    const std::shared_ptr<NavMesh> mesh1 = navigation().navMesh();
    ASSERT_NE(mesh1, nullptr);
    // This point is on platform A, whose z ends at 5, and also on the next floor, whose z starts
    // at 3. Platform B's x of 10 lies far outside that floor, which ends at x = -1.
    NavMeshAgent* shared = SpawnAgent({-6, 0, 4}, "onBothMaps");
    NavMeshAgent* stranded = SpawnAgent(kOnPlatformB, "onlyOnMap1");
    ASSERT_TRUE(shared->isOnNavMesh() && stranded->isOnNavMesh());
    ASSERT_TRUE(stranded->SetDestination(kOnPlatformA));

    // The game's map change: the old map is destroyed (at the end of the frame) and the
    // new one instantiated at once. Its own robot wakes inside the same Instantiate.
    Destroy(map1);
    NavMeshAgent* local = nullptr;
    GameObject* map2 = LoadFloorMap("Floor", {-6, 0, 8}, 10, [&](GameObject& root) {
        // The callback has run by the time Instantiate returns, so the pointer is set for the
        // checks below. The robot is created before the new mesh exists and must still end up on
        // it.
        local = SpawnAgent({-4, 0, 10}, "mapRobot", &root.transform());
    });
    const std::shared_ptr<NavMesh> mesh2 = navigation().navMesh();
    ASSERT_NE(mesh2, nullptr);
    EXPECT_NE(mesh2, mesh1);
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(local->isOnNavMesh());
    EXPECT_TRUE(shared->isOnNavMesh());
    EXPECT_FALSE(stranded->isOnNavMesh()) << "platform B is not part of the new map";
    EXPECT_TRUE(stranded->enabled());
    EXPECT_EQ(log.Count(LogLevel::Warning, "'onlyOnMap1' is not close enough to the NavMesh"), 1u);
    // Losing its place on the mesh must not move the object, even though the agent had a
    // destination on the way.
    ExpectNear(At(stranded), kOnPlatformB, 0.05f, "stranded agent left in place");

    StepFrames(1);  // the old map's surface goes now; the new mesh must stay
    EXPECT_EQ(navigation().navMesh(), mesh2);
    // The target is (-8, 0, -4), 7 m short of the new floor's edge at z = 3.
    EXPECT_FALSE(shared->SetDestination(kOnPlatformA + Vector3(0, 0, -4)));  // only on the old map
    ASSERT_TRUE(shared->SetDestination({-6, 0, 12}));
    EXPECT_TRUE(StepUntil(300, [&] { return Arrived(shared); }));
    ExpectNear(At(shared), {-6, 0, 12}, 0.15f, "arrival on the new map");

    // A map destroyed with no successor takes its mesh with it.
    Destroy(map2);
    // The destruction happens at the end of this frame, and the mesh is only released with it.
    StepFrames(1);
    EXPECT_EQ(navigation().navMesh(), nullptr);
    EXPECT_FALSE(shared->isOnNavMesh());
    const Vector3 stoodAt = At(shared);
    StepFrames(10);
    // The agent is still enabled but has no mesh, so nothing may write its position any more.
    EXPECT_EQ(At(shared), stoodAt);
}

TEST_F(NavComponentTests, RebuildMidWalkKeepsAgentsOnTheirWay) {
    GameObject* map = LoadTwoPlatformMap();
    NavMeshAgent* agent = SpawnAgent(kOnPlatformA);
    ASSERT_TRUE(agent->SetDestination(kOnPlatformB));
    StepFrames(60);
    const Vector3 before = At(agent);
    // Keeping a reference to the old mesh stops the rebuilt one from reusing its address, which
    // would make the comparison below fail by chance.
    const std::shared_ptr<NavMesh> oldMesh = navigation().navMesh();
    ASSERT_TRUE(map->GetComponent<NavMeshSurface>()->BuildNavMesh());
    EXPECT_NE(navigation().navMesh(), oldMesh);
    ASSERT_TRUE(agent->isOnNavMesh());
    // No frame has been stepped since the position was read, so a difference could only come from
    // the rebuild itself.
    ExpectNear(At(agent), before, 0.05f, "re-added where it stood");
    EXPECT_TRUE(agent->hasPath()) << "the destination carries over to the new mesh";
    EXPECT_TRUE(StepUntil(600, [&] { return Arrived(agent); }));
    ExpectNear(At(agent), kOnPlatformB, 0.15f, "arrival");
}

TEST_F(NavComponentTests, AgentsStandStillAtTimeScaleZero) {
    LoadTwoPlatformMap();
    NavMeshAgent* agent = SpawnAgent(kOnPlatformA);
    ASSERT_TRUE(agent->SetDestination(kOnPlatformB));
    // Lets the agent pick up speed first, so that the freeze is tested on a moving agent.
    StepFrames(20);
    SetTimeScale(0);
    const Vector3 frozenAt = At(agent);
    const Quaternion frozenRotation = agent->transform().rotation();
    StepFrames(60);
    EXPECT_EQ(At(agent), frozenAt);
    EXPECT_EQ(agent->transform().rotation(), frozenRotation);
    SetTimeScale(1);
    StepFrames(10);
    // At 60 frames a second and 8 m/s^2, ten frames from rest cover only about 0.11 m. Passing 0.3
    // m takes the speed the agent had before the freeze.
    EXPECT_GT(glm::distance(At(agent), frozenAt), 0.3f);
}

// A way of holding an agent in mid-walk, together with the call that undoes it.
struct Halt {
    const char* label;
    std::function<void(NavMeshAgent&)> hold, release;
};

// GoogleTest calls this to show the parameter; without it the struct would be printed as raw
// bytes.
void PrintTo(const Halt& halt, std::ostream* os) {
    *os << halt.label;
}

class NavComponentHaltTests : public NavComponentTests, public ::testing::WithParamInterface<Halt> {};

// Settings changed by game code mid-walk (a stunned robot's speed 0, isStopped) stop the
// agent without losing its path; undoing them lets it finish the walk.
TEST_P(NavComponentHaltTests, HeldAgentKeepsItsPathAndWalksOnWhenReleased) {
    LoadTwoPlatformMap();
    NavMeshAgent* agent = SpawnAgent(kOnPlatformA);
    ASSERT_TRUE(agent->SetDestination(kOnPlatformB));
    StepFrames(60);
    GetParam().hold(*agent);
    StepFrames(60);  // brakes within half a second at 8 m/s^2
    const Vector3 heldAt = At(agent);
    StepFrames(30);
    // After the braking time the agent must really stand, so 30 more frames may add no more than 1
    // cm.
    EXPECT_LT(glm::distance(At(agent), heldAt), 0.01f);
    EXPECT_TRUE(agent->hasPath());
    GetParam().release(*agent);
    EXPECT_TRUE(StepUntil(600, [&] { return Arrived(agent); }));
    ExpectNear(At(agent), kOnPlatformB, 0.15f, "arrival");
}

INSTANTIATE_TEST_SUITE_P(Ways, NavComponentHaltTests,
                         ::testing::Values(Halt{"SpeedZero", [](NavMeshAgent& a) { a.speed = 0; },
                                                [](NavMeshAgent& a) { a.speed = 3.5f; }},
                                           Halt{"IsStopped", [](NavMeshAgent& a) { a.SetIsStopped(true); },
                                                [](NavMeshAgent& a) { a.SetIsStopped(false); }}),
                         [](const ::testing::TestParamInfo<Halt>& param) {
                             // The label becomes part of the test name, so it may hold only
                             // letters, digits and underscores.
                             return std::string(param.param.label);
                         });

TEST_F(NavComponentTests, WarpMovesAgentAndObjectAtOnce) {
    LoadTwoPlatformMap();
    NavMeshAgent* agent = SpawnAgent(kOnPlatformA);
    // The destination is back on platform A. If the warp kept the path, the agent would set off
    // towards it during the 30 frames below and fail the standing check.
    ASSERT_TRUE(agent->SetDestination({-3, 0, 0}));
    StepFrames(10);
    ASSERT_TRUE(agent->Warp(kOnPlatformB + Vector3(0, 0.5f, 0)));
    ExpectNear(At(agent), kOnPlatformB, 0.05f, "warped");
    EXPECT_FALSE(agent->hasPath());
    StepFrames(30);
    ExpectNear(At(agent), kOnPlatformB, 0.05f, "standing after the warp");

    EXPECT_FALSE(agent->Warp({0, 0, 30}));
    EXPECT_TRUE(log.Contains("no NavMesh point near"));
    ExpectNear(At(agent), kOnPlatformB, 0.05f, "a refused warp moves nothing");

    // An enabled agent that could not be placed gets onto the mesh by warping.
    NavMeshAgent* lost = SpawnAgent({0, 0, 30}, "lost");
    EXPECT_FALSE(lost->isOnNavMesh());
    ASSERT_TRUE(lost->Warp(kOnPlatformA));
    EXPECT_TRUE(lost->isOnNavMesh());
    ExpectNear(At(lost), kOnPlatformA, 0.05f, "placed by the warp");

    // Warping places an enabled agent that has no place yet, but it must not bring a disabled one
    // back.
    lost->SetEnabled(false);
    EXPECT_FALSE(lost->Warp(kOnPlatformB));
    ExpectNear(At(lost), kOnPlatformA, 0.05f, "a disabled agent is not warped");
}

TEST_F(NavComponentTests, BaseOffsetHoldsTheObjectAboveTheSurface) {
    LoadTwoPlatformMap();
    NavMeshAgent* agent = nullptr;
    // The offset is set inside the callback, before the agent is placed. SpawnAgent would enable
    // the agent first, with the default offset.
    world().Instantiate("robot", nullptr, [&](GameObject& o) {
        o.transform().SetPosition(kOnPlatformA + Vector3(0, 1, 0));
        agent = o.AddComponent<NavMeshAgent>();
        agent->baseOffset = 1.0f;
    });
    ASSERT_TRUE(agent->isOnNavMesh());
    // The agent's own position is the point on the surface, and the object is held baseOffset
    // above it: feet at y = 0, object at y = 1.
    ExpectNear(agent->nextPosition(), kOnPlatformA, 0.05f, "feet");
    ExpectNear(At(agent), kOnPlatformA + Vector3(0, 1, 0), 0.05f, "object");
    ASSERT_TRUE(agent->SetDestination(kOnPlatformB));
    ASSERT_TRUE(StepUntil(600, [&] { return Arrived(agent); }));
    ExpectNear(At(agent), kOnPlatformB + Vector3(0, 1, 0), 0.15f, "object on platform B");
}

// Templates set fields through the type records: each name must reach its own member.
TEST_F(NavComponentTests, RegisteredTypesReachTheirFieldsByName) {
    RegisterNavigationTypes();
    GameObject* o = GameObject::Create("robot");
    o->SetActive(false);  // no mesh: keep the agent from trying to place itself

    const TypeDesc* agentType = TypeRegistry::Find("NavMeshAgent");
    ASSERT_NE(agentType, nullptr);
    // Adding by type record gives no concrete type, so the cast also proves that the record
    // creates the right class.
    auto* agent = dynamic_cast<NavMeshAgent*>(o->AddComponent(*agentType));
    ASSERT_NE(agent, nullptr);
    const std::vector<std::pair<const char*, float NavMeshAgent::*>> agentFloats{
        {"speed", &NavMeshAgent::speed},
        {"acceleration", &NavMeshAgent::acceleration},
        {"angularSpeed", &NavMeshAgent::angularSpeed},
        {"stoppingDistance", &NavMeshAgent::stoppingDistance},
        {"radius", &NavMeshAgent::radius},
        {"height", &NavMeshAgent::height},
        {"baseOffset", &NavMeshAgent::baseOffset}};
    // Each field gets its own value, 100 for speed up to 106 for baseOffset. If the record for
    // radius pointed at height, radius would not read 104.
    for (size_t i = 0; i < agentFloats.size(); ++i) {
        const FieldDesc* field = agentType->FindField(agentFloats[i].first);
        ASSERT_NE(field, nullptr) << agentFloats[i].first;
        // This must come before the write: the address is untyped, and storing a float into a
        // member of another type would be undefined behaviour.
        ASSERT_EQ(field->type, std::type_index(typeid(float))) << agentFloats[i].first;
        *static_cast<float*>(field->address(*agent)) = 100.0f + static_cast<float>(i);
        EXPECT_EQ(agent->*agentFloats[i].second, 100.0f + static_cast<float>(i)) << agentFloats[i].first;
    }
    const FieldDesc* avoidance = agentType->FindField("obstacleAvoidanceType");
    ASSERT_NE(avoidance, nullptr);
    EXPECT_EQ(avoidance->address(*agent), &agent->obstacleAvoidanceType);

    const TypeDesc* sourceType = TypeRegistry::Find("NavMeshSource");
    ASSERT_NE(sourceType, nullptr);
    auto* source = dynamic_cast<NavMeshSource*>(o->AddComponent(*sourceType));
    ASSERT_NE(source, nullptr);
    // These members have different types, so their addresses are compared instead of writing a
    // value through each one.
    const std::vector<std::pair<const char*, void*>> sourceFields{{"shape", &source->shape},
                                                                  {"center", &source->center},
                                                                  {"size", &source->size},
                                                                  {"vertices", &source->vertices},
                                                                  {"indices", &source->indices}};
    for (const auto& [name, member] : sourceFields) {
        const FieldDesc* field = sourceType->FindField(name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->address(*source), member) << name;
    }

    const TypeDesc* surfaceType = TypeRegistry::Find("NavMeshSurface");
    ASSERT_NE(surfaceType, nullptr);
    auto* surface = dynamic_cast<NavMeshSurface*>(o->AddComponent(*surfaceType));
    ASSERT_NE(surface, nullptr);
    const std::vector<std::pair<const char*, void*>> surfaceFields{
        {"agentRadius", &surface->agentRadius},     {"agentHeight", &surface->agentHeight},
        {"maxClimb", &surface->maxClimb},           {"maxSlope", &surface->maxSlope},
        {"cellSize", &surface->cellSize},           {"cellHeight", &surface->cellHeight},
        {"minRegionArea", &surface->minRegionArea}, {"buildOnEnable", &surface->buildOnEnable}};
    for (const auto& [name, member] : surfaceFields) {
        const FieldDesc* field = surfaceType->FindField(name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->address(*surface), member) << name;
    }
}

TEST_F(NavComponentTests, AgentCapacityIsASettingAndAFullCrowdSaysSo) {
    log.ExpectError("navigation agent capacity must be in 1..4096, got 0");
    EXPECT_FALSE(navigation().SetMaxAgents(0));
    // A refused value must leave the default in place.
    EXPECT_EQ(navigation().maxAgents(), NavigationWorld::kMaxAgents);
    ASSERT_TRUE(navigation().SetMaxAgents(2));
    LoadFloorMap("Floor", {0, 0, 0}, 20);
    NavMeshAgent* a = SpawnAgent({-3, 0, 0}, "a");
    NavMeshAgent* b = SpawnAgent({0, 0, 0}, "b");
    // The error is logged while the third agent is being spawned, so it has to be announced before
    // that line.
    log.ExpectError("navigation crowd is full (2 agents); raise the capacity");
    NavMeshAgent* c = SpawnAgent({3, 0, 0}, "c");
    ASSERT_TRUE(a->isOnNavMesh() && b->isOnNavMesh());
    EXPECT_FALSE(c->isOnNavMesh()) << "the third agent does not fit";
    // Gives one agent a path before the capacity changes, to show that raising it does not cost
    // the others their destinations.
    ASSERT_TRUE(a->SetDestination({-3, 0, 5}));

    // raising it places the waiting agent and keeps the others on their way
    ASSERT_TRUE(navigation().SetMaxAgents(3));
    // No frame is stepped in between: the waiting agent has to be placed within the SetMaxAgents
    // call.
    EXPECT_TRUE(a->isOnNavMesh() && b->isOnNavMesh() && c->isOnNavMesh());
    EXPECT_TRUE(a->hasPath());
    ExpectNear(a->destination(), {-3, 0, 5}, 0.05f, "destination kept");
    ExpectNear(At(c), {3, 0, 0}, 0.05f, "placed where it stood");
}

TEST_F(NavComponentTests, MapWithoutWalkableSourcesLeavesNoMesh) {
    LoadTwoPlatformMap();
    NavMeshAgent* agent = SpawnAgent(kOnPlatformA);
    log.ExpectError("no enabled NavMeshSource under it");
    // The first map is still there with its sources, but they are not under this root. The failed
    // build must clear the mesh and not fall back on the earlier one.
    world().Instantiate("EmptyMap", nullptr, [](GameObject& root) { root.AddComponent<NavMeshSurface>(); });
    EXPECT_EQ(navigation().navMesh(), nullptr) << "the old map's mesh must not outlive its replacement";
    EXPECT_FALSE(agent->isOnNavMesh());
}

}  // namespace
}  // namespace engine::testing
