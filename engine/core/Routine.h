#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Until };
    Kind kind = Kind::None;
    double until = 0;            // clock value to reach, for the seconds kinds
    int64_t suspendedFrame = 0;  // frame in which the routine suspended
    bool suspendedAtEndOfFrame = false;
    std::function<bool()> predicate;  // Until: resume once it returns true
};

// A routine: a coroutine run by the engine on a component (StartCoroutine). It runs
// at once up to its first wait, then resumes as its waits come due:
//   co_await NextFrame();                 next frame
//   co_await WaitForSeconds(s);           s seconds of scaled time (at least one frame)
//   co_await WaitForSecondsRealtime(s);   s seconds of real time
//   co_await WaitForEndOfFrame();         after this frame's rendering
//   co_await WaitUntil(pred);             the first later frame on which pred() is true
//   co_await OtherRoutine();              runs another routine to its end
//
// Compiler note (GCC 12): temporaries that a co_await expression creates are destroyed
// twice, so a lambda capturing a Ref, a std::string or any other owning value must not be
// written inside the co_await expression itself. Bind the awaited thing to a local first:
//   Routine wait = WaitFor([self] { return self->done; });   co_await wait;
//   auto until = WaitUntil([self] { return self->done; });   co_await until;
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;  // owned: the routine this one awaits
        std::coroutine_handle<> continuation;       // the routine awaiting this one
        bool done = false;

        ~promise_type() {
            if (child) child.destroy();
        }
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                p.done = true;
                if (auto parent = p.continuation) {
                    auto& pp = std::coroutine_handle<promise_type>::from_address(parent.address()).promise();
                    pp.child = {};
                    h.destroy();
                    return parent;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& other) noexcept : _h(std::exchange(other._h, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_h) _h.destroy();
            _h = std::exchange(other._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }

    Handle Release() { return std::exchange(_h, {}); }
    explicit operator bool() const { return static_cast<bool>(_h); }

    // Awaiting a routine from another runs it as a child until it ends.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        Handle child = Release();
        child.promise().continuation = parent;
        parent.promise().child = child;
        parent.promise().wait = {};
        return child;
    }
    void await_resume() const noexcept {}

private:
    Handle _h;
};

namespace detail {
// Fills the suspending routine's wait record.
void SetWait(Routine::promise_type& p, RoutineWait::Kind kind, double seconds, std::function<bool()> pred);

struct WaitAwaiter {
    RoutineWait::Kind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { SetWait(h.promise(), kind, seconds, std::move(predicate)); }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() {
    return {RoutineWait::Kind::NextFrame};
}
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
    return {RoutineWait::Kind::ScaledSeconds, seconds};
}
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {RoutineWait::Kind::RealSeconds, seconds};
}
inline detail::WaitAwaiter WaitForEndOfFrame() {
    return {RoutineWait::Kind::EndOfFrame};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {RoutineWait::Kind::Until, 0, std::move(predicate)};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return {RoutineWait::Kind::Until, 0, [p = std::move(predicate)] { return !p(); }};
}

}  // namespace engine
