/*
 * Finds cameras and converts points between world, viewport and screen space. WorldToViewportPoint
 * and ViewportToWorldPoint hold the projection maths and undo each other; the screen versions only
 * scale by the pixel size, and rays are built on ViewportToWorldPoint. The projection is worked
 * out on each call from the transform and the camera's fields, so changes to them take effect at
 * once.
 */
#include "engine/graphics/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/graphics/Screen.h"

namespace engine {
namespace {
// Smallest depth magnitude the perspective divide uses, so a point level with the camera does not
// divide by zero.
constexpr float kMinDepth = 1e-6f;
}

Camera* Camera::main() {
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->enabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->enabled()) out.push_back(c);
    return out;
}

float Camera::aspect() const {
    // Zero or a negative value means no aspect has been set.
    return _aspect > 0 ? _aspect : Screen::aspect();
}
int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
    const Transform& t = transform();
    // For a unit quaternion the conjugate is the inverse rotation. The position must come off
    // first, so that the rotation is about the camera. The transform's scale plays no part.
    const Vector3 local = glm::conjugate(t.rotation()) * (worldPoint - t.position());
    float halfHeight, halfWidth;
    if (orthographic) {
        halfHeight = orthographicSize;
    } else {
        // points behind the camera project mirrored, as they do through any pinhole
        float z = std::abs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
        // Half the view's height at this depth: at 60 degrees and depth 10 it is 10 * tan(30°),
        // about 5.77, so a local y of 5.77 lands on viewport y 1.
        halfHeight = z * std::tan(fieldOfView * 0.5f * kDeg2Rad);
    }
    halfWidth = halfHeight * aspect();
    // Returns the true depth, not the clamped one; it is negative behind the camera.
    return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    const Vector3 v = WorldToViewportPoint(worldPoint);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const {
    const float halfHeight =
        orthographic ? orthographicSize : viewportPoint.z * std::tan(fieldOfView * 0.5f * kDeg2Rad);
    const float halfWidth = halfHeight * aspect();
    // Maps 0..1 to -1..1, so 0.5 lies on the view axis. In perspective a depth of 0 makes both
    // half-sizes 0, and every viewport point falls on the camera's position.
    const Vector3 local{(viewportPoint.x * 2 - 1) * halfWidth, (viewportPoint.y * 2 - 1) * halfHeight,
                        viewportPoint.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    return ViewportToWorldPoint({screenPoint.x / static_cast<float>(pixelWidth()),
                                 screenPoint.y / static_cast<float>(pixelHeight()), screenPoint.z});
}

Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
    const Vector3 origin = ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, nearClipPlane});
    // Orthographic rays are parallel; only their origins differ.
    if (orthographic) return Ray(origin, transform().forward());
    // The same viewport point one unit deeper lies on the same line of sight, so the difference
    // between the two gives the direction.
    const Vector3 further = ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, nearClipPlane + 1});
    return Ray(origin, further - origin);
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    return ViewportPointToRay({screenPoint.x / static_cast<float>(pixelWidth()),
                               screenPoint.y / static_cast<float>(pixelHeight()), 0});
}

}  // namespace engine
