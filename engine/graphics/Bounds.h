/*
 * Box arithmetic on a stored centre and half-size. Growing a box goes through its corners: min and
 * max derive them, and SetMinMax turns the new pair back into centre and extents.
 */
#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box: centre and half-size (extents), in the space its owner names.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    Bounds() = default;
    // Takes the full size, not the extents: a size of (2, 4, 6) is stored as (1, 2, 3).
    Bounds(const Vector3& boxCenter, const Vector3& size) : center(boxCenter), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // Expects lo <= hi on each axis; otherwise an extent turns negative and Contains is false for
    // every point.
    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    // Grows to include `point`.
    void Encapsulate(const Vector3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }
    void Encapsulate(const Bounds& other) {
        SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
    }
    // Edges count as inside.
    bool Contains(const Vector3& point) const {
        const Vector3 lo = min(), hi = max();
        return point.x >= lo.x && point.y >= lo.y && point.z >= lo.z && point.x <= hi.x && point.y <= hi.y &&
               point.z <= hi.z;
    }
    // Boxes overlap when their ranges meet on all three axes; touching faces count.
    bool Intersects(const Bounds& other) const {
        const Vector3 a0 = min(), a1 = max(), b0 = other.min(), b1 = other.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    // The box around this one after `m` (local to world, for instance).
    Bounds Transformed(const Matrix4& m) const {
        Bounds out;
        bool first = true;
        for (int i = 0; i < 8; ++i) {
            // The low three bits of i pick the sign on x, y and z, so 0 to 7 visits each corner
            // once.
            const Vector3 corner =
                center + Vector3((i & 1) ? extents.x : -extents.x, (i & 2) ? extents.y : -extents.y,
                                 (i & 4) ? extents.z : -extents.z);
            const Vector3 p = Vector3(m * Vector4(corner, 1.f));
            if (first) {
                // The first corner seeds the box. Encapsulating it into the default box would
                // wrongly pull in the origin.
                out.center = p;
                first = false;
            } else {
                out.Encapsulate(p);
            }
        }
        return out;
    }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
