/*
 * Advances the clocks once a frame and serves them through static getters that read whichever
 * state is current. BeginFrame adds the scaled frame time to an accumulator, which
 * ConsumeFixedStep then drains one step per call until it returns false.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
TimeState gFallback;
TimeState* gCurrent = &gFallback;
// Fixed steps that fall due within this margin of the accumulator are taken, so
// that 0.02 s steps line up with frame sums that carry rounding error.
constexpr double kFixedEpsilon = 1e-9;
}  // namespace

TimeState* TimeState::Current() {
    return gCurrent;
}
void TimeState::SetCurrent(TimeState* state) {
    // Null selects the fallback, so gCurrent always points at a state and the getters need no
    // test.
    gCurrent = state ? state : &gFallback;
}

void TimeState::BeginFrame(double frameSeconds) {
    // Written as a negation so that NaN, like a negative length, becomes 0.
    if (!(frameSeconds > 0)) frameSeconds = 0;
    unscaledDeltaTime = frameSeconds;
    unscaledTime += frameSeconds;
    realtimeSinceStartup += frameSeconds;
    // Capped before scaling: with a maximum of 0.1 and a scale of 2, a 0.5 s frame gives 0.2 s.
    deltaTime = std::min(frameSeconds, maximumDeltaTime) * static_cast<double>(timeScale);
    time += deltaTime;
    _fixedAccumulator += deltaTime;
    ++frameCount;
}

bool TimeState::ConsumeFixedStep() {
    if (fixedDeltaTime <= 0 || _fixedAccumulator + kFixedEpsilon < fixedDeltaTime) return false;
    // The margin can admit a step slightly early, so the remainder is kept from going below zero.
    _fixedAccumulator = std::max(0.0, _fixedAccumulator - fixedDeltaTime);
    fixedTime += fixedDeltaTime;
    return true;
}

float Time::time() {
    return static_cast<float>(gCurrent->time);
}
double Time::timeAsDouble() {
    return gCurrent->time;
}
float Time::deltaTime() {
    return static_cast<float>(gCurrent->inFixedStep ? gCurrent->fixedDeltaTime : gCurrent->deltaTime);
}
float Time::unscaledTime() {
    return static_cast<float>(gCurrent->unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return gCurrent->unscaledTime;
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(gCurrent->unscaledDeltaTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(gCurrent->realtimeSinceStartup);
}
float Time::fixedDeltaTime() {
    return static_cast<float>(gCurrent->fixedDeltaTime);
}
float Time::timeScale() {
    return gCurrent->timeScale;
}
void Time::SetTimeScale(float scale) {
    // Zero is accepted and stops scaled time; a refused value leaves the old scale.
    if (!std::isfinite(scale) || scale < 0) return;
    gCurrent->timeScale = scale;
}
int64_t Time::frameCount() {
    return gCurrent->frameCount;
}
std::chrono::system_clock::time_point Time::UtcNow() {
    return std::chrono::system_clock::now();
}

}  // namespace engine
