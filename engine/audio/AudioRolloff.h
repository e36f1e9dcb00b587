#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RolloffMode { Logarithmic, Linear, Custom };

constexpr std::string_view EnumNames(RolloffMode) {
    return "Logarithmic Linear Custom";
}

// One point of a custom roll-off curve: volume at a distance given as a fraction of the
// maximum distance.
struct RolloffKey {
    float distance01 = 0.f;  // distance / maxDistance, in [0, 1]
    float volume = 1.f;      // linear, in [0, 1]
};

class DataValue;
// {"distance": d, "volume": v} or [d, v]; both fractions in [0, 1].
bool DecodeValue(const DataValue& value, RolloffKey& out, std::string& error);

// How a 3D sound's volume falls with distance from the listener.
struct AudioRolloff {
    RolloffMode mode = RolloffMode::Logarithmic;
    float minDistance = 1.f;    // metres; logarithmic: full volume up to here
    float maxDistance = 500.f;  // metres; beyond it the volume stops changing
    // Custom mode: keys by distance01 (kept sorted, or sorted on each use); between keys the volume is
    // interpolated linearly, outside them it holds the nearest key's volume. No keys means full volume.
    std::vector<RolloffKey> curve;

    // Volume factor in [0, 1] at `distance` metres. Logarithmic: minDistance / distance
    // (1 inside minDistance), with distance clamped to maxDistance; linear: 1 - distance /
    // maxDistance, clamped to [0, 1]; custom: the curve at distance / maxDistance.
    float Evaluate(float distance) const;
};

}  // namespace engine
