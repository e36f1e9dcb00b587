/*
 * Computes the volume factor for a distance and decodes the keys of custom curves. Evaluate picks
 * the formula by mode, and Custom mode hands EvaluateCurve a curve sorted by distance, copying and
 * sorting it first if needed. The result is clamped to [0, 1] in every mode.
 */
#include "engine/audio/AudioRolloff.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldDecoders.h"

namespace engine {
namespace {

// Needs keys in ascending order. The two end checks leave x strictly inside the curve, so the
// search finds a key that has another before it. Keys (0, 1) and (0.5, 0.4) give 0.7 at x = 0.25.
float EvaluateCurve(const std::vector<RolloffKey>& curve, float x) {
    if (curve.empty()) return 1.f;
    if (x <= curve.front().distance01) return curve.front().volume;
    if (x >= curve.back().distance01) return curve.back().volume;
    // First key strictly past x; the one before it is at or before x.
    const auto next = std::upper_bound(curve.begin(), curve.end(), x, [](float value, const RolloffKey& key) {
        return value < key.distance01;
    });
    const RolloffKey& b = *next;
    const RolloffKey& a = *(next - 1);
    const float span = b.distance01 - a.distance01;
    if (span <= 0.f) return b.volume;
    return a.volume + (b.volume - a.volume) * ((x - a.distance01) / span);
}

}  // namespace

float AudioRolloff::Evaluate(float distance) const {
    if (!std::isfinite(distance)) return 0.f;
    const float maxD = std::max(maxDistance, 1e-6f);
    const float d = std::max(distance, 0.f);
    float volume = 1.f;
    switch (mode) {
        case RolloffMode::Logarithmic: {
            const float minD = std::max(minDistance, 1e-6f);
            // With minDistance 1 and maxDistance 500, a distance of 1000 counts as 500 and gives
            // 0.002. A minDistance above maxDistance gives full volume everywhere.
            const float clamped = std::min(d, std::max(maxD, minD));
            volume = clamped <= minD ? 1.f : minD / clamped;
            break;
        }
        case RolloffMode::Linear:
            volume = 1.f - d / maxD;
            break;
        case RolloffMode::Custom: {
            const auto byDistance = [](const RolloffKey& a, const RolloffKey& b) {
                return a.distance01 < b.distance01;
            };
            const float x = std::min(d / maxD, 1.f);
            if (std::is_sorted(curve.begin(), curve.end(), byDistance)) {
                volume = EvaluateCurve(curve, x);
            } else {
                // Authored data may list keys out of order; the curve they describe is the same.
                std::vector<RolloffKey> sorted = curve;
                // Stable, so keys at the same distance keep their authored order and a step in the
                // curve keeps its direction.
                std::stable_sort(sorted.begin(), sorted.end(), byDistance);
                volume = EvaluateCurve(sorted, x);
            }
            break;
        }
    }
    return std::clamp(volume, 0.f, 1.f);
}

bool DecodeValue(const DataValue& value, RolloffKey& out, std::string& error) {
    DataValue distance, volume;
    if (value.IsArray()) {
        if (value.Size() != 2) {
            error = "expected [distance, volume], got " + value.Dump();
            return false;
        }
        distance = value[0];
        volume = value[1];
    } else {
        if (!ObjectWithKeys(value, {"distance", "volume"}, error)) return false;
        distance = value.Find("distance");
        volume = value.Find("volume");
    }
    return NumberIn(distance, 0, 1, "distance", out.distance01, error) &&
           NumberIn(volume, 0, 1, "volume", out.volume, error);
}

}  // namespace engine
