/*
 * Builds, splits and compares rotations in degrees on top of glm; EulerAngles relies on the
 * multiplication order in Euler.
 */
#include "engine/core/Math.h"

namespace engine {

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.f);
    if (r < 0) r += 360.f;
    // A tiny negative remainder plus 360 can round to exactly 360.
    if (r >= 360.f) r = 0.f;
    return r;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    float len = glm::length(axis);
    // A zero axis has no direction; identity avoids dividing by zero.
    if (len <= 0.f) return Quaternion(1, 0, 0, 0);
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quaternion Euler(const Vector3& degrees) {
    return AngleAxis(degrees.y, vec3::up) * AngleAxis(degrees.x, vec3::right) *
           AngleAxis(degrees.z, vec3::forward);
}

Vector3 EulerAngles(const Quaternion& rotation) {
    // R = Ry * Rx * Rz; r(i, j) is row i, column j (glm stores columns).
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto r = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the value just past 1, where asin gives NaN.
    float sx = std::clamp(-r(1, 2), -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(r(0, 2), r(2, 2));
        z = std::atan2(r(1, 0), r(1, 1));
    } else {
        // Near 90 degrees of pitch, Y and Z turn about the same axis, so Y takes the whole turn
        // and Z is 0.
        y = std::atan2(-r(2, 0), r(0, 0));
        z = 0.f;
    }
    return {Repeat360(x * kRad2Deg), Repeat360(y * kRad2Deg), Repeat360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    float len = glm::length(forward);
    if (len <= 1e-12f) return Quaternion(1, 0, 0, 0);
    Vector3 f = forward / len;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) <= 1e-6f) {
        // forward parallel to up: pick any perpendicular right
        r = glm::cross(std::abs(f.x) < 0.9f ? vec3::right : vec3::forward, f);
        // For forward (0, 1, 0) the cross above gives (0, 0, 1) and this one (1, 0, 0).
        r = glm::cross(f, r);
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return 2.f * std::acos(d) * kRad2Deg;
}

}  // namespace engine
