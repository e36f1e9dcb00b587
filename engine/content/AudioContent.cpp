// Audio: roll-off modes by name and custom roll-off curves.
#include <string>

#include "engine/audio/AudioRolloff.h"
#include "engine/content/ContentRegistrations.h"
#include "engine/core/FieldDecoders.h"
#include "engine/resources/FieldCodecs.h"

namespace engine::content {
namespace {

// {"distance": d, "volume": v} or [d, v]; both fractions in [0, 1].
bool DecodeRolloffKey(const DataValue& value, RolloffKey& out, std::string& error) {
    // Both written forms end up in these two values, so one pair of range checks serves them:
    // [0.5, 0.25] gives distance 0.5 and volume 0.25.
    DataValue distance, volume;
    if (value.IsArray()) {
        // Exactly two elements, so the indexing below stays in bounds.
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
    // A bad distance ends the test before volume is looked at. When volume fails, distance01 may
    // already be set, so callers must discard out on false.
    return NumberIn(distance, 0, 1, "distance", out.distance01, error) &&
           NumberIn(volume, 0, 1, "volume", out.volume, error);
}

}  // namespace

void RegisterAudioContent() {
    // Data files spell these names, so renaming one breaks the files that use it.
    FieldCodecs::RegisterEnum<RolloffMode>({{"Logarithmic", RolloffMode::Logarithmic},
                                            {"Linear", RolloffMode::Linear},
                                            {"Custom", RolloffMode::Custom}});
    FieldCodecs::Register<RolloffKey>(DecodeRolloffKey);
}

}  // namespace engine::content
