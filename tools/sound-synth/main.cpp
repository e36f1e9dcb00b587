// sound-synth: makes the game's sound effects and music from tones, noise, sweeps and
// envelopes, deterministically (fixed seeds, no clock), as mono 16-bit 22050 Hz WAV files.
//
// Regenerate the committed clips from the repository root (after `make build`):
//   build/release/tools/sound-synth/sound-synth resources/Sounds
// and check that the committed clips are what the synthesiser makes (ctest does this):
//   build/release/tools/sound-synth/sound-synth --check resources/Sounds
//
// Clip names are the names the game asks the sound manager for ("Punch2", "Flyloop");
// effects go to <dir>/Effects, music to <dir>/Musics.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

// Every conversion between seconds and samples uses this rate, and each clip is created with it.
// It puts the highest frequency a clip can hold at 11025 Hz; changing it changes every clip, so
// --check would report all of them.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

const char kUsage[] =
    "usage: sound-synth DIR          write every clip below DIR (Effects/, Musics/)\n"
    "       sound-synth --check DIR  exit 1 when a clip below DIR differs from what would be written\n"
    "                                (2 when DIR is not a directory)\n"
    "       sound-synth --list       print the clip names\n";

// xorshift32: the same sequence on every platform, unlike the standard distributions.
class Noise {
public:
    // Zero is a fixed point of xorshift: a state of 0 would give 0 forever, so that seed is
    // swapped for a non-zero constant.
    explicit Noise(uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
    // Uniform in [-1, 1].
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(static_cast<double>(_state) / 4294967295.0 * 2.0 - 1.0);
    }
    // Uniform in [lo, hi].
    double Range(double lo, double hi) { return lo + (Next() * 0.5 + 0.5) * (hi - lo); }

private:
    uint32_t _state;
};

// Rounds to the nearest sample while AddTone and AddNoise cut their counts down, so a sound as
// long as its buffer fits: 0.05 s is 1102.5 samples, which gives a buffer of 1103 and a tone of
// 1102.
Buffer Silence(double seconds) {
    return Buffer(static_cast<size_t>(std::lround(seconds * kRate)), 0.f);
}

size_t SampleAt(double seconds) {
    return static_cast<size_t>(std::max(0.0, seconds) * kRate);
}

// Amplitude over a note: linear attack, then exponential decay towards the end (curve > 0
// sharper), with a short linear release so nothing clicks.
struct Envelope {
    double attack = 0.005;
    double curve = 3.0;  // 0: flat sustain
    double release = 0.01;
    // The three parts multiply. With the defaults on a 1 s note the gain is about 0.50 at 2.5 ms,
    // 0.22 at 0.5 s and 0.025 at 0.995 s, where half the release is left. The decay is relative to
    // the note's length, so a longer note with the same curve fades more slowly.
    double Gain(double t, double duration) const {
        if (t < 0 || t >= duration) return 0;
        double g = attack > 0 && t < attack ? t / attack : 1.0;
        if (curve > 0) g *= std::exp(-curve * t / duration);
        const double untilEnd = duration - t;
        if (release > 0 && untilEnd < release) g *= untilEnd / release;
        return g;
    }
};

enum class Wave { Sine, Square, Saw, Triangle };

double Oscillator(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * kPi * p);
        case Wave::Square:
            return p < 0.5 ? 0.8 : -0.8;
        case Wave::Saw:
            return 2 * p - 1;
        case Wave::Triangle:
            return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    }
    return 0;
}

struct Tone {
    Wave wave = Wave::Sine;
    double startHz = 440;
    double endHz = 440;  // exponential sweep from startHz
    double amp = 0.5;
    Envelope env;
    double vibratoHz = 0;
    double vibratoDepth = 0;  // fraction of the frequency
};

// Mixes into what the buffer already holds, so layers are built by repeated calls. Whatever runs
// past the end of the buffer is dropped, release included, so a clip's notes have to fit its
// length to end without a click.
void AddTone(Buffer& b, double start, double duration, const Tone& tone) {
    const size_t first = SampleAt(start);
    const size_t count = static_cast<size_t>(duration * kRate);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double k = duration > 0 ? t / duration : 0;
        // Equal times give equal frequency ratios: halfway from 300 to 900 Hz it is at about 520
        // Hz, not 600. Both ends have to be above 0 for the ratio to work.
        double hz = tone.startHz * std::pow(tone.endHz / tone.startHz, k);
        if (tone.vibratoDepth > 0) hz *= 1 + tone.vibratoDepth * std::sin(2 * kPi * tone.vibratoHz * t);
        // Summing the steps keeps the wave continuous while hz moves; computing the phase as hz *
        // t would give wrong pitches during a sweep.
        phase += hz / kRate;
        b[first + i] +=
            static_cast<float>(tone.amp * tone.env.Gain(t, duration) * Oscillator(tone.wave, phase));
    }
}

// One-pole low-pass at `hz` over a sample stream.
class LowPass {
public:
    // The coefficient lies between 0 and 1 for a positive cutoff: about 0.27 at 1100 Hz, near 0.9
    // at 8000 Hz. Larger means the output follows the input faster.
    explicit LowPass(double hz) : _a(1 - std::exp(-2 * kPi * hz / kRate)) {}
    float Step(float x) {
        _y += _a * (x - _y);
        return static_cast<float>(_y);
    }
    // Leaves _y alone, so the cutoff can move on every sample without a step in the output.
    void SetCutoff(double hz) { _a = 1 - std::exp(-2 * kPi * hz / kRate); }

private:
    double _a;
    double _y = 0;
};

struct NoiseBurst {
    double amp = 0.5;
    Envelope env;
    double lowHz = 8000;   // low-pass cutoff at the start
    double lowEndHz = -1;  // cutoff at the end (-1: same as lowHz)
    double highHz = 0;     // high-pass cutoff (0: none)
    uint32_t seed = 1;
};

// Each burst starts its own generator from its seed, so it comes out the same whatever was
// rendered before it. Bursts with equal seeds share one noise sequence, so recipes with repeated
// hits give each hit its own number.
void AddNoise(Buffer& b, double start, double duration, const NoiseBurst& n) {
    Noise noise(n.seed);
    LowPass low(n.lowHz);
    // Holds what lies below highHz; subtracting it further down leaves the high part. The floor of
    // 1 Hz only gives the filter a valid cutoff when highHz is 0 and it goes unused.
    LowPass body(std::max(n.highHz, 1.0));
    const size_t first = SampleAt(start);
    const size_t count = static_cast<size_t>(duration * kRate);
    const double endHz = n.lowEndHz < 0 ? n.lowHz : n.lowEndHz;
    for (size_t i = 0; i < count && first + i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        low.SetCutoff(n.lowHz * std::pow(endHz / n.lowHz, t / duration));
        float x = low.Step(noise.Next());
        if (n.highHz > 0) x -= body.Step(x);
        b[first + i] += static_cast<float>(n.amp * n.env.Gain(t, duration) * x);
    }
}

// A drum-like thump: a sine falling fast in pitch.
void AddThump(Buffer& b, double start, double duration, double fromHz, double toHz, double amp) {
    AddTone(b, start, duration, {Wave::Sine, fromHz, toHz, amp, {0.002, 5, 0.01}});
}

// Scales so that the loudest sample lands on peak. Amplitudes inside a recipe therefore set the
// balance between layers, not the clip's loudness, and sums above 1 while mixing do no harm. An
// all-zero buffer is left as it is, which avoids dividing by zero.
void Normalize(Buffer& b, float peak = 0.85f) {
    float max = 0;
    for (float s : b) max = std::max(max, std::fabs(s));
    if (max <= 0) return;
    const float k = peak / max;
    for (float& s : b) s *= k;
}

// Blends the tail into the head so a looping clip wraps without a click.
void MakeLoopable(Buffer& b, double crossfadeSeconds) {
    const size_t n = std::min(b.size() / 2, static_cast<size_t>(crossfadeSeconds * kRate));
    const size_t keep = b.size() - n;
    for (size_t i = 0; i < n; ++i) {
        const float w = static_cast<float>(i) / n;
        // At i = 0 the weight is all tail: the first sample becomes the one that followed the last
        // kept sample, so the wrap goes on where the clip ends. The head has faded back in by
        // sample n.
        b[i] = b[i] * w + b[keep + i] * (1 - w);
    }
    b.resize(keep);
}

// Equal temperament: 12 semitones double the frequency, so Note(12) is 880 Hz and Note(3) about
// 523 Hz.
double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// ---------------------------------------------------------------- effects

Buffer Win() {
    Buffer b = Silence(0.9);
    const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    // The last note is held for 0.5 s from 0.36 s, which ends at 0.86 s, inside the 0.9 s buffer.
    // Each square note has a quieter sine an octave above it.
    for (int i = 0; i < 4; ++i) {
        const double at = i * 0.12;
        AddTone(b, at, i == 3 ? 0.5 : 0.2,
                {Wave::Square, Note(notes[i]), Note(notes[i]), 0.3, {0.005, 2, 0.03}});
        AddTone(b, at, i == 3 ? 0.5 : 0.2, {Wave::Sine, Note(notes[i] + 12), Note(notes[i] + 12), 0.15});
    }
    Normalize(b);
    return b;
}

Buffer Lose() {
    Buffer b = Silence(1.0);
    const int notes[] = {-2, -3, -4};  // G4 F#4 F4
    for (int i = 0; i < 3; ++i)
        AddTone(b, i * 0.22, 0.22, {Wave::Saw, Note(notes[i]), Note(notes[i]), 0.3, {0.01, 1, 0.03}});
    // Starts where the third note ends (3 times 0.22 s) and slides down two semitones, with a 6 Hz
    // vibrato.
    AddTone(b, 0.66, 0.34, {Wave::Saw, Note(-5), Note(-7), 0.3, {0.01, 2, 0.05}, 6, 0.02});
    Normalize(b);
    return b;
}

// Two bars of drums at 150 beats per minute, a seamless loop.
Buffer RythmDrums() {
    const double beat = 60.0 / 150.0;
    Buffer b = Silence(beat * 4);
    // Eight slots of 0.2 s: a thump on the even ones, a longer noise hit on 2 and 6, a short
    // bright tick on each. The last tick ends at 1.44 s of 1.6 s, so the clip wraps in silence and
    // needs no crossfade.
    for (int i = 0; i < 8; ++i) {
        const double at = i * beat / 2;
        if (i % 2 == 0) AddThump(b, at, 0.18, 150, 45, 0.8);
        if (i == 2 || i == 6) AddNoise(b, at, 0.14, {0.5, {0.001, 6, 0.01}, 6000, -1, 800, uint32_t(10 + i)});
        AddNoise(b, at, 0.04, {0.2, {0.001, 8, 0.005}, 10000, -1, 5000, uint32_t(30 + i)});
    }
    Normalize(b, 0.8f);
    return b;
}

// A short shout: a buzzy voice glottal tone shaped by a vowel-like band.
Buffer Shout(double baseHz, double endHz, double seconds, uint32_t seed) {
    Buffer voice = Silence(seconds);
    AddTone(voice, 0, seconds, {Wave::Saw, baseHz, endHz, 0.5, {0.02, 1.5, 0.04}, 7, 0.03});
    LowPass formant(1100);
    LowPass floor(350);
    for (float& s : voice) {
        const float x = formant.Step(s);
        // Taking away most of the part below 350 Hz from what passed the 1100 Hz filter leaves a
        // band between them. The noise burst is added afterwards, so the filters do not dull it.
        s = x - 0.7f * floor.Step(x);
    }
    AddNoise(voice, 0, 0.05, {0.15, {0.002, 4, 0.01}, 4000, -1, 1000, seed});
    Normalize(voice);
    return voice;
}

Buffer AttackMan(int n) {
    const double pitches[] = {180, 210, 160, 240, 195};
    // n counts from 1 and wraps after five pitches. Odd takes fall to 0.8 of the pitch, even ones
    // rise to 1.15: AttackMan(2) goes from 210 to 241.5 Hz.
    const double p = pitches[(n - 1) % 5];
    return Shout(p, p * (n % 2 ? 0.8 : 1.15), 0.3, static_cast<uint32_t>(100 + n));
}

Buffer ElectrikCharge() {
    Buffer b = Silence(0.5);
    AddTone(b, 0, 0.5, {Wave::Square, 120, 900, 0.3, {0.02, 0, 0.05}, 30, 0.05});
    AddTone(b, 0, 0.5, {Wave::Saw, 240, 1800, 0.15, {0.02, 0, 0.05}});
    Noise crackle(7);
    for (int i = 0; i < 14; ++i)
        AddNoise(b, crackle.Range(0, 0.45), 0.02,
                 {0.4, {0.001, 4, 0.003}, 9000, -1, 2000, uint32_t(200 + i)});
    Normalize(b);
    return b;
}

Buffer RobotHappy() {
    Buffer b = Silence(0.3);
    AddTone(b, 0, 0.12, {Wave::Square, Note(7), Note(12), 0.3, {0.004, 1, 0.02}});
    AddTone(b, 0.14, 0.15, {Wave::Square, Note(12), Note(19), 0.3, {0.004, 1, 0.02}});
    Normalize(b);
    return b;
}

Buffer RobotStun() {
    Buffer b = Silence(0.4);
    AddTone(b, 0, 0.4, {Wave::Triangle, 700, 250, 0.5, {0.01, 1, 0.04}, 14, 0.08});
    Normalize(b);
    return b;
}

Buffer RobotKiller() {
    Buffer b = Silence(0.5);
    AddTone(b, 0, 0.5, {Wave::Saw, 90, 70, 0.5, {0.02, 0.5, 0.06}, 18, 0.1});
    AddTone(b, 0, 0.5, {Wave::Square, 45, 35, 0.3, {0.02, 0.5, 0.06}});
    Normalize(b);
    return b;
}

Buffer TvGreyness() {
    Buffer b = Silence(0.4);
    AddNoise(b, 0, 0.4, {0.6, {0.01, 0.5, 0.05}, 7000, -1, 300, 41});
    AddTone(b, 0, 0.4, {Wave::Sine, 60, 60, 0.1, {0.01, 0, 0.05}});
    Normalize(b, 0.6f);
    return b;
}

// A higher n starts the thump higher and lets brighter noise through: 160 Hz and 3800 Hz for 1,
// 200 Hz and 5400 Hz for 3.
Buffer Punch(int n) {
    Buffer b = Silence(0.15);
    AddThump(b, 0, 0.15, 140 + 20 * n, 45, 0.7);
    AddNoise(b, 0, 0.06, {0.6, {0.001, 5, 0.01}, 3000.0 + 800 * n, -1, 200, uint32_t(300 + n)});
    Normalize(b);
    return b;
}

Buffer DeathRobot(int n) {
    Noise r(static_cast<uint32_t>(400 + n * 17));
    const double length = 0.3;
    Buffer b = Silence(length);
    const double from = r.Range(500, 1200);
    // The members of a braced list are evaluated left to right, so the three draws from r happen
    // in a fixed order. Moving, adding or removing a draw shifts the later ones, changes the clip
    // and makes --check report the file on disk.
    AddTone(b, 0, length,
            {n % 3 == 0 ? Wave::Saw : Wave::Square,
             from,
             from * r.Range(0.1, 0.3),
             0.35,
             {0.003, 1.5, 0.03},
             r.Range(10, 30),
             r.Range(0, 0.1)});
    AddNoise(b, 0, 0.12, {0.5, {0.001, 4, 0.01}, r.Range(2000, 6000), 500, 0, uint32_t(500 + n)});
    if (n % 2 == 0) AddThump(b, 0.05, 0.2, 120, 40, 0.5);
    Normalize(b);
    return b;
}

Buffer SwitchOffTv() {
    Buffer b = Silence(0.35);
    AddNoise(b, 0, 0.01, {0.8, {0.0005, 2, 0.002}, 9000, -1, 0, 61});
    AddTone(b, 0.005, 0.34, {Wave::Sine, 2400, 90, 0.5, {0.002, 2, 0.03}});
    Normalize(b);
    return b;
}

Buffer Whoosh(double seconds, double fromHz, double toHz, uint32_t seed) {
    Buffer b = Silence(seconds);
    // Rises over the first 45 % and falls over the last 50 %, with no decay in between, so the
    // noise swells and fades instead of striking.
    Envelope swell{seconds * 0.45, 0, seconds * 0.5};
    AddNoise(b, 0, seconds, {0.8, swell, fromHz, toHz, 150, seed});
    Normalize(b, 0.7f);
    return b;
}

Buffer Flyloop() {
    Buffer b = Silence(1.1);
    // No attack, decay or release, since a fade would be heard at every wrap. MakeLoopable trims
    // 1.1 s to 1 s, in which 55 and 110 Hz and the 9 Hz vibrato all complete whole cycles, so tail
    // and head of the tones blend in phase.
    AddNoise(b, 0, 1.1, {0.6, {0, 0, 0}, 900, -1, 60, 71});
    AddTone(b, 0, 1.1, {Wave::Saw, 110, 110, 0.2, {0, 0, 0}, 9, 0.04});
    AddTone(b, 0, 1.1, {Wave::Sine, 55, 55, 0.25, {0, 0, 0}});
    MakeLoopable(b, 0.1);
    Normalize(b, 0.7f);
    return b;
}

Buffer Explosion(double seconds, uint32_t seed) {
    Buffer b = Silence(seconds);
    AddNoise(b, 0, seconds, {0.9, {0.002, 4, 0.05}, 5000, 150, 0, seed});
    AddThump(b, 0, seconds * 0.6, 90, 30, 0.9);
    Normalize(b, 0.9f);
    return b;
}

Buffer CreateHole() {
    Buffer b = Silence(0.6);
    AddTone(b, 0, 0.6, {Wave::Triangle, 400, 50, 0.5, {0.01, 1, 0.05}, 5, 0.1});
    AddNoise(b, 0, 0.6, {0.3, {0.1, 1, 0.1}, 1500, 200, 0, 81});
    Normalize(b);
    return b;
}

Buffer FootstepWood(int n) {
    Buffer b = Silence(0.07);
    AddTone(b, 0, 0.07, {Wave::Sine, 180.0 + 25 * n, 140.0 + 20 * n, 0.6, {0.001, 6, 0.005}});
    AddNoise(b, 0, 0.02, {0.4, {0.0005, 5, 0.003}, 3500, -1, 500, uint32_t(900 + n)});
    Normalize(b, 0.7f);
    return b;
}

Buffer FootstepSpider(int n) {
    Buffer b = Silence(0.05);
    AddNoise(b, 0, 0.012, {0.7, {0.0003, 4, 0.002}, 9000, -1, 2500, uint32_t(950 + n)});
    AddTone(b, 0, 0.03, {Wave::Sine, 1800.0 + 200 * n, 1500, 0.3, {0.0005, 6, 0.003}});
    Normalize(b, 0.6f);
    return b;
}

Buffer FreezerDoor(bool opening) {
    Buffer b = Silence(0.5);
    const double creakFrom = opening ? 220 : 320;
    const double creakTo = opening ? 320 : 200;
    AddTone(b, opening ? 0 : 0.05, 0.35, {Wave::Saw, creakFrom, creakTo, 0.25, {0.02, 0.5, 0.05}, 23, 0.06});
    // Opening thuds at once under the creak; closing creaks from 0.05 to 0.40 s and thuds at 0.38
    // s, so the thump ends right at the end of the 0.5 s buffer.
    const double thudAt = opening ? 0.0 : 0.38;
    AddThump(b, thudAt, 0.12, 110, 50, 0.7);
    AddNoise(b, thudAt, 0.05, {0.4, {0.001, 4, 0.01}, 2500, -1, 100, opening ? 1001u : 1002u});
    Normalize(b);
    return b;
}

Buffer Sweep(double fromHz, double toHz) {
    Buffer b = Silence(0.35);
    AddTone(b, 0, 0.35, {Wave::Triangle, fromHz, toHz, 0.5, {0.01, 0.8, 0.04}, 12, 0.02});
    AddTone(b, 0, 0.35, {Wave::Sine, fromHz * 2, toHz * 2, 0.2, {0.01, 0.8, 0.04}});
    Normalize(b);
    return b;
}

Buffer PushOnOff() {
    Buffer b = Silence(0.05);
    AddNoise(b, 0, 0.01, {0.8, {0.0003, 4, 0.002}, 7000, -1, 1000, 1101});
    AddTone(b, 0, 0.04, {Wave::Sine, 1200, 900, 0.4, {0.0005, 6, 0.004}});
    Normalize(b, 0.7f);
    return b;
}

Buffer LaserSatellite() {
    Buffer b = Silence(0.6);
    AddTone(b, 0, 0.6, {Wave::Square, 1800, 250, 0.35, {0.005, 1.5, 0.05}, 25, 0.08});
    AddTone(b, 0, 0.6, {Wave::Sine, 3600, 500, 0.15, {0.005, 2, 0.05}});
    Normalize(b);
    return b;
}

Buffer IceExplosion() {
    Buffer b = Silence(0.6);
    Noise r(1201);
    for (int i = 0; i < 10; ++i) {
        const double hz = r.Range(1500, 6000);
        // The latest start, 0.15 s, plus 0.45 s is the buffer length, so no ring is cut off.
        AddTone(b, r.Range(0, 0.15), 0.45, {Wave::Sine, hz, hz * 0.98, 0.15, {0.001, 5, 0.03}});
    }
    AddNoise(b, 0, 0.3, {0.5, {0.001, 5, 0.02}, 9000, -1, 3000, 1202});
    Normalize(b);
    return b;
}

Buffer Blackhole() {
    Buffer b = Silence(1.0);
    AddTone(b, 0, 1.0, {Wave::Saw, 60, 40, 0.4, {0.2, 0, 0.2}, 3, 0.2});
    AddNoise(b, 0, 1.0, {0.5, {0.6, 0, 0.3}, 200, 3000, 0, 1301});
    Normalize(b);
    return b;
}

Buffer HowlingWind() {
    Buffer b = Silence(1.5);
    Noise noise(1401);
    LowPass low(400);
    LowPass floor(200);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        low.SetCutoff(500 + 400 * std::sin(2 * kPi * 0.9 * t) + 200 * std::sin(2 * kPi * 2.3 * t));
        const float x = low.Step(noise.Next());
        // Same band shaping as in Shout, on noise. The fade of 0.4 s in and 0.5 s out is
        // multiplied in here because the loop does not go through AddNoise.
        b[i] = static_cast<float>((x - 0.8f * floor.Step(x)) * Envelope{0.4, 0, 0.5}.Gain(t, 1.5));
    }
    Normalize(b, 0.7f);
    return b;
}

Buffer Cat(int n) {
    const double pitches[] = {650, 720, 580, 800, 680};
    const double p = pitches[(n - 1) % 5];
    const double length = 0.4;
    Buffer b = Silence(length);
    // "me-ow": up, then down, through a nasal band
    AddTone(b, 0, length * 0.4, {Wave::Saw, p * 0.8, p * 1.2, 0.4, {0.02, 0, 0.01}, 6, 0.02});
    // Begins at the pitch where the first part ended, so the two read as one call: for n = 1 it is
    // 520 to 780 Hz, then 780 down to 455 Hz. Both are in the buffer before the band filter runs
    // over it.
    AddTone(b, length * 0.4, length * 0.6, {Wave::Saw, p * 1.2, p * 0.7, 0.4, {0.005, 1.5, 0.05}, 6, 0.03});
    LowPass formant(2200);
    LowPass floor(500);
    for (float& s : b) {
        const float x = formant.Step(s);
        s = x - 0.6f * floor.Step(x);
    }
    Normalize(b);
    return b;
}

Buffer FightCartoon(int n) {
    Buffer b = Silence(0.6);
    Noise r(static_cast<uint32_t>(1500 + n));
    for (int i = 0; i < 7; ++i) {
        const double at = i * 0.08 + r.Range(0, 0.02);
        // Seven hits fit into the step of 10 between the seeds of neighbouring n, so one take does
        // not repeat the noise of another.
        AddNoise(b, at, 0.06,
                 {0.5, {0.001, 4, 0.01}, r.Range(1500, 5000), -1, 200, uint32_t(1510 + 10 * n + i)});
        // Take 1 thumps on hits 1, 3 and 5, take 2 on 0, 2, 4 and 6.
        if (i % 2 == n % 2) AddThump(b, at, 0.08, r.Range(150, 250), 60, 0.5);
    }
    AddTone(b, 0.45, 0.15, {Wave::Sine, 300, 900, 0.3, {0.005, 1, 0.02}, 20, 0.1});  // boing
    Normalize(b);
    return b;
}

Buffer DiscoSound(int n) {
    // Half a beat at 125 beats per minute, 0.24 s. The riff takes four steps; the fifth is left
    // silent as a tail.
    const double step = 60.0 / 125.0 / 2;
    Buffer b = Silence(step * 5);
    const int riffs[3][4] = {{0, 3, 7, 10}, {5, 3, 0, -2}, {-5, 0, 2, 7}};
    for (int i = 0; i < 4; ++i) {
        const double hz = Note(riffs[(n - 1) % 3][i]);
        AddTone(b, i * step, step * 0.9, {Wave::Square, hz, hz, 0.25, {0.005, 2, 0.02}});
        AddTone(b, i * step, step * 0.9, {Wave::Saw, hz / 2, hz / 2, 0.2, {0.005, 2, 0.02}});
    }
    AddThump(b, 0, 0.15, 140, 45, 0.6);
    AddThump(b, step * 2, 0.15, 140, 45, 0.6);
    AddNoise(b, step, 0.05, {0.25, {0.001, 6, 0.005}, 10000, -1, 5000, uint32_t(1600 + n)});
    AddNoise(b, step * 3, 0.05, {0.25, {0.001, 6, 0.005}, 10000, -1, 5000, uint32_t(1610 + n)});
    Normalize(b);
    return b;
}

// ---------------------------------------------------------------- music

// Two bars at 120 beats per minute: bass, chord stabs, lead and drums; loops seamlessly.
Buffer Theme() {
    const double beat = 0.5;
    Buffer b = Silence(beat * 8);
    const int bass[8] = {-21, -21, -14, -21, -16, -16, -9, -16};  // C2 C2 G2 C2 | Ab1 ... (A4-relative)
    for (int i = 0; i < 8; ++i) {
        AddTone(b, i * beat, beat * 0.9,
                {Wave::Triangle, Note(bass[i] + 12), Note(bass[i] + 12), 0.45, {0.005, 1.5, 0.04}});
        AddThump(b, i * beat, 0.16, 140, 45, 0.5);
        AddNoise(b, i * beat + beat / 2, 0.04,
                 {0.12, {0.001, 8, 0.005}, 10000, -1, 5000, uint32_t(1700 + i)});
        if (i % 2 == 1)
            AddNoise(b, i * beat, 0.12, {0.3, {0.001, 6, 0.01}, 6000, -1, 800, uint32_t(1720 + i)});
    }
    const int chords[2][3] = {{3, 7, 10}, {-1, 3, 6}};
    // Stabs fall halfway between the beats, where the thumps are not. The last one ends at 3.925 s
    // and the last bass note at 3.95 s of the 4 s clip, so it wraps in silence.
    for (int bar = 0; bar < 2; ++bar)
        for (int hit = 0; hit < 4; ++hit)
            for (int note : chords[bar])
                AddTone(b, bar * 4 * beat + hit * beat + beat / 2, beat * 0.35,
                        {Wave::Saw, Note(note), Note(note), 0.08, {0.005, 2, 0.03}});
    const int lead[8] = {15, 14, 10, 7, 11, 10, 6, 3};
    for (int i = 0; i < 8; ++i)
        AddTone(b, i * beat, beat * 0.8,
                {Wave::Square, Note(lead[i]), Note(lead[i]), 0.1, {0.01, 1, 0.05}, 5, 0.01});
    Normalize(b, 0.8f);
    return b;
}

// ---------------------------------------------------------------- table

struct ClipRecipe {
    std::string folder;  // below the output directory
    std::string name;
    // Called only when a clip is rendered, so listing the names costs no synthesis.
    std::function<Buffer()> make;
};

// The one table that writing, checking and listing all walk; a clip exists once it has an entry
// here, and its name becomes the file name.
std::vector<ClipRecipe> Recipes() {
    std::vector<ClipRecipe> r;
    auto effect = [&](std::string name, std::function<Buffer()> make) {
        r.push_back({"Effects", std::move(name), std::move(make)});
    };
    effect("Win", Win);
    effect("Lose", Lose);
    effect("RythmDrums", RythmDrums);
    // n is captured by value, because the recipe is called after the loop variable is gone.
    for (int n = 1; n <= 5; ++n) effect("AttackMan" + std::to_string(n), [n] { return AttackMan(n); });
    effect("ElectrikCharge", ElectrikCharge);
    effect("RobotHappy", RobotHappy);
    effect("RobotStun", RobotStun);
    effect("RobotKiller", RobotKiller);
    effect("TvGreyness", TvGreyness);
    for (int n = 1; n <= 3; ++n) effect("Punch" + std::to_string(n), [n] { return Punch(n); });
    for (int n = 1; n <= 12; ++n) effect("DeathRobot" + std::to_string(n), [n] { return DeathRobot(n); });
    effect("SwitchOffTv1", SwitchOffTv);
    effect("WhooshWind", [] { return Whoosh(0.4, 600, 3000, 51); });
    effect("Flyloop", Flyloop);
    effect("Explosion", [] { return Explosion(0.8, 91); });
    effect("CreateHole", CreateHole);
    for (int n = 1; n <= 4; ++n) effect("Footstep_Wood" + std::to_string(n), [n] { return FootstepWood(n); });
    for (int n = 1; n <= 4; ++n)
        effect("Footstep_Spider" + std::to_string(n), [n] { return FootstepSpider(n); });
    effect("OpenDoorFreezer", [] { return FreezerDoor(true); });
    effect("CloseDoorFreezer", [] { return FreezerDoor(false); });
    effect("Grow", [] { return Sweep(300, 900); });
    effect("Shrink", [] { return Sweep(900, 300); });
    effect("PushOnOff", PushOnOff);
    effect("LaserSatellite", LaserSatellite);
    effect("MeteorExplosion", [] { return Explosion(1.0, 92); });
    effect("IceExplosion", IceExplosion);
    effect("Blackhole", Blackhole);
    effect("Woosh", [] { return Whoosh(0.25, 800, 4000, 52); });
    effect("HowlingWind", HowlingWind);
    for (int n = 1; n <= 5; ++n) effect("Cat" + std::to_string(n), [n] { return Cat(n); });
    for (int n = 1; n <= 2; ++n) effect("FightCartoon" + std::to_string(n), [n] { return FightCartoon(n); });
    for (int n = 1; n <= 3; ++n) effect("DiscoSound" + std::to_string(n), [n] { return DiscoSound(n); });
    r.push_back({"Musics", "Theme", Theme});
    return r;
}

std::vector<uint8_t> Render(const ClipRecipe& recipe) {
    Buffer samples = recipe.make();
    // Read before the call, because the buffer is moved from in that argument list. A clip that
    // could not be made gives empty bytes, which SameSound rejects.
    const auto frames = static_cast<int64_t>(samples.size());
    auto clip = engine::AudioClip::Create(recipe.name, frames, 1, kRate, std::move(samples));
    return clip ? clip->ToWavBytes() : std::vector<uint8_t>{};
}

// An empty file still counts as read; Check then reports it as differing, not as missing.
bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

int Write(const std::filesystem::path& dir) {
    size_t bytes = 0;
    for (const ClipRecipe& recipe : Recipes()) {
        const std::filesystem::path folder = dir / recipe.folder;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        Buffer samples = recipe.make();
        const auto frames = static_cast<int64_t>(samples.size());
        auto clip = engine::AudioClip::Create(recipe.name, frames, 1, kRate, std::move(samples));
        if (!clip || !clip->WriteWav((folder / (recipe.name + ".wav")).string())) {
            std::fprintf(stderr, "sound-synth: cannot write %s\n", recipe.name.c_str());
            return 1;
        }
        bytes += clip->ToWavBytes().size();
    }
    std::printf("sound-synth: %zu clips, %zu bytes, in %s\n", Recipes().size(), bytes, dir.string().c_str());
    return 0;
}

// Same header and every 16-bit sample within 2 steps: builds at other optimisation levels
// may round a last bit differently, which is no change to the sound.
bool SameSound(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    constexpr size_t kHeaderBytes = 44;
    if (a.size() != b.size() || a.size() < kHeaderBytes) return false;
    if (!std::equal(a.begin(), a.begin() + kHeaderBytes, b.begin())) return false;
    for (size_t i = kHeaderBytes; i + 1 < a.size(); i += 2) {
        // Samples are little-endian and the cast restores the sign: bytes FE FF make 65534, which
        // becomes -2.
        const int sa = static_cast<int16_t>(a[i] | (a[i + 1] << 8));
        const int sb = static_cast<int16_t>(b[i] | (b[i + 1] << 8));
        if (std::abs(sa - sb) > 2) return false;
    }
    return true;
}

// Goes on after a problem so that one run lists them all. It looks only at clips in the table, so
// other files in the folder go unnoticed.
int Check(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "sound-synth: no such directory: %s\n", dir.string().c_str());
        return 2;
    }
    int problems = 0;
    for (const ClipRecipe& recipe : Recipes()) {
        const std::filesystem::path path = dir / recipe.folder / (recipe.name + ".wav");
        std::vector<uint8_t> onDisk;
        if (!ReadFile(path, onDisk)) {
            std::printf("sound-synth: missing %s\n", path.string().c_str());
            ++problems;
        } else if (!SameSound(onDisk, Render(recipe))) {
            std::printf("sound-synth: differs %s\n", path.string().c_str());
            ++problems;
        }
    }
    std::printf("sound-synth: %d problem%s\n", problems, problems == 1 ? "" : "s");
    return problems == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const ClipRecipe& recipe : Recipes())
            std::printf("%s/%s\n", recipe.folder.c_str(), recipe.name.c_str());
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--check") == 0) return Check(argv[2]);
    // The dash test keeps a mistyped option, or --check without a folder, from being taken as an
    // output directory.
    if (argc == 2 && argv[1][0] != '-') return Write(argv[1]);
    std::fputs(kUsage, argc == 2 && std::strcmp(argv[1], "--help") == 0 ? stdout : stderr);
    return argc == 2 && std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
}
