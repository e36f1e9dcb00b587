/*
 * Lets template data describe an audio source's roll-off by registering decoders for the mode and
 * for a single curve key. Key decoding goes through DecodeUnit for both numbers, so they share one
 * range rule and one style of error text.
 */
#include "nexari/Sound/AudioFieldCodecs.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioRolloff.h"
#include "engine/resources/FieldCodecs.h"

namespace nexari {
namespace {

// Writes out only on success; otherwise error names the field and the offending value.
bool DecodeUnit(const engine::JsonValue& value, const char* what, float& out, std::string& error) {
    if (!value.IsNumber()) {
        error = std::string(what) + ": expected a number, got " + value.KindName();
        return false;
    }
    const double d = value.AsDouble();
    // NaN fails neither range comparison, so the finite test has to catch it.
    if (!std::isfinite(d) || d < 0.0 || d > 1.0) {
        error = std::string(what) + ": expected a number from 0 to 1, got " + value.Dump();
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// The exact size of 2 rejects extra entries in both forms. If the second number fails, distance01
// has already been written, so out is meaningful only when true is returned.
bool DecodeRolloffKey(const engine::JsonValue& value, engine::RolloffKey& out, std::string& error) {
    if (value.IsArray() && value.Size() == 2) {
        return DecodeUnit(value[0], "distance01", out.distance01, error) &&
               DecodeUnit(value[1], "volume", out.volume, error);
    }
    if (value.IsObject() && value.Size() == 2 && value.Has("distance01") && value.Has("volume")) {
        return DecodeUnit(value.Find("distance01"), "distance01", out.distance01, error) &&
               DecodeUnit(value.Find("volume"), "volume", out.volume, error);
    }
    error = "expected a roll-off key [distance01, volume] or {\"distance01\": d, \"volume\": v}, got " +
            value.Dump();
    return false;
}

}  // namespace

void RegisterAudioFieldCodecs() {
    using engine::FieldCodecs;
    using engine::RolloffMode;
    if (!FieldCodecs::Has(typeid(RolloffMode))) {
        FieldCodecs::RegisterEnum<RolloffMode>({{"Logarithmic", RolloffMode::Logarithmic},
                                                {"Linear", RolloffMode::Linear},
                                                {"Custom", RolloffMode::Custom}});
    }
    if (!FieldCodecs::Has(typeid(engine::RolloffKey)))
        FieldCodecs::Register<engine::RolloffKey>(&DecodeRolloffKey);
}

}  // namespace nexari
