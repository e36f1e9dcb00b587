#pragma once

#include <functional>
#include <limits>
#include <memory>

#include "engine/animation/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// How a looping tween starts each new loop.
enum class LoopType {
    Restart,      // jumps back to the start value
    Yoyo,         // plays backwards every other loop
    Incremental,  // continues from the end value, adding the change again
};

class Tween;
// Tweens are shared between the runner that plays them and whoever keeps a handle; a
// handle to a finished or killed tween stays valid and reads as inactive.
using TweenPtr = std::shared_ptr<Tween>;

// A value changing over time: a property of a target, played by the world's
// TweenRunner in scaled time (unless SetUpdate(true)) after the frame's delayed calls.
// Setters return the tween so that calls chain:
//   Tweens::DOScale(t, 1.3f, 0.25f)->SetLoops(8, LoopType::Yoyo)->OnComplete(fn);
// A tween whose target is destroyed dies silently: no further writes, no OnComplete.
// Start values are read when the tween starts, that is after its delay.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- settings (before the tween starts; easing and loops may change while it plays) ----
    TweenPtr SetEase(Ease ease);
    // loops: how many times it plays (1 default); -1 plays forever.
    TweenPtr SetLoops(int loops, LoopType loopType = LoopType::Restart);
    TweenPtr SetDelay(float delaySeconds);
    // true: plays in unscaled (real) time, so it runs on while the time scale is 0.
    TweenPtr SetUpdate(bool unscaledTime);
    // true: the end value is an offset from the start value.
    TweenPtr SetRelative(bool relative = true);
    // The object whose destruction kills this tween and that Tweens::Kill(object) finds.
    TweenPtr SetTarget(Object* target);
    // Runs once when the tween reaches its end (never when it is killed).
    TweenPtr OnComplete(std::function<void()> callback);
    // Runs after every write of the tween's value.
    TweenPtr OnUpdate(std::function<void()> callback);
    // Runs once when the tween is killed before its end: by Kill() without complete, or
    // because its target was destroyed (never when it completes, nor by Kill(true)).
    TweenPtr OnKill(std::function<void()> callback);

    // Stops the tween for good; with complete, it first jumps to its end and runs
    // OnComplete (an endless tween ends its current loop). No effect once inactive.
    void Kill(bool complete = false);
    void Pause() { _paused = true; }
    void Play() { _paused = false; }

    // Neither finished nor killed (a tween inside a sequence is active until the sequence ends).
    bool IsActive() const { return !_killed && !_completed; }
    bool IsPlaying() const { return IsActive() && !_paused; }
    bool IsComplete() const { return _completed; }
    // Seconds of one loop, or of all loops (infinity for endless tweens); delay excluded.
    float Duration(bool includeLoops = true) const;
    float Delay() const { return _delaySeconds; }
    // Seconds played since the delay ended, over all loops.
    float Elapsed() const;
    int CompletedLoops() const;
    Ease ease() const { return _ease; }
    // The target, or null when none was set or it was destroyed.
    Object* target() const;
    // Whether this tween (or, for a sequence, one of its tweens) acts on `object`.
    virtual bool Targets(const Object& object) const;

    // Generic tweens of a value reached through a getter and a setter. `owner` (may be
    // null) is the target: its destruction kills the tween.
    static TweenPtr To(Object* owner, std::function<float()> getter, std::function<void(float)> setter,
                       float endValue, float durationSeconds);
    static TweenPtr To(Object* owner, std::function<Vector3()> getter,
                       std::function<void(const Vector3&)> setter, const Vector3& endValue,
                       float durationSeconds);
    static TweenPtr To(Object* owner, std::function<Color()> getter, std::function<void(const Color&)> setter,
                       const Color& endValue, float durationSeconds);

protected:
    explicit Tween(float durationSeconds);

    // Reads the start values; called once, when the delay has passed.
    virtual void Startup() {}
    // Writes the value at progress t (0 to 1 through one loop, not eased, already
    // mirrored for yoyo loops) of loop `loopIndex` (0 for the first).
    virtual void Evaluate(float t, int loopIndex) = 0;
    // False once a target this tween writes to is gone.
    virtual bool TargetsAlive() const;

    // The eased progress; with Incremental loops, whole loops add on.
    float Progress(float t, int loopIndex) const;
    bool relative() const { return _relative; }
    void SetDuration(float durationSeconds) { _durationSeconds = durationSeconds; }
    void SetDefaultEase(Ease ease) { _ease = ease; }

    // Moves the tween's clock to `seconds` since it was created (delay included) and
    // writes the value there. Used by the runner and by sequences.
    void GoTo(double seconds);
    // Back to the start values without firing callbacks (sequence restarts).
    void Rewind();
    // Seconds from creation to the end, delay included; infinity when endless.
    double FullDuration() const;
    bool started() const { return _started; }
    bool nested() const { return _nested; }
    void MarkNested() { _nested = true; }

private:
    friend class TweenRunner;
    friend class Sequence;

    void Advance(double seconds);
    LoopType loopType() const { return _loopType; }
    // Marks the tween killed before its end and runs OnKill once.
    void EndKilled();

    float _durationSeconds;
    float _delaySeconds = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = kDefaultEase;
    bool _unscaled = false;
    bool _relative = false;
    bool _paused = false;
    bool _nested = false;  // played by a sequence, not by the runner

    Object* _target = nullptr;
    std::shared_ptr<ObjectHandle> _targetHandle;

    std::function<void()> _onComplete;
    std::function<void()> _onUpdate;
    std::function<void()> _onKill;

    double _clock = 0;  // seconds since creation, delay included
    double _lastGoTo = -1;
    int _lastLoop = -1;
    bool _started = false;
    bool _completed = false;
    bool _killed = false;
};

}  // namespace engine
