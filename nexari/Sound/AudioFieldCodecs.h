#pragma once

namespace nexari {

// Teaches the template loader the audio source's roll-off fields, so that the effect
// source template can carry its custom curve as data: "rolloffMode" as "Logarithmic",
// "Linear" or "Custom" (or the number), "customRolloffCurve" as [[distance01, volume], ...]
// or [{"distance01": d, "volume": v}, ...]. Decoders the engine already has are kept.
void RegisterAudioFieldCodecs();

}  // namespace nexari
