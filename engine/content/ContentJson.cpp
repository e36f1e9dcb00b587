/*
 * Checks the shape and range of JSON values and words the error when one does not fit.
 */
#include "engine/content/ContentJson.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine::content {

bool ObjectWithKeys(const JsonValue& value, std::initializer_list<std::string_view> keys,
                    std::string& error) {
    if (!value.IsObject()) {
        error = "expected an object, got " + value.Dump();
        return false;
    }
    bool ok = true;
    value.ForEachMember([&](const std::string& key, JsonValue) {
        // The callback cannot end the walk, so later members are skipped and the error keeps
        // naming the first unknown key. Absent keys are not reported.
        if (!ok) return;
        for (std::string_view known : keys)
            if (known == key) return;
        std::string allowed;
        for (std::string_view known : keys) allowed += (allowed.empty() ? "" : ", ") + std::string(known);
        error = "unknown key '" + key + "' (expected " + allowed + ")";
        ok = false;
    });
    return ok;
}

bool NumberIn(const JsonValue& value, double low, double high, const char* what, float& out,
              std::string& error) {
    // NaN compares false with both bounds, hence the isfinite test. The bounds themselves are
    // accepted, and out is untouched on failure.
    if (!value.IsNumber() || !std::isfinite(value.AsDouble()) || value.AsDouble() < low ||
        value.AsDouble() > high) {
        error = Str("\"", what, "\" must be a number in [", low, ", ", high, "], got ", value.Dump());
        return false;
    }
    out = static_cast<float>(value.AsDouble());
    return true;
}

}  // namespace engine::content
