/*
 * Builds, samples and decodes colour gradients. Colour and alpha live in separate key lists that
 * may differ in length and times. The constructor, Between and the gradient decoder all store keys
 * through SetKeys, which sorts them; Sample depends on that order, and Evaluate samples each list
 * and joins the results.
 */
#include "engine/graphics/Gradient.h"

#include <algorithm>

#include "engine/core/FieldDecoders.h"
#include "engine/core/Log.h"

namespace engine {

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Between(const Color& start, const Color& end) {
    // Alpha needs its own keys, since Evaluate overwrites whatever alpha the colour keys carry.
    return Gradient({{start, 0}, {end, 1}}, {{start.a, 0}, {end.a, 1}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
    // Stable, so keys with equal times keep their given order and can form a hard step: with two
    // keys at 0.5, sampling at 0.5 gives the first, and just after it the blend starts from the
    // second.
    std::stable_sort(_colorKeys.begin(), _colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(_alphaKeys.begin(), _alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

namespace {
// Shared by both key lists: get picks the value out of a key. Keys must be sorted by time.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key at or after t, so t lies between keys i - 1 and i. With keys at
        // 0.2 and 0.6, t = 0.3 gives f = 0.1 / 0.4 = 0.25.
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.f;
            const Value a = get(keys[i - 1]), b = get(keys[i]);
            if constexpr (std::is_same_v<Value, Color>)
                return Lerp(a, b, f);
            else
                return a + (b - a) * f;
        }
    }
    // A NaN time fails every comparison above and ends here with the last key's value.
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float time) const {
    Color c = Sample(_colorKeys, time, Color::White(), [](const GradientColorKey& k) { return k.color; });
    c.a = Sample(_alphaKeys, time, 1.f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

bool DecodeValue(const DataValue& value, GradientColorKey& out, std::string& error) {
    if (!ObjectWithKeys(value, {"color", "time"}, error)) return false;
    if (!value.Has("color")) {
        error = "a colour key needs \"color\"";
        return false;
    }
    if (!ReadMember(value, "color", out.color, error)) return false;
    // Time is optional; when absent, out keeps the time it came with, 0 for a fresh key.
    return !value.Has("time") || NumberIn(value.Find("time"), 0, 1, "time", out.time, error);
}

bool DecodeValue(const DataValue& value, GradientAlphaKey& out, std::string& error) {
    if (!ObjectWithKeys(value, {"alpha", "time"}, error)) return false;
    if (!value.Has("alpha")) {
        error = "an alpha key needs \"alpha\"";
        return false;
    }
    if (!NumberIn(value.Find("alpha"), 0, 1, "alpha", out.alpha, error)) return false;
    return !value.Has("time") || NumberIn(value.Find("time"), 0, 1, "time", out.time, error);
}

bool DecodeValue(const DataValue& value, Gradient& out, std::string& error) {
    // Keys are gathered in locals and handed over at the end, so a failed decode leaves out
    // unchanged.
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    if (value.IsArray()) {
        // evenly spaced colours; each colour's alpha becomes an alpha key at the same time
        if (value.Size() == 0) {
            error = "a gradient needs at least one colour";
            return false;
        }
        for (size_t i = 0; i < value.Size(); ++i) {
            Color c;
            std::string colorError;
            if (!DecodeAs(value[i], c, colorError)) {
                error = Str("colour ", i, ": ", colorError);
                return false;
            }
            // Three colours get times 0, 0.5 and 1. A single colour is placed at 0, because the
            // division would be 0 / 0.
            const float time =
                value.Size() == 1 ? 0.f : static_cast<float>(i) / static_cast<float>(value.Size() - 1);
            colorKeys.push_back({c, time});
            alphaKeys.push_back({c.a, time});
        }
    } else {
        if (!ObjectWithKeys(value, {"colorKeys", "alphaKeys"}, error)) {
            error = "expected a list of colours or {\"colorKeys\": [...], \"alphaKeys\": [...]}: " + error;
            return false;
        }
        if (!ReadMember(value, "colorKeys", colorKeys, error) ||
            !ReadMember(value, "alphaKeys", alphaKeys, error))
            return false;
    }
    // SetKeys sorts, so the data may list its keys in any order.
    out.SetKeys(std::move(colorKeys), std::move(alphaKeys));
    return true;
}

}  // namespace engine
