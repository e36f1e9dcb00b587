/*
 * Exercises a NavCrowd on meshes built from small triangle maps, checking what a caller can
 * observe: positions, velocities, paths, refusals and logged errors. The fixture builds a mesh and
 * hands it to a new crowd; tests then add agents, give them destinations and advance time in fixed
 * steps. Walking happens in Update, so a test gives its orders first, steps, and then reads the
 * state back. Parameterized fixtures rerun the same walk for several stopping distances, avoidance
 * qualities and speeds.
 */
#include "engine/navigation/NavCrowd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/engine/navigation/NavTestMaps.h"
#include "tests/support/CaseNames.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// Leaves out y, so a change of height counts neither as speed nor as separation between agents.
float Horizontal(const Vector3& v) {
    return std::hypot(v.x, v.z);
}

// Owns a crowd over a test map and steps it at 60 updates per second.
class NavCrowdTests : public ::testing::Test {
protected:
    void SetUp() override { UseMap(testing::TwoPlatformsWithRamp()); }

    // Replaces both the mesh and the crowd. Ids handed out earlier belong to the destroyed crowd,
    // so a test that wants another map calls this before adding agents.
    void UseMap(const testing::TriangleSoup& map) {
        mesh = NavMesh::Build(map.vertices, map.triangles);
        ASSERT_NE(mesh, nullptr);
        crowd = NavCrowd::Create(mesh, 16);
        ASSERT_NE(crowd, nullptr);
    }

    // gtest's fatal assertions need a void return, so a refusal is recorded as a non-fatal failure
    // and -1 is returned as the id.
    NavAgentId Add(Vector3 position, NavAgentParams params = {}, float yaw = 0) {
        std::optional<NavAgentId> id = crowd->AddAgent(position, params, yaw);
        EXPECT_TRUE(id.has_value()) << "agent at " << position.x << ", " << position.z;
        return id.value_or(-1);
    }

    // Steps until `done` holds; the number of updates taken, or -1 after `maxFrames`.
    int StepUntil(int maxFrames, const std::function<bool()>& done) {
        // The condition is checked after each update and not before the first, so success yields
        // at least 1 and callers test for a result above 0. It runs once per update, which lets a
        // caller sample state inside it.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            crowd->Update(kStep);
            if (done()) return frame;
        }
        return -1;
    }
    void StepSeconds(float seconds) {
        // Rounding keeps float error from dropping a step: 0.5 s over 1/60 s is 30 updates even if
        // the quotient comes out just under 30.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) crowd->Update(kStep);
    }

    // Members are destroyed in reverse order, so the capture outlives the mesh and the crowd
    // declared after it.
    engine::testing::LogCapture log;
    std::shared_ptr<NavMesh> mesh;
    std::unique_ptr<NavCrowd> crowd;
};

class NavCrowdArrivalTests : public NavCrowdTests, public ::testing::WithParamInterface<float> {};

TEST_P(NavCrowdArrivalTests, AgentWalksUpTheRampAndStopsWithinStoppingDistance) {
    NavAgentParams params;
    params.stoppingDistance = GetParam();
    const Vector3 destination{10, testing::kPlatformBHeight, 0};
    NavAgentId agent = Add({-8, 0, 0}, params);
    ASSERT_TRUE(crowd->SetDestination(agent, destination));
    EXPECT_TRUE(crowd->HasPath(agent));
    // The path is found within SetDestination itself, so nothing is pending even before the first
    // update.
    EXPECT_FALSE(crowd->PathPending(agent));

    // About 18.5 m of path at 3.5 m/s: well under 10 s.
    const int frames = StepUntil(600, [&] { return crowd->HasArrived(agent); });
    ASSERT_GT(frames, 0) << "stuck at x=" << crowd->Position(agent).x;
    StepSeconds(1.0f);  // let it settle: it must stay put, not drift or overshoot
    const Vector3 at = crowd->Position(agent);
    EXPECT_LE(glm::distance(at, destination), params.stoppingDistance + 0.1f);
    EXPECT_NEAR(at.y, testing::kPlatformBHeight, 0.02f);  // on the floor, not hovering
    EXPECT_LE(crowd->RemainingDistance(agent), params.stoppingDistance + 0.1f);
    EXPECT_LT(Horizontal(crowd->Velocity(agent)), 0.05f);
    // The lower bound catches an agent that ignores its stopping distance and walks up to the
    // point: with 1.5 it must rest at least 1.3 m away. With 0 the bound would be -0.2 and prove
    // nothing.
    if (params.stoppingDistance > 0.5f) {
        EXPECT_GE(glm::distance(at, destination), params.stoppingDistance - 0.2f);
    }
}

// gtest pairs values with the fixture's tests at startup, not where this line stands, so the
// TEST_P below it also runs for 0 and 1.5.
INSTANTIATE_TEST_SUITE_P(StoppingDistances, NavCrowdArrivalTests, ::testing::Values(0.0f, 1.5f),
                         tvr::testing::NameFrom([](float d) { return "stopping " + tvr::testing::Text(d); }));

// A destination moved a little every frame, as a chased target is, still brakes the
// agent to rest at its stopping distance instead of running onto the destination.
TEST_P(NavCrowdArrivalTests, AgentChasingADestinationSetEveryFrameStopsWithinStoppingDistance) {
    NavAgentParams params;
    params.stoppingDistance = GetParam();
    NavAgentId agent = Add({-7, 0, -4}, params);
    // Away from the agent at 1.5 m/s for 4 s, then still.
    Vector3 destination{-7, 0, -2};
    float closest = std::numeric_limits<float>::infinity();
    for (int frame = 0; frame < 360; ++frame) {
        // The target covers 6 m in 240 frames: z is -2 at frame 0, 1 at frame 120 and 3.975 at
        // frame 239. It then stays there for the last 120 frames, which gives the agent 2 s to
        // come to rest.
        if (frame < 240) destination.z = -2.0f + 6.0f * static_cast<float>(frame) / 240.0f;
        ASSERT_TRUE(crowd->SetDestination(agent, destination));
        crowd->Update(kStep);
        // Sampled every frame, because an agent that ran onto the target and backed off again
        // would look correct at the end.
        closest = std::min(closest, glm::distance(crowd->Position(agent), destination));
    }
    const Vector3 at = crowd->Position(agent);
    EXPECT_TRUE(crowd->HasArrived(agent));
    EXPECT_LE(glm::distance(at, destination), params.stoppingDistance + 0.1f);
    EXPECT_LT(Horizontal(crowd->Velocity(agent)), 0.05f);
    if (params.stoppingDistance > 0.5f) {
        EXPECT_GE(closest, params.stoppingDistance - 0.2f) << "ran onto it";
    }
}

TEST_F(NavCrowdTests, RemainingDistanceIsThePathLengthLeft) {
    const Vector3 start{-8, 0, 3}, destination{10, testing::kPlatformBHeight, -3};
    NavAgentId agent = Add(start);
    // Zero also stands for having no path, so this value alone does not show that an agent has
    // arrived.
    EXPECT_EQ(crowd->RemainingDistance(agent), 0.0f);  // no destination yet
    ASSERT_TRUE(crowd->SetDestination(agent, destination));
    // Asking the mesh directly gives a length that does not depend on the crowd's own bookkeeping.
    std::vector<Vector3> path = mesh->FindPath(start, destination);
    float pathLength = 0;
    for (size_t i = 1; i < path.size(); ++i) pathLength += glm::distance(path[i - 1], path[i]);
    const float before = crowd->RemainingDistance(agent);
    EXPECT_NEAR(before, pathLength, 0.3f);  // known at once, before any update

    Vector3 last = crowd->Position(agent);
    float walked = 0;
    for (int i = 0; i < 60; ++i) {
        crowd->Update(kStep);
        // Adding up the per-frame moves measures the route walked; the straight line from the
        // start would come out shorter wherever the agent bends.
        walked += glm::distance(last, crowd->Position(agent));
        last = crowd->Position(agent);
    }
    EXPECT_GT(walked, 1.0f);
    EXPECT_NEAR(crowd->RemainingDistance(agent), before - walked, 0.3f);
}

TEST_F(NavCrowdTests, PointsOffTheMeshAreRefused) {
    EXPECT_FALSE(crowd->AddAgent({0, 0, 30}, {}).has_value());
    // Same x and z as a valid start but 10 m lower, so the search for a floor has to be limited
    // vertically too.
    EXPECT_FALSE(crowd->AddAgent({-8, -10, 0}, {}).has_value());
    NavAgentId agent = Add({-8, 0, 0});
    ASSERT_TRUE(crowd->SetDestination(agent, {-4, 0, 0}));
    EXPECT_FALSE(crowd->SetDestination(agent, {0, 0, 30}));
    EXPECT_FALSE(crowd->SetDestination(agent, {1, -3, 0}));  // under the ramp
    // The refused call leaves the earlier destination in force.
    ASSERT_TRUE(crowd->Destination(agent).has_value());
    EXPECT_NEAR(crowd->Destination(agent)->x, -4.0f, 1e-3f);
    EXPECT_GT(StepUntil(300, [&] { return crowd->HasArrived(agent); }), 0);
    EXPECT_FALSE(crowd->Warp(agent, {0, 0, 30}));
}

TEST_F(NavCrowdTests, DestinationSearchReachesAsFarAsAsked) {
    NavAgentId agent = Add({-8, 0, 0});
    // Platform A's walkable edge is near z = 4.4 (its border less the agent radius, in
    // voxels); this point is about 2 m beyond it.
    EXPECT_FALSE(crowd->SetDestination(agent, {-6, 0, 6.5f})) << "beyond the default search box";
    // The last argument sets how far to search: 6.5 is about 2.1 m past the edge at 4.4, within
    // the 3 m allowed, and the destination becomes the edge point.
    ASSERT_TRUE(crowd->SetDestination(agent, {-6, 0, 6.5f}, 3.0f));
    ASSERT_TRUE(crowd->Destination(agent).has_value());
    const Vector3 edge = *crowd->Destination(agent);
    EXPECT_NEAR(edge.x, -6.0f, 0.05f);
    EXPECT_NEAR(edge.z, 4.4f, 0.15f);

    // About 3.6 m past the edge, so a reach of 3 m falls short. The negative reach that follows is
    // refused for a point that was accepted a moment ago.
    EXPECT_FALSE(crowd->SetDestination(agent, {-6, 0, 8}, 3.0f));
    EXPECT_FALSE(crowd->SetDestination(agent, {-6, 0, 6.5f}, -1.0f));
    EXPECT_EQ(crowd->Destination(agent), edge) << "refusals keep the destination";
    EXPECT_GT(StepUntil(300, [&] { return crowd->HasArrived(agent); }), 0);
}

class NavCrowdAvoidanceTests : public NavCrowdTests, public ::testing::WithParamInterface<NavAvoidance> {};

TEST_P(NavCrowdAvoidanceTests, AgentsSentThroughEachOtherDoNotOverlap) {
    UseMap(testing::Floor(20));
    NavAgentParams params;
    params.avoidance = GetParam();
    const Vector3 left{-6, 0, 0}, right{6, 0, 0};
    NavAgentId a = Add(left, params), b = Add(right, params);
    ASSERT_TRUE(crowd->SetDestination(a, right));
    ASSERT_TRUE(crowd->SetDestination(b, left));
    float closest = 1e9f;
    // The lambda does two jobs: it records the gap after each update, then reports whether both
    // agents are done. The sample comes first so that no frame is skipped.
    const int frames = StepUntil(900, [&] {
        closest = std::min(closest, Horizontal(crowd->Position(a) - crowd->Position(b)));
        return crowd->HasArrived(a) && crowd->HasArrived(b);
    });
    EXPECT_GT(frames, 0) << "agents did not get past each other";
    // Two centres 2 * radius apart are just touching, so only 0.1 m of overlap is tolerated.
    EXPECT_GE(closest, 2 * params.radius - 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Qualities, NavCrowdAvoidanceTests,
                         ::testing::Values(NavAvoidance::Low, NavAvoidance::Good, NavAvoidance::High),
                         tvr::testing::NameFrom([](NavAvoidance q) {
                             return q == NavAvoidance::Low    ? "low"
                                    : q == NavAvoidance::Good ? "good"
                                                              : "high";
                         }));

class NavCrowdSpeedTests : public NavCrowdTests, public ::testing::WithParamInterface<float> {};

TEST_P(NavCrowdSpeedTests, NeverFasterThanItsSpeed) {
    UseMap(testing::Floor(30));
    NavAgentParams params;
    params.speed = GetParam();
    // High enough to reach even 8 m/s in 0.4 s, so the final check on top speed is not limited by
    // a slow start.
    params.acceleration = 20;
    NavAgentId agent = Add({-12, 0, -12}, params);
    ASSERT_TRUE(crowd->SetDestination(agent, {12, 0, 12}));
    float fastest = 0;
    Vector3 last = crowd->Position(agent);
    Vector3 secondAgo = last;
    // Travel time plus 3 s for starting and braking: at 1 m/s that is 37 s or 2220 frames, at 8
    // m/s 7.25 s or 435 frames.
    const int maxFrames = static_cast<int>((34.0f / params.speed + 3.0f) * 60);  // 34 m diagonal
    for (int frame = 1; frame <= maxFrames && !crowd->HasArrived(agent); ++frame) {
        crowd->Update(kStep);
        const Vector3 now = crowd->Position(agent);
        // Derived from positions rather than from Velocity, so a shift that the reported velocity
        // leaves out is caught as well.
        const float frameSpeed = Horizontal(now - last) / kStep;
        EXPECT_LE(frameSpeed, params.speed + 0.01f) << "frame " << frame;
        EXPECT_LE(Horizontal(crowd->Velocity(agent)), params.speed + 0.01f);
        fastest = std::max(fastest, frameSpeed);
        last = now;
        // Over 60 frames, one second, the distance in metres equals the average speed, so small
        // excesses allowed per frame cannot add up.
        if (frame % 60 == 0) {
            EXPECT_LE(Horizontal(now - secondAgo), params.speed + 0.01f);
            secondAgo = now;
        }
    }
    EXPECT_TRUE(crowd->HasArrived(agent));
    // Without this an agent that crawled would satisfy the upper limits.
    EXPECT_GE(fastest, params.speed * 0.95f);  // it does reach its speed
}

INSTANTIATE_TEST_SUITE_P(Speeds, NavCrowdSpeedTests, ::testing::Values(1.0f, 3.5f, 8.0f),
                         tvr::testing::NameFrom([](float s) { return "speed " + tvr::testing::Text(s); }));

TEST_F(NavCrowdTests, SpeedChangedWhileWalkingTakesEffect) {
    UseMap(testing::Floor(40));
    NavAgentParams params;
    params.speed = 6;
    NavAgentId agent = Add({-18, 0, 0}, params);
    ASSERT_TRUE(crowd->SetDestination(agent, {18, 0, 0}));
    StepSeconds(1.5f);
    EXPECT_NEAR(Horizontal(crowd->Velocity(agent)), 6.0f, 0.1f);
    // Editing the local struct does nothing to the agent; the new speed counts once SetParams
    // passes it on.
    params.speed = 2;
    ASSERT_TRUE(crowd->SetParams(agent, params));
    EXPECT_EQ(crowd->Params(agent)->speed, 2.0f);
    // Slowing from 6 to 2 at 8 m/s^2 takes 0.5 s, and 0.1 s is added so that the measured second
    // starts at a steady speed.
    StepSeconds((6.0f - 2.0f) / params.acceleration + 0.1f);  // braking at its acceleration
    const Vector3 before = crowd->Position(agent);
    StepSeconds(1.0f);
    EXPECT_NEAR(Horizontal(crowd->Position(agent) - before), 2.0f, 0.05f);
}

TEST_F(NavCrowdTests, YawTurnsTowardTheVelocityAtAngularSpeed) {
    UseMap(testing::Floor(20));
    NavAgentParams params;
    params.angularSpeed = 90;
    NavAgentId agent = Add({0, 0, 0}, params, 0.0f);       // facing +Z
    ASSERT_TRUE(crowd->SetDestination(agent, {8, 0, 0}));  // along +X: yaw 90
    float yaw = crowd->YawDegrees(agent);
    for (int i = 0; i < 30; ++i) {
        crowd->Update(kStep);
        // One step may turn at most 90 / 60 = 1.5 degrees. DeltaAngle compares the headings as
        // angles, so a wrap past 360 would not read as a huge jump.
        EXPECT_LE(std::abs(mathf::DeltaAngle(yaw, crowd->YawDegrees(agent))), 90 * kStep + 1e-3f);
        yaw = crowd->YawDegrees(agent);
    }
    // Thirty steps at 1.5 degrees allow 45 at most, hence the upper bound of 46; the lower one
    // shows that turning has really begun.
    EXPECT_GT(yaw, 20.0f);  // still turning after half a second
    EXPECT_LT(yaw, 46.0f);
    StepSeconds(1.0f);
    EXPECT_NEAR(crowd->YawDegrees(agent), 90.0f, 2.0f);

    // Heading back along -X turns the other way round to 270.
    ASSERT_TRUE(crowd->SetDestination(agent, {-8, 0, 0}));
    // A half turn takes 2 s at 90 degrees per second. The agent is still walking after 3 s, so its
    // velocity still points along -X.
    StepSeconds(3.0f);
    EXPECT_NEAR(crowd->YawDegrees(agent), 270.0f, 2.0f);
}

TEST_F(NavCrowdTests, StopHoldsTheAgentAndResumeWalksOn) {
    NavAgentId agent = Add({-8, 0, 0});
    const Vector3 destination{10, testing::kPlatformBHeight, 0};
    ASSERT_TRUE(crowd->SetDestination(agent, destination));
    StepSeconds(1.0f);
    ASSERT_TRUE(crowd->Stop(agent));
    EXPECT_TRUE(crowd->IsStopped(agent));
    StepSeconds(1.0f);  // braking from 3.5 m/s at 8 m/s^2 takes under half a second
    const Vector3 held = crowd->Position(agent);
    StepSeconds(1.0f);
    EXPECT_LT(glm::distance(held, crowd->Position(agent)), 1e-3f);
    // Stopping keeps the path and the distance left, which is why Resume needs no new
    // SetDestination.
    EXPECT_TRUE(crowd->HasPath(agent));
    EXPECT_GT(crowd->RemainingDistance(agent), 10.0f);

    ASSERT_TRUE(crowd->Resume(agent));
    EXPECT_FALSE(crowd->IsStopped(agent));
    EXPECT_GT(StepUntil(600, [&] { return crowd->HasArrived(agent); }), 0);
    EXPECT_LE(glm::distance(crowd->Position(agent), destination), 0.1f);
}

TEST_F(NavCrowdTests, WarpPlacesTheAgentAtRestWithoutAPath) {
    NavAgentId agent = Add({-8, 0, 0});
    ASSERT_TRUE(crowd->SetDestination(agent, {10, 2, 0}));
    StepSeconds(0.5f);
    // The height given need not match the floor exactly: the agent is put on the mesh near that
    // point, hence the looser tolerance on y.
    ASSERT_TRUE(crowd->Warp(agent, {8, 2.5f, 3}));
    EXPECT_NEAR(crowd->Position(agent).x, 8.0f, 1e-3f);
    EXPECT_NEAR(crowd->Position(agent).y, testing::kPlatformBHeight, 0.15f);
    EXPECT_FALSE(crowd->HasPath(agent));
    EXPECT_EQ(crowd->Velocity(agent), Vector3(0, 0, 0));
    StepSeconds(0.5f);
    // Standing still after more updates shows that the old destination no longer pulls at the
    // agent.
    EXPECT_NEAR(crowd->Position(agent).x, 8.0f, 1e-3f);
    // Still a normal agent afterwards.
    ASSERT_TRUE(crowd->SetDestination(agent, {8, 2, -3}));
    EXPECT_GT(StepUntil(300, [&] { return crowd->HasArrived(agent); }), 0);
}

TEST_F(NavCrowdTests, ResetPathBrakesToAHalt) {
    NavAgentId agent = Add({-8, 0, 0});
    ASSERT_TRUE(crowd->SetDestination(agent, {10, 2, 0}));
    StepSeconds(1.0f);
    ASSERT_TRUE(crowd->ResetPath(agent));
    EXPECT_FALSE(crowd->HasPath(agent));
    EXPECT_EQ(crowd->RemainingDistance(agent), 0.0f);
    // The path is gone at once but the speed is not: the agent brakes over the following updates,
    // unlike after Warp, where velocity is zero immediately.
    StepSeconds(1.0f);
    EXPECT_LT(Horizontal(crowd->Velocity(agent)), 1e-3f);
}

TEST_F(NavCrowdTests, RemovedAgentsAreGoneAndTheirIdsNotReused) {
    NavAgentId first = Add({-8, 0, 0});
    NavAgentId second = Add({-6, 0, 2});
    ASSERT_TRUE(crowd->RemoveAgent(first));
    EXPECT_FALSE(crowd->Contains(first));
    EXPECT_FALSE(crowd->RemoveAgent(first));
    EXPECT_FALSE(crowd->SetDestination(first, {-4, 0, 0}));
    EXPECT_EQ(crowd->AgentCount(), 1);
    NavAgentId third = Add({-8, 0, 0});
    // Added at the very spot the first agent had, yet under a new id, so a stale id held by a
    // caller cannot reach the newcomer.
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    // The survivor is untouched by the slot reuse.
    EXPECT_NEAR(crowd->Position(second).x, -6.0f, 1e-3f);
}

TEST_F(NavCrowdTests, ZeroTimeStepMovesNothing) {
    NavAgentId agent = Add({-8, 0, 0});
    ASSERT_TRUE(crowd->SetDestination(agent, {-4, 0, 0}));
    // A division by the time step would give NaN here, and EXPECT_NEAR fails on NaN.
    for (int i = 0; i < 10; ++i) crowd->Update(0.0f);
    EXPECT_NEAR(crowd->Position(agent).x, -8.0f, 1e-4f);
}

TEST_F(NavCrowdTests, NewMapDropsAgentsAndServesTheNewMesh) {
    NavAgentId old = Add({-8, 0, 0});
    testing::TriangleSoup floor = testing::Floor(40);
    std::shared_ptr<NavMesh> next = NavMesh::Build(floor.vertices, floor.triangles);
    ASSERT_NE(next, nullptr);
    // Swaps the mesh inside the living crowd instead of calling UseMap, which would build a new
    // crowd and prove nothing about dropped agents.
    ASSERT_TRUE(crowd->SetNavMesh(next));
    EXPECT_EQ(crowd->Mesh(), next);
    EXPECT_FALSE(crowd->Contains(old));
    EXPECT_EQ(crowd->AgentCount(), 0);
    // (15, 15) exists only on the new floor.
    NavAgentId agent = Add({15, 0, 15});
    ASSERT_TRUE(crowd->SetDestination(agent, {15, 0, 10}));
    EXPECT_GT(StepUntil(300, [&] { return crowd->HasArrived(agent); }), 0);
}

TEST_F(NavCrowdTests, InvalidParamsAndAFullCrowdAreReported) {
    NavAgentParams bad;
    bad.radius = 0;
    log.ExpectError("radius must be positive");
    EXPECT_FALSE(crowd->AddAgent({-8, 0, 0}, bad).has_value());
    NavAgentId agent = Add({-8, 0, 0});
    // Resets the radius, so that the speed is the only invalid value in the next call.
    bad = {};
    bad.speed = std::numeric_limits<float>::infinity();
    log.ExpectError("speed must not be negative");
    EXPECT_FALSE(crowd->SetParams(agent, bad));
    // A refused SetParams leaves the agent's former values in place.
    EXPECT_EQ(crowd->Params(agent)->speed, NavAgentParams{}.speed);

    // A capacity of 2 makes the third agent the one that is refused, at a spot that is otherwise
    // valid.
    std::unique_ptr<NavCrowd> small = NavCrowd::Create(mesh, 2);
    ASSERT_NE(small, nullptr);
    EXPECT_TRUE(small->AddAgent({-8, 0, -3}, {}).has_value());
    EXPECT_TRUE(small->AddAgent({-8, 0, 3}, {}).has_value());
    log.ExpectError("crowd is full");
    EXPECT_FALSE(small->AddAgent({-5, 0, 0}, {}).has_value());

    log.ExpectError("needs a navmesh");
    EXPECT_EQ(NavCrowd::Create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine
