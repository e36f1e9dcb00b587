/*
 * Checks how a NavMeshSource turns its box, quad or mesh into world-space triangles appended to
 * shared vertex and index lists. Each parameterized case places a component through its object's
 * transform, appends it after existing data, and sorts the new triangles by the direction they
 * face. The winding matters as much as the position, because the facing is computed from corner
 * order. A separate test covers explicit meshes and the refusal of bad index lists.
 */
#include "engine/navigation/NavMeshSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

// The centre and size go to the component in local space; position, angles and scale go to the
// object's transform. The expected box is what both together should give.
struct SourceCase {
    std::string label;
    NavMeshSourceShape shape;
    Vector3 center, size;
    Vector3 position, eulerDegrees, scale;
    // World-space box the top face must span.
    Vector3 topMin, topMax;
};

// gtest finds this by argument-dependent lookup and prints the label in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const SourceCase& c, std::ostream* os) {
    *os << c.label;
}

// Triangles whose normal points mostly up (walkable floors), with their corners.
struct Faces {
    int up = 0, down = 0, side = 0;
    // Starts inside out, so the first upward corner replaces both ends. With no upward triangle
    // the values stay at 1e9 and -1e9 and fail the range checks.
    Vector3 upMin{1e9f}, upMax{-1e9f};
};

Faces Classify(const std::vector<Vector3>& v, const std::vector<int>& t) {
    Faces f;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 &a = v[t[i]], &b = v[t[i + 1]], &c = v[t[i + 2]];
        // The cross product follows corner order: (0,0,0), (0,0,1), (1,0,1) gives (0,1,0), which
        // is up, and swapping the last two corners gives down. The limit of 0.7 on y accepts faces
        // tilted up to about 45 degrees.
        const Vector3 n = glm::normalize(glm::cross(b - a, c - a));
        if (n.y > 0.7f) {
            ++f.up;
            for (const Vector3* p : {&a, &b, &c}) {
                f.upMin = glm::min(f.upMin, *p);
                f.upMax = glm::max(f.upMax, *p);
            }
        } else if (n.y < -0.7f) {
            ++f.down;
        } else {
            ++f.side;
        }
    }
    return f;
}

class NavMeshSourceTests : public EngineTestContext, public ::testing::WithParamInterface<SourceCase> {};

// Whatever the transform (offset centre, scale, rotation, a mirroring scale), the top
// lands where the object puts it and stays wound upward, or the navmesh loses the floor.
TEST_P(NavMeshSourceTests, TopFaceLandsInWorldSpaceWoundUp) {
    const SourceCase& c = GetParam();
    GameObject* o = GameObject::Create("platform");
    o->transform().SetPosition(c.position);
    o->transform().SetEulerAngles(c.eulerDegrees);
    o->transform().SetLocalScale(c.scale);
    NavMeshSource* source = o->AddComponent<NavMeshSource>();
    source->shape = c.shape;
    source->center = c.center;
    source->size = c.size;

    // Starting with one vertex and one triangle makes the base index 1 instead of 0, so indices
    // written without that offset are noticed.
    std::vector<Vector3> vertices{{99, 99, 99}};  // earlier sources' data stays untouched
    std::vector<int> triangles{0, 0, 0};
    ASSERT_TRUE(source->AppendWorldTriangles(vertices, triangles));
    std::vector<Vector3> added(vertices.begin() + 1, vertices.end());
    std::vector<int> addedTriangles;
    for (size_t i = 3; i < triangles.size(); ++i) {
        // An index below 1 would point at the earlier source's vertex. Subtracting 1 makes the
        // rest match the list of added vertices, which begins after it.
        ASSERT_GE(triangles[i], 1);
        addedTriangles.push_back(triangles[i] - 1);
    }
    const Faces faces = Classify(added, addedTriangles);
    // A rectangle is two triangles, so a box has 12: two on top, two below and eight around the
    // sides. A quad has the top pair alone.
    EXPECT_EQ(faces.up, 2);
    if (c.shape == NavMeshSourceShape::Box) {
        EXPECT_EQ(faces.down, 2);
        EXPECT_EQ(faces.side, 8);
    } else {
        EXPECT_EQ(faces.down + faces.side, 0);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(faces.upMin[axis], c.topMin[axis], 1e-3f) << "axis " << axis;
        EXPECT_NEAR(faces.upMax[axis], c.topMax[axis], 1e-3f) << "axis " << axis;
    }
}

// The expected boxes follow from centre, size and transform. BoxWithOffsetCentre has its top at
// -0.5 + 1 / 2 = 0 and spans x from -6 - 4 = -10 to -2. UnitBoxScaledByTransform has its top at
// 0.5 + 3 / 2 = 2. BoxTurnedAboutY swaps its 2 by 6 footprint, giving x from -3 to 3.
// QuadIgnoresHeight stays at y = 1 despite a size of 7. The mirrored cases have one negative
// scale, which reverses corner order unless the winding is flipped back.
INSTANTIATE_TEST_SUITE_P(Shapes, NavMeshSourceTests,
                         ::testing::Values(SourceCase{"BoxWithOffsetCentre",
                                                      NavMeshSourceShape::Box,
                                                      {-6, -0.5f, 0},
                                                      {8, 1, 10},
                                                      {0, 0, 0},
                                                      {0, 0, 0},
                                                      {1, 1, 1},
                                                      {-10, 0, -5},
                                                      {-2, 0, 5}},
                                           SourceCase{"UnitBoxScaledByTransform",
                                                      NavMeshSourceShape::Box,
                                                      {0, 0, 0},
                                                      {1, 1, 1},
                                                      {8, 0.5f, 0},
                                                      {0, 0, 0},
                                                      {8, 3, 10},
                                                      {4, 2, -5},
                                                      {12, 2, 5}},
                                           SourceCase{"BoxTurnedAboutY",
                                                      NavMeshSourceShape::Box,
                                                      {0, 0, 0},
                                                      {2, 1, 6},
                                                      {0, 0, 0},
                                                      {0, 90, 0},
                                                      {1, 1, 1},
                                                      {-3, 0.5f, -1},
                                                      {3, 0.5f, 1}},
                                           SourceCase{"MirroredBox",
                                                      NavMeshSourceShape::Box,
                                                      {0, 0, 0},
                                                      {2, 1, 2},
                                                      {0, 0, 0},
                                                      {0, 0, 0},
                                                      {-1, 1, 1},
                                                      {-1, 0.5f, -1},
                                                      {1, 0.5f, 1}},
                                           SourceCase{"QuadIgnoresHeight",
                                                      NavMeshSourceShape::Quad,
                                                      {0, 1, 0},
                                                      {4, 7, 2},
                                                      {0, 0, 3},
                                                      {0, 0, 0},
                                                      {1, 1, 1},
                                                      {-2, 1, 2},
                                                      {2, 1, 4}},
                                           SourceCase{"MirroredQuad",
                                                      NavMeshSourceShape::Quad,
                                                      {0, 0, 0},
                                                      {2, 0, 2},
                                                      {0, 0, 0},
                                                      {0, 0, 0},
                                                      {1, 1, -1},
                                                      {-1, 0, -1},
                                                      {1, 0, 1}}),
                         [](const ::testing::TestParamInfo<SourceCase>& param) { return param.param.label; });

class NavMeshSourceMeshTests : public EngineTestContext {};

TEST_F(NavMeshSourceMeshTests, MeshKeepsItsWindingAndRefusesBadIndices) {
    GameObject* o = GameObject::Create("floor");
    o->transform().SetPosition({10, 1, 0});
    NavMeshSource* source = o->AddComponent<NavMeshSource>();
    source->shape = NavMeshSourceShape::Mesh;
    // Wound to face up. The object's position (10, 1, 0) moves the last corner from (1, 0, 1) to
    // (11, 1, 1).
    source->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    source->indices = {0, 1, 2};
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    ASSERT_TRUE(source->AppendWorldTriangles(vertices, triangles));
    ASSERT_EQ(triangles, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(vertices[2], Vector3(11, 1, 1));
    EXPECT_EQ(Classify(vertices, triangles).up, 1);

    struct Bad {
        std::vector<int> indices;
        const char* error;
    };
    // With three vertices the valid indices are 0 to 2. The cases are a list of two indices, an
    // index one past the end, and a negative one.
    for (const Bad& bad : {Bad{{0, 1}, "whole number of triangles"}, Bad{{0, 1, 3}, "outside 0..2"},
                           Bad{{0, -1, 2}, "outside 0..2"}}) {
        source->indices = bad.indices;
        // Announced before the call that logs it; the count taken below then shows that a refusal
        // logs exactly one error.
        log.ExpectError(bad.error);
        const size_t verticesBefore = vertices.size(), errorsBefore = log.Count(LogLevel::Error);
        EXPECT_FALSE(source->AppendWorldTriangles(vertices, triangles));
        // A refusal must leave both lists as the earlier success left them, or half a source would
        // remain among the triangles of others.
        EXPECT_EQ(vertices.size(), verticesBefore) << bad.error;
        EXPECT_EQ(triangles.size(), 3u) << bad.error;
        EXPECT_EQ(log.Count(LogLevel::Error), errorsBefore + 1) << bad.error;
    }
}

}  // namespace
}  // namespace engine::testing
