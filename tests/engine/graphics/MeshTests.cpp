/*
 * Checks the built-in primitive meshes for size, normals, winding and names over a table of shapes
 * and detail levels, then the world bounds of a renderer and the way a mesh filter settles on its
 * mesh. Primitives are shared objects, so several checks compare pointers rather than contents.
 */
#include "engine/graphics/Mesh.h"

#include <gtest/gtest.h>

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

// One row of the table. The size is the expected extent of the bounding box, with 0 along the axis
// in which a flat shape has no thickness.
struct PrimitiveCase {
    PrimitiveType type;
    Vector3 size;
    int detail = 0;  // a coarser level: the same shape with fewer triangles
};

class PrimitiveMeshes : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshes, HaveTheUsualUnitSizeAndConsistentGeometry) {
    const auto [type, size, detail] = GetParam();
    auto mesh = Mesh::Primitive(type, detail);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh, Mesh::Primitive(type, detail));  // shared, built once
    // Detail 0 is the reference itself, so a strict comparison would fail for it.
    if (detail > 0) {
        EXPECT_LT(mesh->triangleCount(), Mesh::Primitive(type)->triangleCount());
    }
    EXPECT_EQ(mesh->name, PrimitiveTypeName(type));
    EXPECT_NEAR(mesh->bounds().size().x, size.x, 1e-4f);
    EXPECT_NEAR(mesh->bounds().size().y, size.y, 1e-4f);
    EXPECT_NEAR(mesh->bounds().size().z, size.z, 1e-4f);
    EXPECT_NEAR(glm::length(mesh->bounds().center), 0.f, 1e-4f);
    // These sizes are asserted, not just expected, because the loop below uses vertex indices to
    // read the normals.
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->triangles.size() % 3, 0u);
    // An empty mesh would otherwise pass the loops without checking anything.
    ASSERT_GT(mesh->triangleCount(), 0u);
    for (const Vector3& n : mesh->normals) EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);
    for (size_t i = 0; i < mesh->triangles.size(); i += 3) {
        const uint32_t a = mesh->triangles[i], b = mesh->triangles[i + 1], c = mesh->triangles[i + 2];
        ASSERT_LT(std::max({a, b, c}), mesh->vertices.size());
        // The cross product of two edges has twice the triangle's area as its length, and its
        // direction follows the winding order. Zero length therefore means a collapsed triangle,
        // and swapping two indices flips the sign.
        const Vector3 face =
            glm::cross(mesh->vertices[b] - mesh->vertices[a], mesh->vertices[c] - mesh->vertices[a]);
        ASSERT_GT(glm::length(face), 0.f) << "degenerate triangle " << i / 3;
        // On curved shapes the vertex normals differ from the face normal, so only the side is
        // tested, using the sum of the three.
        EXPECT_GT(glm::dot(face, mesh->normals[a] + mesh->normals[b] + mesh->normals[c]), 0.f)
            << "triangle " << i / 3 << " winds away from its normals";
    }
    PrimitiveType parsed;
    ASSERT_TRUE(ParsePrimitiveType(PrimitiveTypeName(type), parsed));
    EXPECT_EQ(parsed, type);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshes,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Cube, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Sphere, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Cylinder, {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Capsule, {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Plane, {10, 0, 10}},
                                           PrimitiveCase{PrimitiveType::Quad, {1, 1, 0}},
                                           PrimitiveCase{PrimitiveType::Sphere, {1, 1, 1}, 1},
                                           PrimitiveCase{PrimitiveType::Sphere, {1, 1, 1}, 2},
                                           PrimitiveCase{PrimitiveType::Cylinder, {1, 2, 1}, 2},
                                           PrimitiveCase{PrimitiveType::Capsule, {1, 2, 1}, 2}),
                         [](const auto& param) {
                             // Test names must be unique within the suite, and Sphere occurs three
                             // times, so coarser levels get a suffix, as in "SphereDetail1".
                             return std::string(PrimitiveTypeName(param.param.type)) +
                                    (param.param.detail > 0 ? "Detail" + std::to_string(param.param.detail)
                                                            : "");
                         });

TEST(PrimitiveFacing, PlaneFacesUpAndQuadFacesBack) {
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Plane)->normals.front(), vec3::up);
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->normals.front(), vec3::back);
}

class MeshRendererTests : public EngineTestContext {};

TEST_F(MeshRendererTests, WorldBoundsFollowTheTransform) {
    GameObject* o = GameObject::Create("box");
    o->AddComponent<MeshFilter>()->meshName = "Cube";
    auto* renderer = o->AddComponent<MeshRenderer>();
    o->transform().SetPosition({1, 2, 3});
    o->transform().SetLocalScale({2, 4, 1});
    // Scale applies before rotation: the unit cube becomes 2 by 4 by 1, then turns about y into 1
    // by 4 by 2.
    o->transform().SetEulerAngles({0, 90, 0});
    const Bounds b = renderer->bounds();
    EXPECT_NEAR(b.center.x, 1.f, 1e-4f);
    EXPECT_NEAR(b.center.y, 2.f, 1e-4f);
    EXPECT_NEAR(b.center.z, 3.f, 1e-4f);
    EXPECT_NEAR(b.size().x, 1.f, 1e-4f);  // turned a quarter: x and z swap
    EXPECT_NEAR(b.size().y, 4.f, 1e-4f);
    EXPECT_NEAR(b.size().z, 2.f, 1e-4f);
}

TEST_F(MeshRendererTests, UnknownMeshNameIsReportedOnceAndGivesNoMesh) {
    auto* filter = GameObject::Create("thing")->AddComponent<MeshFilter>();
    filter->meshName = "Teapot";
    // Set up before the first mesh() call, which logs the error. The second call returns null
    // again without adding another entry.
    log.ExpectError("\"Teapot\"");
    EXPECT_EQ(filter->mesh(), nullptr);
    EXPECT_EQ(filter->mesh(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Teapot"), 1u);

    auto custom = std::make_shared<Mesh>();
    custom->name = "Screen";
    custom->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // The vertices were assigned straight to the field, so the bounds have to be computed
    // explicitly.
    custom->RecalculateBounds();
    filter->SetMesh(custom);
    EXPECT_EQ(filter->mesh(), custom);
    // A primitive replaces the custom mesh, and the filter returns the shared instance rather than
    // a copy.
    filter->SetPrimitive(PrimitiveType::Sphere);
    EXPECT_EQ(filter->mesh(), Mesh::Primitive(PrimitiveType::Sphere));
}

}  // namespace
}  // namespace engine::testing
