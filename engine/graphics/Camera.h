#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Ray.h"

namespace engine {

// A view into the world from the object's position along its forward (+Z) axis, with
// +Y up on screen. Screen points are pixels from the bottom-left corner of the
// Screen, y up; their z is the depth along the view axis in world units. Viewport
// points are the same on 0..1.
class Camera final : public Behaviour {
public:
    static void Describe(TypeInfo<Camera>& type) {
        type.Name("Camera")
            .Field("fieldOfView", &Camera::fieldOfView)
            .Field("nearClipPlane", &Camera::nearClipPlane)
            .Field("farClipPlane", &Camera::farClipPlane)
            .Field("orthographic", &Camera::orthographic)
            .Field("orthographicSize", &Camera::orthographicSize)
            .Field("depth", &Camera::depth)
            .Field("backgroundColor", &Camera::backgroundColor);
    }

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units, when orthographic
    float depth = 0;             // drawing order among cameras, lower first
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    // The first enabled camera tagged "MainCamera" on an active object; null when none.
    static Camera* main();
    // Every enabled camera on an active object.
    static std::vector<Camera*> allCameras();

    // Width / height: the Screen's unless set.
    float aspect() const;
    void SetAspect(float widthOverHeight) { _aspect = widthOverHeight; }
    void ResetAspect() { _aspect = 0; }
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
    // `screenPoint.z` is the depth in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
    // The ray from the near plane through a screen point (z ignored).
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;

private:
    float _aspect = 0;  // 0: follow the screen
};

}  // namespace engine
