/*
 * Moves play heads without producing samples, then drops the voices that ended on the way.
 */
#include "engine/audio/NullMixer.h"

namespace engine {

void NullMixer::Advance(double seconds) {
    // The negated test also turns NaN away.
    if (!(seconds > 0)) return;
    for (Voice& voice : _voices)
        if (voice.state == VoiceState::Playing)
            AdvanceHead(voice, seconds * voice.pitch * voice.clip->frequency());
    CollectEnded();
}

}  // namespace engine
