#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Which local property of a transform a clip curve drives.
enum class CurveProperty { LocalPosition, LocalEulerAngles, LocalScale };

// One key of a curve: a clip time in seconds and the value there (position, Euler
// degrees or scale).
struct CurveKey {
    float timeSeconds = 0;
    Vector3 value{0, 0, 0};
};

// A keyframed local position, rotation (Euler degrees, interpolated per axis, so a key
// may turn past 180) or scale of one transform under the animated object, found by a
// '/'-separated path of child names ("" is the animated object itself).
struct TransformCurve {
    std::string path;
    CurveProperty property = CurveProperty::LocalPosition;
    // Eases in and out between keys instead of moving linearly.
    bool smooth = false;
    std::vector<CurveKey> keys;  // in time order, at least one

    // The value at clip time `seconds`: linear (or smooth) between the surrounding keys,
    // held before the first key and after the last.
    Vector3 Sample(float seconds) const;
};

}  // namespace engine
