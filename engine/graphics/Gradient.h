#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct GradientColorKey {
    Color color;     // alpha ignored: the alpha keys give it
    float time = 0;  // 0..1
};
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;  // 0..1
};

// Colour along 0..1, blended linearly between keys; before the first key and after
// the last the end keys hold. With no keys: opaque white.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    // A two-key blend from `start` to `end`.
    static Gradient Between(const Color& start, const Color& end);

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return _alphaKeys; }
    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> _colorKeys;  // sorted by time
    std::vector<GradientAlphaKey> _alphaKeys;  // sorted by time
};

class DataValue;

// Data forms: a key {"color": c, "time": t} / {"alpha": a, "time": t} (times in [0, 1]); a
// gradient ["#FF0000", "#0000FF"] (evenly spaced colours, each with its alpha) or
// {"colorKeys": [...], "alphaKeys": [...]}.
bool DecodeValue(const DataValue& value, GradientColorKey& out, std::string& error);
bool DecodeValue(const DataValue& value, GradientAlphaKey& out, std::string& error);
bool DecodeValue(const DataValue& value, Gradient& out, std::string& error);

}  // namespace engine
