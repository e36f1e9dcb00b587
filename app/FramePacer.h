#pragma once

#include <chrono>
#include <optional>

namespace app {

// Holds a frame loop to at most `hz` frames per second by telling it how long to sleep after
// each frame. Frames that already took their period (a vsync wait, a slow frame) sleep
// nothing, and a late frame starts the count afresh instead of making the next ones hurry.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double kDefaultHz = 60;

    // hz that is not a positive finite rate (an unknown refresh rate) paces at kDefaultHz.
    explicit FramePacer(double hz);

    // Call once per frame after presenting it, with the current time: the sleep before the
    // next frame. The first call only starts the count.
    Clock::duration Delay(Clock::time_point now);

    double hz() const { return _hz; }
    Clock::duration period() const { return _period; }

private:
    double _hz;
    Clock::duration _period;
    std::optional<Clock::time_point> _next;
};

}  // namespace app
