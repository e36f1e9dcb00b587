/*
 * Plays voices by letting SDL's audio thread pull blocks of stereo floats out of a SoftwareMixer.
 * TryOpen starts the audio subsystem, opens a paused device, builds the mixer at the granted rate
 * and only then lets the callback run; the destructor closes the device before it frees the mixer.
 * Calls that play, change or query voices hold SDL's device lock, which keeps the callback out
 * meanwhile. A separate mutex and a callback counter let WaitUntil sleep until another block has
 * been mixed.
 */
#include "engine/audio_sdl2/Sdl2Mixer.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "engine/audio/SoftwareMixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kCategory = "audio";

}  // namespace

// SDL keeps this struct's raw address as the callback's userdata, so it must stay at one heap
// address while the device is open. Moving the owning unique_ptr into Sdl2Mixer does not move the
// struct.
struct Sdl2Mixer::Device {
    SDL_AudioDeviceID id = 0;
    std::unique_ptr<SoftwareMixer> mixer;
    std::string driver;
    // Counts the callbacks, for WaitUntil.
    std::mutex mixesMutex;
    std::condition_variable mixed;
    // Guarded by mixesMutex, not by the device lock. It is only compared for inequality, so its
    // absolute value does not matter.
    uint64_t mixes = 0;

    // Runs on SDL's audio thread with the device lock held.
    static void Fill(void* userdata, Uint8* stream, int length) {
        auto* device = static_cast<Device*>(userdata);
        // One frame is a left and a right float, 8 bytes, so a length of 8192 gives 1024 frames.
        const int frameBytes = static_cast<int>(2 * sizeof(float));
        const int frames = length / frameBytes;
        device->mixer->Mix(reinterpret_cast<float*>(stream), frames);
        // SDL2 does not clear the buffer beforehand, so bytes past the last whole frame would play
        // as noise. A length of 8195 leaves 3 such bytes.
        if (const int rest = length - frames * frameBytes; rest > 0)
            std::memset(stream + frames * frameBytes, 0, rest);
        {
            std::lock_guard lock(device->mixesMutex);
            ++device->mixes;
        }
        // Notified after the inner scope has released the mutex, so a woken waiter does not run
        // straight into a held lock.
        device->mixed.notify_all();
    }
};

namespace {

// Holds SDL's device lock: while held, the audio callback is not running and will not start.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID id) : _id(id) { SDL_LockAudioDevice(_id); }
    ~DeviceLock() { SDL_UnlockAudioDevice(_id); }
    // A copy would unlock the device a second time.
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID _id;
};

}  // namespace

std::unique_ptr<Sdl2Mixer> Sdl2Mixer::TryOpen(const Sdl2MixerOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(Str("no audio output: ", SDL_GetError(), "; sound is off"), kCategory);
        return nullptr;
    }
    auto device = std::make_unique<Device>();
    const char* driver = SDL_GetCurrentAudioDriver();
    // SDL may return null here, and a std::string must not be built from a null pointer.
    device->driver = driver ? driver : "";

    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = options.outputRate > 0 ? options.outputRate : SoftwareMixer::kDefaultOutputRate;
    // SDL converts to whatever the hardware takes, so the mixer always writes float stereo.
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    // The field is 16 bits wide and 32768 is the largest power of two that fits, so the cast
    // cannot wrap. Requests such as 0, -5 or 40000 fall back to 1024.
    wanted.samples = static_cast<Uint16>(
        options.bufferFrames > 0 && options.bufferFrames <= 32768 ? options.bufferFrames : 1024);
    wanted.callback = &Device::Fill;
    wanted.userdata = device.get();
    SDL_AudioSpec granted;
    SDL_zero(granted);
    // The null name asks for the default device and the 0 for playback, not capture. Only the rate
    // and the buffer size may differ from the request; format and channel count stay fixed, which
    // Fill's 8-byte frame relies on.
    device->id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &granted,
                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device->id == 0) {
        Log::Info(Str("no audio output: cannot open a device with driver '", device->driver,
                      "': ", SDL_GetError(), "; sound is off"),
                  kCategory);
        // Balances the SDL_InitSubSystem above, since no Sdl2Mixer will exist to do it in its
        // destructor.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device opens paused, so the mixer exists before the first callback.
    device->mixer = std::make_unique<SoftwareMixer>(granted.freq);
    Log::Info(Str("audio output: driver '", device->driver, "' at ", device->mixer->OutputRate(), " Hz, ",
                  granted.samples, " frames per buffer"),
              kCategory);
    SDL_PauseAudioDevice(device->id, 0);
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<Sdl2Mixer>(new Sdl2Mixer(std::move(device)));
}

Sdl2Mixer::Sdl2Mixer(std::unique_ptr<Device> device) : _device(std::move(device)) {}

Sdl2Mixer::~Sdl2Mixer() {
    // Closing waits for the audio thread, so the mixer outlives the last callback.
    SDL_CloseAudioDevice(_device->id);
    _device->mixer.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId Sdl2Mixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    DeviceLock lock(_device->id);
    return _device->mixer->Play(std::move(clip), params);
}

void Sdl2Mixer::Stop(VoiceId id) {
    DeviceLock lock(_device->id);
    _device->mixer->Stop(id);
}

void Sdl2Mixer::StopAll() {
    DeviceLock lock(_device->id);
    _device->mixer->StopAll();
}

void Sdl2Mixer::Pause(VoiceId id) {
    DeviceLock lock(_device->id);
    _device->mixer->Pause(id);
}

void Sdl2Mixer::Resume(VoiceId id) {
    DeviceLock lock(_device->id);
    _device->mixer->Resume(id);
}

void Sdl2Mixer::SetVolume(VoiceId id, float volume) {
    DeviceLock lock(_device->id);
    _device->mixer->SetVolume(id, volume);
}

void Sdl2Mixer::SetPitch(VoiceId id, float pitch) {
    DeviceLock lock(_device->id);
    _device->mixer->SetPitch(id, pitch);
}

void Sdl2Mixer::SetGains(VoiceId id, float leftGain, float rightGain) {
    DeviceLock lock(_device->id);
    _device->mixer->SetGains(id, leftGain, rightGain);
}

void Sdl2Mixer::SetLoop(VoiceId id, bool loop) {
    DeviceLock lock(_device->id);
    _device->mixer->SetLoop(id, loop);
}

void Sdl2Mixer::Seek(VoiceId id, double seconds) {
    DeviceLock lock(_device->id);
    _device->mixer->Seek(id, seconds);
}

// As in the other queries, the result is taken before the lock's destructor runs, but the voice
// may end right after the return.
bool Sdl2Mixer::IsPlaying(VoiceId id) const {
    DeviceLock lock(_device->id);
    return _device->mixer->IsPlaying(id);
}

bool Sdl2Mixer::IsPaused(VoiceId id) const {
    DeviceLock lock(_device->id);
    return _device->mixer->IsPaused(id);
}

double Sdl2Mixer::Position(VoiceId id) const {
    DeviceLock lock(_device->id);
    return _device->mixer->Position(id);
}

int Sdl2Mixer::VoiceCount() const {
    DeviceLock lock(_device->id);
    return _device->mixer->VoiceCount();
}

void Sdl2Mixer::SetMasterVolume(float volume) {
    DeviceLock lock(_device->id);
    _device->mixer->SetMasterVolume(volume);
}

float Sdl2Mixer::MasterVolume() const {
    DeviceLock lock(_device->id);
    return _device->mixer->MasterVolume();
}

int Sdl2Mixer::OutputRate() const {
    return _device->mixer->OutputRate();
}

// The name is written only in TryOpen, before this object exists, so no lock is needed. The
// reference is valid as long as the mixer lives.
const std::string& Sdl2Mixer::DriverName() const {
    return _device->driver;
}

bool Sdl2Mixer::WaitUntil(const std::function<bool()>& condition, double maxSeconds) const {
    // A zero or negative limit makes the deadline now, and the condition is still tested. The
    // steady clock keeps changes of the system time from stretching or cutting the wait.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(maxSeconds > 0 ? maxSeconds : 0));
    while (true) {
        uint64_t seen;
        {
            std::lock_guard lock(_device->mixesMutex);
            seen = _device->mixes;
        }
        // checked after reading the count (and without its lock: the condition may take the
        // device lock), so a callback in between is not missed
        if (condition()) return true;
        std::unique_lock lock(_device->mixesMutex);
        // Waiting for the count to differ from the snapshot sends spurious wake-ups back to sleep:
        // with seen at 7, the loop tests the condition again once mixes is 8 or more.
        if (!_device->mixed.wait_until(lock, deadline, [&] { return _device->mixes != seen; }))
            return condition();
    }
}

}  // namespace engine
