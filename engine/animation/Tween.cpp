/*
 * Runs a tween from a clock: Advance adds time, and GoTo turns the time into a loop and a progress
 * and passes them to the virtual Evaluate. A sequence calls GoTo on its children directly. Startup
 * runs once, before the first write, so start values are read when the tween begins and not when
 * it is created. Evaluate and the callbacks run outside code that may kill the tween or destroy
 * its target, so GoTo checks for both again after such calls.
 */
#include "engine/animation/Tween.h"

#include <cmath>

#include "engine/animation/TweenRunner.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A clock within this margin of a deadline counts as past it, so that 60 frames of
// 1/60 s end a 1 s tween despite rounding in the sum.
constexpr double kEndEpsilon = 1e-6;

// `t` is not clamped: Back and Elastic curves overshoot and Incremental loops run past 1.
template <class T>
T LerpValue(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
template <>
Color LerpValue<Color>(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// For two colours, overload resolution prefers this plain function to the template below.
Color Add(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
template <class T>
T Add(const T& a, const T& b) {
    return a + b;
}

template <class T>
class ValueTween final : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, const T& end, float seconds)
        : Tween(seconds), _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

protected:
    // A relative end is an offset until this point: start 5 and end 3 become an end of 8. Running
    // it twice would add the start twice. Without a getter the start is a default T.
    void Startup() override {
        _start = _getter ? _getter() : T{};
        if (relative()) _end = Add(_start, _end);
    }
    void Evaluate(float t, int loopIndex) override {
        if (_setter) _setter(LerpValue(_start, _end, Progress(t, loopIndex)));
    }

private:
    std::function<T()> _getter;
    std::function<void(const T&)> _setter;
    T _start{};
    T _end;
};

// The target is set after make_shared because SetTarget calls shared_from_this. With no runner the
// tween is still returned, so chained setters work.
template <class T, class G, class S>
TweenPtr MakeValueTween(Object* owner, G getter, S setter, const T& end, float seconds) {
    auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, seconds);
    tween->SetTarget(owner);
    if (auto* runner = TweenRunner::Current())
        runner->Add(tween);
    else
        Log::Error("Tween created with no engine world; it will not play", "animation");
    return tween;
}

}  // namespace

Tween::Tween(float durationSeconds) : _durationSeconds(std::max(0.f, durationSeconds)) {}
Tween::~Tween() = default;

TweenPtr Tween::SetEase(Ease ease) {
    _ease = ease;
    return shared_from_this();
}
// Any negative count means endless and is stored as -1, the value that Kill and GoTo test by sign;
// 0 becomes 1.
TweenPtr Tween::SetLoops(int loops, LoopType loopType) {
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = loopType;
    return shared_from_this();
}
TweenPtr Tween::SetDelay(float delaySeconds) {
    _delaySeconds = std::max(0.f, delaySeconds);
    return shared_from_this();
}
TweenPtr Tween::SetUpdate(bool unscaledTime) {
    _unscaled = unscaledTime;
    return shared_from_this();
}
TweenPtr Tween::SetRelative(bool relative) {
    _relative = relative;
    return shared_from_this();
}
// The handle is kept beside the pointer because it tells whether the object is still alive without
// touching the object.
TweenPtr Tween::SetTarget(Object* target) {
    _target = target;
    _targetHandle = target ? target->Handle() : nullptr;
    return shared_from_this();
}
TweenPtr Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(std::function<void()> callback) {
    _onUpdate = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnKill(std::function<void()> callback) {
    _onKill = std::move(callback);
    return shared_from_this();
}

// The flag is set and the callback moved out before the call, so a Kill made inside it cannot run
// it again. OnComplete is dropped, since this tween did not finish.
void Tween::EndKilled() {
    if (_killed) return;
    _killed = true;
    _onComplete = nullptr;
    if (_onKill) std::exchange(_onKill, nullptr)();
}

// Null both when no target was set and when it has been destroyed; TargetsAlive tells the two
// apart.
Object* Tween::target() const {
    return _targetHandle && _targetHandle->alive ? _target : nullptr;
}

bool Tween::Targets(const Object& object) const {
    return target() == &object;
}

// A tween without a target counts as alive, so it is not ended for lack of one.
bool Tween::TargetsAlive() const {
    return !_targetHandle || _targetHandle->alive;
}

// Leaves the delay out, while FullDuration counts it: a 2 s tween with 3 loops and a 0.5 s delay
// gives 6 here and 6.5 there.
float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return _durationSeconds;
    if (_loops < 0) return std::numeric_limits<float>::infinity();
    return _durationSeconds * static_cast<float>(_loops);
}

double Tween::FullDuration() const {
    if (_loops < 0) return std::numeric_limits<double>::infinity();
    return _delaySeconds + static_cast<double>(_durationSeconds) * _loops;
}

float Tween::Elapsed() const {
    return static_cast<float>(std::max(0.0, _clock - _delaySeconds));
}

// A zero duration is handled first to avoid dividing by it.
int Tween::CompletedLoops() const {
    if (_durationSeconds <= 0) return _completed ? std::max(1, _loops) : 0;
    int loops = static_cast<int>(std::floor((Elapsed() + kEndEpsilon) / _durationSeconds));
    return _loops < 0 ? loops : std::min(loops, _loops);
}

// Incremental loops add one whole range per loop: halfway through loop 2 with Linear easing gives
// 2.5, so a tween from 0 to 10 shows 25.
float Tween::Progress(float t, int loopIndex) const {
    float eased = EvaluateEase(_ease, t);
    if (_loopType == LoopType::Incremental) eased += static_cast<float>(loopIndex);
    return eased;
}

// Completing jumps to the end of the last loop, or of the current one when endless, and runs
// OnComplete in place of OnKill. If the target is gone, completing is not possible and it is a
// plain kill.
void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete && TargetsAlive()) {
        if (!_started) {
            _started = true;
            Startup();
        }
        int lastLoop = _loops < 0 ? std::max(0, _lastLoop) : _loops - 1;
        // A Yoyo tween with an even number of loops finishes at its start value.
        bool backwards = _loopType == LoopType::Yoyo && lastLoop % 2 == 1;
        Evaluate(backwards ? 0.f : 1.f, lastLoop);
        _completed = true;
        // Set after Evaluate, because a sequence stops writing its entries once it is killed.
        _killed = true;
        if (_onUpdate) _onUpdate();
        _onKill = nullptr;
        if (_onComplete) std::exchange(_onComplete, nullptr)();
        return;
    }
    EndKilled();
}

void Tween::Advance(double seconds) {
    _clock += seconds;
    GoTo(_clock);
}

void Tween::Rewind() {
    if (!_started || _killed) return;
    Evaluate(0, 0);
    _completed = false;
    // Makes a following GoTo(0) do nothing. When a sequence restarts, its waiting tweens are sent
    // to 0 each frame and must not overwrite the one playing.
    _lastGoTo = 0;
    _lastLoop = 0;
}

void Tween::GoTo(double seconds) {
    if (_killed) return;
    if (!TargetsAlive()) {
        EndKilled();
        return;
    }
    // A repeated time writes nothing and runs no callbacks.
    if (seconds == _lastGoTo) return;
    const bool wasCompleted = _completed;
    _lastGoTo = seconds;
    _clock = seconds;
    double position = seconds - _delaySeconds;
    if (position < -kEndEpsilon) {
        // before the start: a started tween (inside a rewinding sequence) shows its start
        if (_started) {
            Evaluate(0, 0);
            _lastLoop = 0;
            _completed = false;
        }
        return;
    }
    if (!_started) {
        _started = true;
        // Startup reads the start value through outside code, hence the check after it.
        Startup();
        if (_killed || !TargetsAlive()) return;
    }
    // The test above lets through a position just below 0.
    position = std::max(0.0, position);

    const double loopSeconds = _durationSeconds;
    const bool endless = _loops < 0;
    const double total = endless ? 0 : loopSeconds * _loops;
    bool atEnd = !endless && position >= total - kEndEpsilon;
    int loop;
    double local;
    // A tween with no length finishes on its first write, even when endless; progressOf then uses
    // 1 as its progress.
    if (loopSeconds <= 0) {
        loop = endless ? 0 : _loops - 1;
        local = 0;
        atEnd = true;
    } else if (atEnd) {
        // The end belongs to the last loop at full length. Counted as a new loop at time 0, it
        // would show the start value again.
        loop = _loops - 1;
        local = loopSeconds;
    } else {
        // With 2 s loops, position 5 gives loop 2 and local time 1. The margin can round up into
        // the next loop slightly early, so the local time is kept from going negative.
        loop = static_cast<int>(std::floor((position + kEndEpsilon) / loopSeconds));
        local = std::max(0.0, position - loop * loopSeconds);
    }
    auto progressOf = [&](int loopIndex, double loopTime) {
        float t = loopSeconds > 0 ? static_cast<float>(loopTime / loopSeconds) : 1.f;
        t = std::min(1.f, std::max(0.f, t));
        // Odd Yoyo loops run backwards: a quarter of the way through loop 1 gives 0.75.
        if (_loopType == LoopType::Yoyo && loopIndex % 2 == 1) t = 1 - t;
        return t;
    };
    // A loop that ended since the last write is shown at its end first, so that
    // sequences finish their tweens and fire their callbacks before restarting.
    if (_lastLoop >= 0 && loop > _lastLoop && !wasCompleted) {
        Evaluate(progressOf(_lastLoop, loopSeconds), _lastLoop);
        if (_killed || !TargetsAlive()) return;
    }
    _lastLoop = loop;
    Evaluate(progressOf(loop, local), loop);
    if (_killed || !TargetsAlive()) return;
    if (_onUpdate) _onUpdate();
    if (atEnd) {
        _completed = true;
        // OnUpdate has just run and may have killed the tween. Staying at the end does not
        // complete it twice.
        if (!wasCompleted && _onComplete && !_killed) {
            // a nested tween may complete again after its sequence restarts
            auto callback = _onComplete;
            // Calling the copy also lets the callback set a new OnComplete without destroying the
            // function that is running.
            callback();
        }
    } else {
        // Moving back from the end allows OnComplete to fire again.
        _completed = false;
    }
}

TweenPtr Tween::To(Object* owner, std::function<float()> getter, std::function<void(float)> setter,
                   float endValue, float durationSeconds) {
    // This wrapper is never empty, so the setter check in ValueTween cannot notice a missing
    // setter; the lambda checks for itself.
    std::function<void(const float&)> set = [s = std::move(setter)](const float& v) {
        if (s) s(v);
    };
    return MakeValueTween<float>(owner, std::move(getter), std::move(set), endValue, durationSeconds);
}

TweenPtr Tween::To(Object* owner, std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                   const Vector3& endValue, float durationSeconds) {
    return MakeValueTween<Vector3>(owner, std::move(getter), std::move(setter), endValue, durationSeconds);
}

// Uses the Color forms of LerpValue and Add, so alpha changes along with the other channels.
TweenPtr Tween::To(Object* owner, std::function<Color()> getter, std::function<void(const Color&)> setter,
                   const Color& endValue, float durationSeconds) {
    return MakeValueTween<Color>(owner, std::move(getter), std::move(setter), endValue, durationSeconds);
}

}  // namespace engine
