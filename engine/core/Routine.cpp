/*
 * Logs exceptions that escape a routine, which then ends as if it had returned, and records what a
 * suspending routine waits for, for the runner to test later.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(Str("Exception in a routine: ", e.what()));
    } catch (...) {
        Log::Error("Exception in a routine");
    }
}

namespace detail {
void SetWait(Routine::promise_type& p, RoutineWait::Kind kind, double seconds, std::function<bool()> pred) {
    const TimeState& t = *TimeState::Current();
    p.wait.kind = kind;
    p.wait.suspendedFrame = t.frameCount;
    p.wait.suspendedAtEndOfFrame = World::Current() && World::Current()->inEndOfFrame();
    p.wait.predicate = std::move(pred);
    // Negated so that NaN becomes 0 as well as negative values.
    if (!(seconds > 0)) seconds = 0;
    // The deadline is absolute on the clock chosen: 2.5 seconds asked at time 10 gives 12.5.
    p.wait.until =
        kind == RoutineWait::Kind::RealSeconds ? t.realtimeSinceStartup + seconds : t.time + seconds;
}
}  // namespace detail

}  // namespace engine
