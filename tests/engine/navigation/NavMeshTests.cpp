/*
 * Checks the navigation mesh against small hand-made maps whose geometry gives the expected
 * numbers. The fixture builds one mesh from two platforms joined by a ramp, and its tests ask that
 * mesh for positions, paths and ray hits. Two tests build further meshes with other slope limits,
 * which join or part the platforms. A parameterized suite then alters valid build input, one case
 * at a time, and expects a null mesh and a single logged error. Tolerances near platform edges
 * allow for the mesh ending short of the geometry by the agent radius.
 */
#include "engine/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "tests/engine/navigation/NavTestMaps.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using testing::TriangleSoup;

// Sums the straight segments between neighbouring corners. A path with no corners or just one has
// no segment, so its length is 0.
float PathLength(const std::vector<Vector3>& corners) {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

// The two platforms' mesh built with a walkable slope of at most `maxSlope` degrees (the
// ramp is about 18).
std::shared_ptr<NavMesh> TwoPlatformsWithMaxSlope(float maxSlope) {
    TriangleSoup map = testing::TwoPlatformsWithRamp();
    NavMeshBuildSettings settings;
    settings.maxSlopeDegrees = maxSlope;
    return NavMesh::Build(map.vertices, map.triangles, settings);
}

// Gives each test a fresh mesh built with the default settings. A failed assertion in SetUp keeps
// the test body from running, so tests can dereference `mesh` without checking it.
class NavMeshTests : public ::testing::Test {
protected:
    void SetUp() override {
        TriangleSoup map = testing::TwoPlatformsWithRamp();
        mesh = NavMesh::Build(map.vertices, map.triangles);
        ASSERT_NE(mesh, nullptr);
    }

    // Declared before the mesh, so it exists before Build runs and is destroyed after the mesh
    // member.
    engine::testing::LogCapture log;
    std::shared_ptr<NavMesh> mesh;
};

TEST_F(NavMeshTests, CoversBothPlatformsAndTheRamp) {
    EXPECT_GT(mesh->PolygonCount(), 0);
    // The boxes reach down to y = -1, yet the lowest bound is 0: their undersides and side walls
    // add nothing to the mesh.
    EXPECT_NEAR(mesh->BoundsMin().y, 0.0f, 0.01f);
    EXPECT_NEAR(mesh->BoundsMax().y, testing::kPlatformBHeight, 0.01f);
    // Ramp middle: x = 1 lies halfway up.
    std::optional<Vector3> onRamp = mesh->SamplePosition({1, 1, 0}, 0.5f);
    ASSERT_TRUE(onRamp.has_value());
    // The ramp rises 2 m over the 6 m from x = -2 to x = 4, so at x = 1 its height is 3 / 6 * 2 =
    // 1.
    EXPECT_NEAR(onRamp->y, 1.0f, 0.05f);
}

TEST_F(NavMeshTests, SamplePositionAboveTheMeshLandsOnIt) {
    struct Case {
        Vector3 point;
        float surfaceY;
    };
    // The points float 1 m above A and 1.5 m above B, both within the 2 m search. Since they are
    // well inside the edges, only y may change.
    for (const Case& c : {Case{{-6, 1, 1}, 0.0f}, Case{{8, 3.5f, -2}, testing::kPlatformBHeight}}) {
        SCOPED_TRACE(c.point.x);
        std::optional<Vector3> hit = mesh->SamplePosition(c.point, 2.0f);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->x, c.point.x, 1e-3f);
        EXPECT_NEAR(hit->z, c.point.z, 1e-3f);
        EXPECT_NEAR(hit->y, c.surfaceY, 0.02f);
    }
}

TEST_F(NavMeshTests, SamplePositionBeyondMaxDistanceGivesNothing) {
    // The platforms end at z = 5, so this point is 35 m away.
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 40}, 5.0f).has_value());     // far off the map
    EXPECT_FALSE(mesh->SamplePosition({-6, 1.0f, 0}, 0.5f).has_value());  // 1 m above, 0.5 m allowed
    // The point lies on the mesh, so only the negative distance can cause the refusal.
    EXPECT_FALSE(mesh->SamplePosition({-6, 0, 0}, -1.0f).has_value());
    // Comparisons with NaN are false, so a plain "farther than the limit" test would not reject
    // this point.
    EXPECT_FALSE(mesh->SamplePosition({std::numeric_limits<float>::quiet_NaN(), 0, 0}, 5.0f).has_value());
    // Beside the platform edge (eroded by the agent radius), within reach horizontally.
    std::optional<Vector3> edge = mesh->SamplePosition({-6, 0, 5.5f}, 1.5f);
    ASSERT_TRUE(edge.has_value());
    // The platform ends at z = 5 and the mesh near 4.5, about 1 m from the point and so inside the
    // 1.5 m search.
    EXPECT_NEAR(edge->z, 4.5f, 0.2f);
}

// Repeated questions, as a crowd chasing one target asks them, get the answer of the
// question asked: point and search distance both count.
TEST_F(NavMeshTests, SamplePositionAnswersEachQuestionAsked) {
    // The mesh edge is near z = 4.4, about 2.1 m away: within a search of 3 m but beyond one of 1
    // m.
    const Vector3 offEdge{-6, 0, 6.5f};
    // The second round repeats every question after different ones were asked, so an answer
    // carried over from another question would show.
    for (int round = 0; round < 2; ++round) {
        std::optional<Vector3> far = mesh->SamplePosition(offEdge, 3.0f);
        ASSERT_TRUE(far.has_value());
        EXPECT_NEAR(far->z, 4.4f, 0.15f);
        EXPECT_EQ(mesh->SamplePosition(offEdge, 3.0f), far);
        EXPECT_FALSE(mesh->SamplePosition(offEdge, 1.0f).has_value()) << "same point, shorter search";
        std::optional<Vector3> onRamp = mesh->SamplePosition({1, 1, 0}, 3.0f);
        ASSERT_TRUE(onRamp.has_value());
        EXPECT_NEAR(onRamp->x, 1.0f, 0.01f);
        // A point already on the mesh comes back exactly, without a tolerance.
        EXPECT_EQ(mesh->SamplePosition({-6, 0, 0}, 3.0f), Vector3(-6, 0, 0));
    }
}

TEST_F(NavMeshTests, FindPathClimbsTheRampToTheOtherPlatform) {
    // Both ends are at z = 4 while the ramp covers only z from -2 to 2, so the straight line
    // between them leaves the mesh.
    const Vector3 from{-8, 0, 4}, to{10, testing::kPlatformBHeight, 4};
    std::vector<Vector3> path = mesh->FindPath(from, to);
    ASSERT_GE(path.size(), 3u);  // must turn into the ramp, which is narrower than the platforms
    EXPECT_LT(glm::distance(path.front(), from), 0.2f);
    EXPECT_LT(glm::distance(path.back(), to), 0.2f);
    // The ramp runs from x = -2 to x = 4. Corners within 0.5 m of either end are left out, as the
    // path may turn there while still on a platform.
    for (const Vector3& corner : path)
        if (corner.x > -1.5f && corner.x < 3.5f) {
            EXPECT_LE(std::abs(corner.z), 2.0f) << "corner off the ramp";
        }
    // No path can be shorter than the straight line, here about 18.1 m; the small allowance is for
    // float rounding.
    EXPECT_GE(PathLength(path), glm::distance(from, to) - 1e-3f);
}

TEST_F(NavMeshTests, FindPathToUnreachableOrOffMeshPointIsEmpty) {
    EXPECT_TRUE(mesh->FindPath({-8, 0, 0}, {0, 0, 30}).empty());
    // The same rule for the start: the point is off the mesh and the target is valid.
    EXPECT_TRUE(mesh->FindPath({0, -20, 30}, {-8, 0, 0}).empty());
    // Under the ramp there is no floor: a point there projects nowhere.
    EXPECT_TRUE(mesh->FindPath({-8, 0, 0}, {1, -3, 0}).empty());
}

TEST_F(NavMeshTests, SlopeLimitDecidesWhetherTheRampIsWalkable) {
    // One limit on each side of the ramp's slope, atan(2 / 6) = 18.4 degrees. The platforms are
    // flat, so the mesh builds with both.
    for (float maxSlope : {10.0f, 45.0f}) {
        SCOPED_TRACE(maxSlope);
        std::shared_ptr<NavMesh> built = TwoPlatformsWithMaxSlope(maxSlope);
        ASSERT_NE(built, nullptr);
        const bool rampWalkable = maxSlope > 18.5f;
        EXPECT_EQ(!built->FindPath({-8, 0, 0}, {10, 2, 0}).empty(), rampWalkable);
    }
}

// With the ramp too steep the platforms are two parts of one mesh: from A, a point of B is
// out of reach and the nearest reachable point is A's edge facing it.
TEST_F(NavMeshTests, ClosestReachableStaysOnThePartItStartsFrom) {
    const Vector3 onA{-8, 0, 0}, onB{8, testing::kPlatformBHeight, 0};
    for (float maxSlope : {45.0f, 10.0f}) {
        SCOPED_TRACE(maxSlope);
        std::shared_ptr<NavMesh> built = TwoPlatformsWithMaxSlope(maxSlope);
        ASSERT_NE(built, nullptr);
        // The start is on A in both rounds; only the slope limit decides whether B can be reached
        // from it.
        std::optional<Vector3> reached = built->ClosestReachable(onA, onB, 0.5f);
        ASSERT_TRUE(reached.has_value());
        if (maxSlope > 18.5f) {
            EXPECT_LT(glm::distance(*reached, onB), 0.05f) << "joined by the ramp: the point itself";
        } else {
            // A ends at x = -2 and the mesh about 0.5 m earlier, so the expected point is near x =
            // -2.5, on A's level.
            EXPECT_NEAR(reached->y, 0.0f, 0.05f) << "on A";
            EXPECT_GT(reached->x, -3.5f) << "at A's edge toward B";
            EXPECT_LT(reached->x, -1.5f);
        }
        EXPECT_FALSE(built->ClosestReachable(onA, {1, -3, 0}, 0.5f).has_value()) << "no mesh under the ramp";
        EXPECT_FALSE(built->ClosestReachable({0, -20, 30}, onA, 0.5f).has_value()) << "a start off the mesh";
    }
}

TEST_F(NavMeshTests, RaycastStopsAtThePlatformEdge) {
    // The ray runs from the middle of A straight to its edge at z = -5. The start is at z = 0, so
    // the distance travelled equals the depth of the hit.
    std::optional<NavMeshHit> hit = mesh->Raycast({-6, 0, 0}, {-6, 0, -20});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->position.z, -4.5f, 0.2f);  // edge eroded by the agent radius
    EXPECT_NEAR(hit->position.y, 0.0f, 0.02f);
    EXPECT_NEAR(hit->distance, 4.5f, 0.2f);
    // The normal points back toward the start of the ray, against its direction.
    EXPECT_NEAR(hit->normal.z, 1.0f, 0.05f);

    // An empty result means that nothing stopped the ray before its end.
    EXPECT_FALSE(mesh->Raycast({-6, 0, 0}, {-6, 0, 3}).has_value());
    // Up the ramp is open too.
    EXPECT_FALSE(mesh->Raycast({-6, 0, 0}, {8, 2, 0}).has_value());
    // A start off the mesh is reported as a hit at distance 0, which keeps it apart from the empty
    // result of a clear ray.
    std::optional<NavMeshHit> offMesh = mesh->Raycast({0, 0, 30}, {0, 0, 0});
    ASSERT_TRUE(offMesh.has_value());
    EXPECT_EQ(offMesh->distance, 0.0f);
}

// One way to make a build fail: `spoil` changes a valid map or its settings in place, and `error`
// is the text looked for in the log.
struct BadBuild {
    const char* name;
    std::function<void(TriangleSoup&, NavMeshBuildSettings&)> spoil;
    const char* error;
};

class NavMeshBuildErrorTests : public ::testing::TestWithParam<BadBuild> {};

TEST_P(NavMeshBuildErrorTests, RefusesWithAnErrorLine) {
    engine::testing::LogCapture log;
    // Announced before Build runs, since the error is logged during that call.
    log.ExpectError(GetParam().error);
    TriangleSoup map = testing::TwoPlatformsWithRamp();
    NavMeshBuildSettings settings;
    GetParam().spoil(map, settings);
    EXPECT_EQ(NavMesh::Build(map.vertices, map.triangles, settings), nullptr);
    // Exactly one line: the refusal is neither silent nor reported twice.
    EXPECT_EQ(log.Count(LogLevel::Error, GetParam().error), 1u);
}

// At namespace scope, so the lambdas below can use it without a capture.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Cases start from the 26-triangle ramp map. Dropping one of its 78 indices leaves 77, which is no
// whole number of triangles. Cells of 0.001 m over its 22 m by 10 m area would need about 220
// million columns. The last lambda names the tests, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshBuildErrorTests,
    ::testing::Values(
        BadBuild{"NoGeometry", [](TriangleSoup& m, NavMeshBuildSettings&) { m = {}; }, "no geometry"},
        BadBuild{"PartialTriangle", [](TriangleSoup& m, NavMeshBuildSettings&) { m.triangles.pop_back(); },
                 "not a multiple of 3"},
        BadBuild{"IndexPastEnd",
                 [](TriangleSoup& m, NavMeshBuildSettings&) {
                     // The vertex count is the first index past the end. The message gives the
                     // position in the flat index list: entry 4 belongs to the second triangle.
                     m.triangles[4] = static_cast<int>(m.vertices.size());
                 },
                 "triangle index 4"},
        BadBuild{"NegativeIndex", [](TriangleSoup& m, NavMeshBuildSettings&) { m.triangles[0] = -1; },
                 "triangle index 0"},
        BadBuild{"NaNVertex", [](TriangleSoup& m, NavMeshBuildSettings&) { m.vertices[2].y = kNaN; },
                 "vertex 2 is not finite"},
        BadBuild{"ZeroCellSize", [](TriangleSoup&, NavMeshBuildSettings& s) { s.cellSize = 0; }, "cell size"},
        BadBuild{"VerticalSlopeLimit", [](TriangleSoup&, NavMeshBuildSettings& s) { s.maxSlopeDegrees = 90; },
                 "max slope"},
        BadBuild{"NegativeRadius", [](TriangleSoup&, NavMeshBuildSettings& s) { s.agentRadius = -1; },
                 "agent radius"},
        BadBuild{"GridTooLarge", [](TriangleSoup&, NavMeshBuildSettings& s) { s.cellSize = 0.001f; },
                 "use a larger cell size"},
        // A floor wound facing down is a ceiling: nothing to walk on.
        BadBuild{"FloorFacingDown",
                 [](TriangleSoup& m, NavMeshBuildSettings&) {
                     m = testing::Floor(10);
                     // Swapping two corners of a triangle reverses its winding; both triangles of
                     // the floor need it.
                     std::swap(m.triangles[1], m.triangles[2]);
                     std::swap(m.triangles[4], m.triangles[5]);
                 },
                 "no walkable surface"},
        BadBuild{"OnlyWalls",
                 [](TriangleSoup& m, NavMeshBuildSettings&) {
                     m = {};
                     // A single upright quad, 5 m wide and 3 m high. Its slope is 90 degrees,
                     // above the limit, whichever way it faces.
                     m.AddQuad({0, 0, 0}, {0, 3, 0}, {5, 3, 0}, {5, 0, 0}, vec3::back);
                 },
                 "no walkable surface"}),
    [](const ::testing::TestParamInfo<BadBuild>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine
