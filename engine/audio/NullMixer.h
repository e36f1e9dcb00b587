#pragma once

#include "engine/audio/VoiceMixer.h"

namespace engine {

// The headless mixer: produces no sound, but its play heads move with time, so IsPlaying
// and Position read as they would with a device. Single-threaded.
class NullMixer final : public VoiceMixer {
public:
    // Moves every playing voice's head by `seconds` x its pitch (the engine passes unscaled
    // frame time). One-shot voices end at their clip's length; looping ones wrap.
    void Advance(double seconds);
};

}  // namespace engine
