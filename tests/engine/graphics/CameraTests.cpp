/*
 * Checks the mapping between world and screen in both directions, for perspective and orthographic
 * cameras, and then which camera counts as the main one. Screen points are in pixels from the
 * lower left corner, with z holding the depth in front of the camera. The expected numbers rest on
 * the default 624 by 1344 screen, whose centre is (312, 672), so the fixture restores the
 * resolution afterwards.
 */
#include "engine/graphics/Camera.h"

#include <gtest/gtest.h>

#include "engine/graphics/Screen.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

class CameraTests : public EngineTestContext {
protected:
    ~CameraTests() override { Screen::ResetResolution(); }
    Camera* NewCamera(const char* objectName = "Main Camera", const char* tag = "MainCamera") {
        GameObject* o = GameObject::Create(objectName);
        o->tag = tag;
        return o->AddComponent<Camera>();
    }
};

void ExpectVecNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTests, APointStraightAheadIsTheScreenCentreAtItsDistance) {
    Camera* cam = NewCamera();
    cam->transform().SetPosition({3, 5, -2});
    cam->transform().SetEulerAngles({20, 135, 0});
    const Vector3 ahead = cam->transform().position() + cam->transform().forward() * 7.f;
    EXPECT_EQ(Screen::width(), 624);
    EXPECT_EQ(Screen::height(), 1344);
    ExpectVecNear(cam->WorldToScreenPoint(ahead), {312, 672, 7}, 1e-3f);
}

TEST_F(CameraTests, TheFieldOfViewIsVerticalAndTheAspectComesFromTheScreen) {
    Camera* cam = NewCamera();
    cam->fieldOfView = 90;  // at depth d the view is 2d high
    // Half the view height at depth 4 is 4 * tan(45°) = 4, so y = 4 lands on the top edge. y = -2
    // is halfway down the lower half: 672 - 336 = 336.
    ExpectVecNear(cam->WorldToScreenPoint({0, 4, 4}), {312, 1344, 4}, 1e-2f);
    ExpectVecNear(cam->WorldToScreenPoint({0, -2, 4}), {312, 336, 4}, 1e-2f);  // y grows upwards
    const float halfWidth = 4 * 624.f / 1344.f;
    ExpectVecNear(cam->WorldToScreenPoint({halfWidth, 0, 4}), {624, 672, 4}, 1e-2f);  // +x is right
    Screen::SetResolution(1000, 500);
    // The aspect is now 2, so the half width at depth 4 is 8 and the point is the top right
    // corner.
    ExpectVecNear(cam->WorldToScreenPoint({8, 4, 4}), {1000, 500, 4}, 1e-2f);
}

TEST_F(CameraTests, ScreenPointsAndRaysInvertTheProjection) {
    Camera* cam = NewCamera();
    cam->transform().SetPosition({1, 2, 3});
    cam->transform().SetEulerAngles({10, -30, 5});
    cam->fieldOfView = 72;
    const Vector3 world{-2, 4, 12};
    const Vector3 screen = cam->WorldToScreenPoint(world);
    ExpectVecNear(cam->ScreenToWorldPoint(screen), world, 1e-3f);

    const Ray ray = cam->ScreenPointToRay(screen);
    const Vector3 toPoint = glm::normalize(world - ray.origin);
    EXPECT_NEAR(glm::dot(ray.direction, toPoint), 1.f, 1e-5f);
    // The ray starts on the near plane, not at the camera's position.
    EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->nearClipPlane, 1e-4f);

    const Ray centre = cam->ScreenPointToRay({312, 672, 0});
    EXPECT_NEAR(glm::dot(centre.direction, cam->transform().forward()), 1.f, 1e-6f);
}

TEST_F(CameraTests, OrthographicProjectionIgnoresDepth) {
    Camera* cam = NewCamera();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    // orthographicSize is half the view height, so y = 5 meets the top edge at depth 1 and at
    // depth 100 alike.
    ExpectVecNear(cam->WorldToScreenPoint({0, 5, 1}), {312, 1344, 1}, 1e-3f);
    ExpectVecNear(cam->WorldToScreenPoint({0, 5, 100}), {312, 1344, 100}, 1e-3f);
    EXPECT_EQ(cam->ScreenPointToRay({0, 0, 0}).direction, cam->transform().forward());
}

TEST_F(CameraTests, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* ui = NewCamera("UI Camera", "Untagged");
    Camera* first = NewCamera("Avatar Camera");
    Camera* second = NewCamera("Other Camera");
    EXPECT_EQ(Camera::main(), first);
    // Disabling the component and deactivating its object each take a camera out of the running.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{ui});
}

}  // namespace
}  // namespace engine::testing
