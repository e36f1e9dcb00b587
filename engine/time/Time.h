#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Deadlines (delayed calls, timed waits) due within this margin of the clock are met,
// so that 1 s is reached on the 60th frame of 1/60 s despite rounding in the sum.
inline constexpr double kDueMarginSeconds = 1e-6;

// The clocks of one engine instance. The frame driver supplies each frame's length;
// nothing here reads the wall clock, so stepped tests are exact.
class TimeState {
public:
    static constexpr double kDefaultFixedDeltaSeconds = 0.02;
    static constexpr double kDefaultMaximumDeltaSeconds = 1.0 / 3.0;

    // Starts a new frame of `frameSeconds` of real time (clamped at 0).
    void BeginFrame(double frameSeconds);
    // Takes one fixed step's worth of scaled time from the accumulator; false when none is due.
    bool ConsumeFixedStep();

    double time = 0;               // scaled seconds since start
    double deltaTime = 0;          // scaled seconds of this frame (clamped, then scaled)
    double unscaledTime = 0;       // real seconds since start, as supplied by the driver
    double unscaledDeltaTime = 0;  // real seconds of this frame, unclamped
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    double fixedDeltaTime = kDefaultFixedDeltaSeconds;
    double maximumDeltaTime = kDefaultMaximumDeltaSeconds;
    float timeScale = 1.f;
    int64_t frameCount = 0;
    bool inFixedStep = false;

    static TimeState* Current();
    static void SetCurrent(TimeState* state);

private:
    double _fixedAccumulator = 0;
};

// Static view of the current engine's clocks.
class Time {
public:
    static float time();
    static double timeAsDouble();
    // Scaled length of this frame; inside a fixed step, the fixed step's length.
    static float deltaTime();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float timeScale();
    // Scales game time; negative or non-finite values are refused (the scale stays as it was).
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    // The UTC wall clock, for dates and stamps, never for game time.
    static std::chrono::system_clock::time_point UtcNow();
};

}  // namespace engine
