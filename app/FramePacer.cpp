/*
 * Paces frames against a running deadline, restarting it when a frame arrives late.
 */
#include "app/FramePacer.h"

#include <cmath>

namespace app {

FramePacer::FramePacer(double hz)
    : _hz(std::isfinite(hz) && hz > 0 ? hz : kDefaultHz),
      _period(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / _hz))) {}

FramePacer::Clock::duration FramePacer::Delay(Clock::time_point now) {
    if (!_next || now >= *_next) {
        _next = now + _period;
        return Clock::duration::zero();
    }
    // The deadline advances by one period rather than from `now`, so sleep overshoot does not
    // accumulate.
    const Clock::duration delay = *_next - now;
    *_next += _period;
    return delay;
}

}  // namespace app
