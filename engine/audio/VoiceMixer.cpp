/*
 * Keeps the voices in a vector and answers calls by looking ids up in it. Settings are cleaned on
 * the way in, so the mixing code can use them as they are. AdvanceHead is the one place where a
 * head wraps or a voice ends, shared by Play, Seek and the subclasses. Ending only marks a voice;
 * CollectEnded erases it later, and until then Find treats it as gone.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kCategory = "audio";

// Non-finite values (a division by zero upstream) fall back instead of poisoning the mix.
float Clamped(float value, float lo, float hi, float fallback) {
    if (!std::isfinite(value)) return fallback;
    return std::clamp(value, lo, hi);
}

// A non-finite volume or gain becomes silence, while a non-finite pitch below becomes normal
// speed.
float ClampedUnit(float value) {
    return Clamped(value, 0.f, 1.f, 0.f);
}
float ClampedPitch(float value) {
    return Clamped(value, 0.f, Mixer::kMaxPitch, 1.f);
}

}  // namespace

// With a length of 100 and the head at 98, advancing by 5 gives 103: a looping voice goes on at 3,
// a one-shot is set to 100 and marked ended. The length must not be 0, which Play ensures by
// refusing empty clips.
bool VoiceMixer::AdvanceHead(Voice& voice, double clipFrames) {
    const double length = static_cast<double>(voice.clip->samples());
    voice.headFrames += clipFrames;
    if (voice.headFrames < length - kEndToleranceFrames) return true;
    if (voice.loop) {
        voice.headFrames = std::fmod(voice.headFrames, length);
        // fmod can leave a value a hair below length, which is the start of the next lap.
        if (voice.headFrames >= length - kEndToleranceFrames) voice.headFrames = 0;
        return true;
    }
    voice.headFrames = length;
    voice.state = VoiceState::Ended;
    return false;
}

void VoiceMixer::CollectEnded() {
    std::erase_if(_voices, [](const Voice& voice) { return voice.state == VoiceState::Ended; });
}

// The pointer is valid only until _voices next changes, as adding or erasing voices can move the
// elements.
VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) {
    if (!id) return nullptr;
    for (Voice& voice : _voices)
        if (voice.id == id) return voice.state == VoiceState::Ended ? nullptr : &voice;
    return nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) const {
    return const_cast<VoiceMixer*>(this)->Find(id);
}

VoiceId VoiceMixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    // Ended voices are cleared first so that they do not count against kMaxVoices.
    CollectEnded();
    if (!clip) {
        Log::Warning("Play called without a clip; nothing plays", kCategory);
        return {};
    }
    if (clip->samples() == 0) return {};
    if (static_cast<int>(_voices.size()) >= kMaxVoices) {
        Log::Warning(Str("cannot play '", clip->name(), "': all ", kMaxVoices, " voices are in use"),
                     kCategory);
        return {};
    }
    Voice voice;
    // Ids count up from 1, leaving 0 to mean no voice. One is used up even if the start position
    // below leaves nothing to play.
    voice.id = VoiceId{_nextId++};
    voice.volume = ClampedUnit(params.volume);
    voice.pitch = ClampedPitch(params.pitch);
    voice.leftGain = ClampedUnit(params.leftGain);
    voice.rightGain = ClampedUnit(params.rightGain);
    voice.loop = params.loop;
    // Must come before AdvanceHead, which reads the length from voice.clip; the parameter is empty
    // from here on.
    voice.clip = std::move(clip);
    // A looping voice may start beyond its clip: 5 s into a 2 s clip wraps to 1 s.
    const double start = std::isfinite(params.startSeconds) ? std::max(0.0, params.startSeconds) : 0.0;
    // A start at or past the end of a one-shot clip has nothing left to play.
    if (!AdvanceHead(voice, start * voice.clip->frequency())) return {};
    _voices.push_back(std::move(voice));
    return _voices.back().id;
}

void VoiceMixer::Stop(VoiceId id) {
    if (Voice* voice = Find(id)) voice->state = VoiceState::Ended;
    CollectEnded();
}

void VoiceMixer::StopAll() {
    // _nextId is not reset, so ids handed out earlier cannot match later voices.
    _voices.clear();
}

void VoiceMixer::Pause(VoiceId id) {
    if (Voice* voice = Find(id)) voice->state = VoiceState::Paused;
}

void VoiceMixer::Resume(VoiceId id) {
    Voice* voice = Find(id);
    if (voice && voice->state == VoiceState::Paused) {
        voice->state = VoiceState::Playing;
        // The voice was silent while paused; it comes back at its gains, not ramping up from
        // whatever it was mixed at before.
        voice->appliedLeft = voice->appliedRight = -1.f;
    }
}

void VoiceMixer::SetVolume(VoiceId id, float volume) {
    if (Voice* voice = Find(id)) voice->volume = ClampedUnit(volume);
}

void VoiceMixer::SetPitch(VoiceId id, float pitch) {
    if (Voice* voice = Find(id)) voice->pitch = ClampedPitch(pitch);
}

void VoiceMixer::SetGains(VoiceId id, float leftGain, float rightGain) {
    if (Voice* voice = Find(id)) {
        voice->leftGain = ClampedUnit(leftGain);
        voice->rightGain = ClampedUnit(rightGain);
    }
}

void VoiceMixer::SetLoop(VoiceId id, bool loop) {
    // Takes effect when the head next reaches the end, where AdvanceHead reads the flag.
    if (Voice* voice = Find(id)) voice->loop = loop;
}

void VoiceMixer::Seek(VoiceId id, double seconds) {
    Voice* voice = Find(id);
    if (!voice) return;
    // Starting from 0 turns AdvanceHead's relative move into an absolute one. Looping voices wrap,
    // while a one-shot sent to its end or beyond is ended, even if paused, and collected below.
    voice->headFrames = 0;
    const double target = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    AdvanceHead(*voice, target * voice->clip->frequency());
    CollectEnded();
}

bool VoiceMixer::IsPlaying(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice && voice->state == VoiceState::Playing;
}

bool VoiceMixer::IsPaused(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice && voice->state == VoiceState::Paused;
}

double VoiceMixer::Position(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice ? voice->headFrames / voice->clip->frequency() : 0.0;
}

std::optional<VoiceParams> VoiceMixer::Settings(VoiceId id) const {
    const Voice* voice = Find(id);
    if (!voice) return std::nullopt;
    return VoiceParams{.volume = voice->volume,
                       .pitch = voice->pitch,
                       .loop = voice->loop,
                       .leftGain = voice->leftGain,
                       .rightGain = voice->rightGain,
                       .startSeconds = voice->headFrames / voice->clip->frequency()};
}

int VoiceMixer::VoiceCount() const {
    // Mixing can leave ended voices in the table, so its size alone would count too many.
    return static_cast<int>(std::count_if(
        _voices.begin(), _voices.end(), [](const Voice& voice) { return voice.state != VoiceState::Ended; }));
}

void VoiceMixer::SetMasterVolume(float volume) {
    // Kept apart from the voices' own volumes, so changing it loses none of their settings.
    _masterVolume = ClampedUnit(volume);
}

}  // namespace engine
