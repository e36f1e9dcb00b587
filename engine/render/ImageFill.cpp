#include "engine/render/ImageFill.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

const std::vector<Vector2> kWhole{{0.5f, 0.5f}, {0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};

// Direction of an angle in degrees, clockwise from +y (up).
Vector2 Direction(float degrees) {
    float r = degrees * kDeg2Rad;
    return {std::sin(r), std::cos(r)};
}

// Where a ray from `c` (inside or on the unit square) leaves the square.
Vector2 Exit(Vector2 c, float degrees) {
    Vector2 d = Direction(degrees);
    constexpr float kInf = std::numeric_limits<float>::infinity();
    float tx = d.x > 1e-6f ? (1 - c.x) / d.x : d.x < -1e-6f ? -c.x / d.x : kInf;
    float ty = d.y > 1e-6f ? (1 - c.y) / d.y : d.y < -1e-6f ? -c.y / d.y : kInf;
    float t = std::min(tx, ty);
    Vector2 p = c + d * t;
    return {mathf::Clamp01(p.x), mathf::Clamp01(p.y)};
}

// A pie slice of the square seen from `centre`, from `startDegrees` sweeping `sweepDegrees`
// (positive clockwise). The square's corners inside the sweep are added so that each pair
// of neighbouring points lies on one edge and the slice is exact.
std::vector<Vector2> Slice(Vector2 centre, float startDegrees, float sweepDegrees) {
    std::vector<float> angles{0.f, sweepDegrees};
    for (Vector2 corner : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
        Vector2 d = corner - centre;
        if (glm::length(d) < 1e-6f) continue;
        float a = std::atan2(d.x, d.y) * kRad2Deg - startDegrees;  // relative to the start
        // bring into the sweep's direction, 0..360
        a = std::fmod(sweepDegrees >= 0 ? a : -a, 360.f);
        if (a < 0) a += 360.f;
        if (a > 1e-4f && a < std::abs(sweepDegrees) - 1e-4f) angles.push_back(sweepDegrees >= 0 ? a : -a);
    }
    std::sort(angles.begin(), angles.end(),
              [&](float x, float y) { return sweepDegrees >= 0 ? x < y : x > y; });
    std::vector<Vector2> fan{centre};
    for (float a : angles) fan.push_back(Exit(centre, startDegrees + a));
    return fan;
}

}  // namespace

std::vector<Vector2> ImageFillFan(Image::Type type, Image::FillMethod method, float fillAmount,
                                  int fillOrigin, bool clockwise) {
    if (type != Image::Type::Filled) return kWhole;
    const float amount = mathf::Clamp01(fillAmount);
    if (amount <= 0) return {};
    if (amount >= 1) return kWhole;
    switch (method) {
        case Image::FillMethod::Horizontal: {
            float x0 = fillOrigin == 1 ? 1 - amount : 0, x1 = fillOrigin == 1 ? 1 : amount;
            return {{x0, 0}, {x0, 1}, {x1, 1}, {x1, 0}};
        }
        case Image::FillMethod::Vertical: {
            float y0 = fillOrigin == 1 ? 1 - amount : 0, y1 = fillOrigin == 1 ? 1 : amount;
            return {{0, y0}, {0, y1}, {1, y1}, {1, y0}};
        }
        case Image::FillMethod::Radial90: {
            // centred on a corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right;
            // clockwise fills start from the edge that is counter-clockwise-most
            static const Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float kStart[4] = {0, 90, 180, 270};  // clockwise start per corner
            int o = ((fillOrigin % 4) + 4) % 4;
            float sweep = 90 * amount;
            return clockwise ? Slice(kCorner[o], kStart[o], sweep)
                             : Slice(kCorner[o], kStart[o] + 90, -sweep);
        }
        case Image::FillMethod::Radial180: {
            // centred on an edge's middle: 0 bottom, 1 left, 2 top, 3 right
            static const Vector2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float kStart[4] = {270, 0, 90, 180};
            int o = ((fillOrigin % 4) + 4) % 4;
            float sweep = 180 * amount;
            return clockwise ? Slice(kEdge[o], kStart[o], sweep) : Slice(kEdge[o], kStart[o] + 180, -sweep);
        }
        case Image::FillMethod::Radial360: {
            // from the centre: origin 0 bottom, 1 right, 2 top, 3 left
            static const float kStart[4] = {180, 90, 0, 270};
            int o = ((fillOrigin % 4) + 4) % 4;
            float sweep = 360 * amount;
            return Slice({0.5f, 0.5f}, kStart[o], clockwise ? sweep : -sweep);
        }
    }
    return kWhole;
}

}  // namespace engine
