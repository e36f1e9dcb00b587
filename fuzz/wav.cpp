// WAV bytes.
#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzSupport.h"

// The clip is discarded; malformed bytes only have to be survived.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    engine::AudioClip::FromWavBytes({data, size}, "fuzz");
    return 0;
}
