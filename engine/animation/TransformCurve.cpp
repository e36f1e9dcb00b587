/*
 * Samples a keyframed curve; the keys must be sorted by time.
 */
#include "engine/animation/TransformCurve.h"

#include <algorithm>

namespace engine {

Vector3 TransformCurve::Sample(float seconds) const {
    if (keys.empty()) return {0, 0, 0};
    if (seconds <= keys.front().timeSeconds) return keys.front().value;
    if (seconds >= keys.back().timeSeconds) return keys.back().value;
    // Finds the first key strictly later than `seconds`. The checks above guarantee a key on both
    // sides.
    auto next = std::upper_bound(keys.begin(), keys.end(), seconds,
                                 [](float t, const CurveKey& k) { return t < k.timeSeconds; });
    auto prev = next - 1;
    const float span = next->timeSeconds - prev->timeSeconds;
    float t = span > 0 ? (seconds - prev->timeSeconds) / span : 1.f;
    // Smoothstep flattens the speed at both keys: 0.25 becomes about 0.156.
    if (smooth) t = t * t * (3 - 2 * t);
    return prev->value + (next->value - prev->value) * t;
}

}  // namespace engine
