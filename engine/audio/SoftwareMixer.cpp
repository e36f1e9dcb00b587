/*
 * Turns the voice table into stereo samples. Mix clears the buffer, works out a step and target
 * gains for each playing voice, and has Render add the voice in, first with a gain ramp if the
 * gains changed and then at constant gains. Render cuts its frames into spans that RenderSpan can
 * interpolate without bounds trouble, and handles the stretch after the last sample itself.
 * AdvanceHead moves the head after each span and decides between wrapping and ending. Nothing here
 * erases a voice.
 */
#include "engine/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

constexpr int kMinOutputRate = 8000;
constexpr int kMaxOutputRate = 384000;

// Play heads inside a span are 32.32 fixed point relative to the span's first frame: exact
// to accumulate and cheaper to split into index and fraction than a double.
constexpr double kFixedOne = 4294967296.0;
constexpr float kInverseFixedOne = 1.f / 4294967296.f;

// Adds `count` frames read at start, start + step, ... into `out`; every head read must lie
// below `last` (so that the sample after it exists). Gains move by the deltas per frame.
template <int Channels, bool Ramp>
void RenderSpan(const float* __restrict samples, std::int64_t last, double start, double step,
                float* __restrict out, int count, float& left, float& right, float leftDelta,
                float rightDelta) {
    // Positions are taken relative to this whole frame. With start 97.5 and last 99, first is 97,
    // pos begins at half of kFixedOne and maxIndex is 1, so the furthest pair read is samples 98
    // and 99.
    const auto first = static_cast<std::int64_t>(start);
    const float* __restrict origin = samples + first * Channels;
    // The clamp guards the span bound against rounding in the caller's frame count.
    const std::int64_t maxIndex = last - 1 - first;
    auto pos = static_cast<std::int64_t>((start - static_cast<double>(first)) * kFixedOne);
    // Adding 0.5 rounds to the nearest fixed-point step. The leftover error lasts for one span
    // only, because the caller advances the real head in double.
    const auto increment = static_cast<std::int64_t>(step * kFixedOne + 0.5);
    float l = left;
    float r = right;
    for (int i = 0; i < count; ++i, pos += increment) {
        const std::int64_t index = std::min(pos >> 32, maxIndex);
        const float frac = static_cast<float>(pos - (index << 32)) * kInverseFixedOne;
        const float* a = origin + index * Channels;
        if constexpr (Channels == 1) {
            const float sample = a[0] + (a[1] - a[0]) * frac;
            out[2 * i] += sample * l;
            out[2 * i + 1] += sample * r;
        } else {
            out[2 * i] += (a[0] + (a[2] - a[0]) * frac) * l;
            out[2 * i + 1] += (a[1] + (a[3] - a[1]) * frac) * r;
        }
        if constexpr (Ramp) {
            l += leftDelta;
            r += rightDelta;
        }
    }
    // Handed back so that a ramp carries on in the caller's next span instead of restarting.
    left = l;
    right = r;
}

}  // namespace

SoftwareMixer::SoftwareMixer(int outputRate)
    : _outputRate(outputRate >= kMinOutputRate && outputRate <= kMaxOutputRate ? outputRate
                                                                               : kDefaultOutputRate) {}

bool SoftwareMixer::Render(Voice& voice, float* out, int frames, double step, float left, float right,
                           float leftDelta, float rightDelta) {
    const AudioClip& clip = *voice.clip;
    const float* samples = clip.data().data();
    const int channels = clip.channels();
    const std::int64_t length = clip.samples();
    const std::int64_t last = length - 1;
    int done = 0;
    while (done < frames) {
        const int remaining = frames - done;
        int count = 0;
        if (voice.headFrames < static_cast<double>(last)) {
            // Frames whose head stays below the last sample, so interpolation needs no wrap.
            count = remaining;
            // At pitch 0 the step is 0: the head stays put, all remaining frames fit, and the
            // division must be skipped.
            if (step > 0) {
                // With last 99, head 97.5 and step 1 this gives ceil(1.5) = 2, the reads at 97.5
                // and 98.5; the head then stands at 99.5 and takes the other branch. Comparing
                // before the cast keeps a huge quotient out of int, and the minimum of 1
                // guarantees the loop moves on.
                const double fit = std::ceil((static_cast<double>(last) - voice.headFrames) / step);
                if (fit < remaining) count = std::max(1, static_cast<int>(fit));
            }
            const bool ramp = leftDelta != 0.f || rightDelta != 0.f;
            const auto render = channels == 1 ? (ramp ? &RenderSpan<1, true> : &RenderSpan<1, false>)
                                              : (ramp ? &RenderSpan<2, true> : &RenderSpan<2, false>);
            render(samples, last, voice.headFrames, step, out + 2 * done, count, left, right, leftDelta,
                   rightDelta);
        } else {
            // Between the last sample and the end: interpolate towards the loop's first sample,
            // or hold the last one for a one-shot.
            count = 1;
            // The head lies in [last, length), so frac is in [0, 1). For a looping clip of 100
            // frames at head 99.25, the result is 0.75 of sample 99 plus 0.25 of sample 0. A clip
            // of one frame always comes this way, since last is 0.
            const double frac = voice.headFrames - static_cast<double>(last);
            const std::int64_t next = voice.loop ? 0 : last;
            float l = 0, r = 0;
            if (channels == 1) {
                l = r = static_cast<float>(samples[last] + (samples[next] - samples[last]) * frac);
            } else {
                l = static_cast<float>(samples[2 * last] + (samples[2 * next] - samples[2 * last]) * frac);
                r = static_cast<float>(samples[2 * last + 1] +
                                       (samples[2 * next + 1] - samples[2 * last + 1]) * frac);
            }
            out[2 * done] += l * left;
            out[2 * done + 1] += r * right;
            left += leftDelta;
            right += rightDelta;
        }
        done += count;
        // When a one-shot ends here, the rest of the buffer keeps what the other voices put there.
        if (!AdvanceHead(voice, static_cast<double>(count) * step)) return false;
    }
    return true;
}

void SoftwareMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    // Render adds to the buffer, so it has to start from silence.
    std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
    const double outputRate = static_cast<double>(_outputRate);
    for (Voice& voice : _voices) {
        if (voice.state != VoiceState::Playing) continue;
        // Clip frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz output steps by
        // 0.91875.
        const double step = voice.clip->frequency() * static_cast<double>(voice.pitch) / outputRate;
        const float targetLeft = voice.volume * voice.leftGain * _masterVolume;
        const float targetRight = voice.volume * voice.rightGain * _masterVolume;
        // Targets are never negative, so a negative value can mark a voice with no gains applied
        // yet, either new or just resumed. It starts at its target without a ramp.
        if (voice.appliedLeft < 0) {
            voice.appliedLeft = targetLeft;
            voice.appliedRight = targetRight;
        }
        int done = 0;
        bool alive = true;
        if (voice.appliedLeft != targetLeft || voice.appliedRight != targetRight) {
            const int ramp = std::min(frames, kGainRampFrames);
            // Dividing by the full ramp length, even when the block is shorter, keeps a small
            // block from squeezing the whole change into a few frames.
            const float leftDelta = (targetLeft - voice.appliedLeft) / kGainRampFrames;
            const float rightDelta = (targetRight - voice.appliedRight) / kGainRampFrames;
            alive =
                Render(voice, out, ramp, step, voice.appliedLeft, voice.appliedRight, leftDelta, rightDelta);
            done = ramp;
            if (ramp == kGainRampFrames) {
                // Storing the exact target drops rounding error, which would otherwise make the
                // comparison above start another ramp on the next block.
                voice.appliedLeft = targetLeft;
                voice.appliedRight = targetRight;
            } else {
                voice.appliedLeft += leftDelta * ramp;
                voice.appliedRight += rightDelta * ramp;
            }
        }
        if (alive && done < frames)
            Render(voice, out + 2 * done, frames - done, step, targetLeft, targetRight, 0.f, 0.f);
    }
    // Clamped once after all voices are summed, so loud voices of opposite sign can still cancel.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace engine
