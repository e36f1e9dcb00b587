#pragma once

#include "engine/animation/Sequence.h"
#include "engine/animation/Tween.h"
#include "engine/core/Transform.h"

namespace engine {

// How a rotation tween reaches its end angles.
enum class RotateMode {
    Fast,           // each Euler axis takes the shortest way (at most 180 degrees)
    FastBeyond360,  // each axis turns from its start to the given angle literally (may exceed 360)
};

// The tweens the game starts on transforms, in the usual tweening-library names. Each
// starts playing at once (on the current world's runner), targets the transform, and
// returns the tween for chaining. Durations are seconds of scaled time.
class Tweens {
public:
    // Local scale.
    static TweenPtr DOScale(Transform& target, const Vector3& endScale, float durationSeconds);
    static TweenPtr DOScale(Transform& target, float endScale, float durationSeconds);
    static TweenPtr DOScaleX(Transform& target, float endValue, float durationSeconds);
    static TweenPtr DOScaleY(Transform& target, float endValue, float durationSeconds);
    static TweenPtr DOScaleZ(Transform& target, float endValue, float durationSeconds);

    // World position; the per-axis forms leave the other axes as they are each frame.
    static TweenPtr DOMove(Transform& target, const Vector3& endPosition, float durationSeconds);
    static TweenPtr DOMoveX(Transform& target, float endValue, float durationSeconds);
    static TweenPtr DOMoveY(Transform& target, float endValue, float durationSeconds);
    static TweenPtr DOMoveZ(Transform& target, float endValue, float durationSeconds);
    // Local position.
    static TweenPtr DOLocalMove(Transform& target, const Vector3& endPosition, float durationSeconds);
    static TweenPtr DOLocalMoveX(Transform& target, float endValue, float durationSeconds);
    static TweenPtr DOLocalMoveY(Transform& target, float endValue, float durationSeconds);
    static TweenPtr DOLocalMoveZ(Transform& target, float endValue, float durationSeconds);

    // World / local rotation to Euler angles in degrees.
    static TweenPtr DORotate(Transform& target, const Vector3& endEulerDegrees, float durationSeconds,
                             RotateMode mode = RotateMode::Fast);
    static TweenPtr DOLocalRotate(Transform& target, const Vector3& endEulerDegrees, float durationSeconds,
                                  RotateMode mode = RotateMode::Fast);

    // Jumps to a world position in `numJumps` arcs of height `jumpPower` (world units
    // above the straight line from start to end); lands exactly on the end point.
    static TweenPtr DOJump(Transform& target, const Vector3& endPosition, float jumpPower, int numJumps,
                           float durationSeconds);
    static TweenPtr DOLocalJump(Transform& target, const Vector3& endPosition, float jumpPower, int numJumps,
                                float durationSeconds);

    // Shakes about the start value and returns to it: `vibrato` shakes per second,
    // `strength` the largest offset per axis (degrees for rotation, units for
    // position), `randomnessDegrees` how far each shake's direction may stray from the
    // reverse of the previous one; fadeOut shrinks the shakes towards the end. The
    // shakes are drawn from the engine's Random when the tween is created.
    static TweenPtr DOShakeRotation(Transform& target, float durationSeconds, const Vector3& strength,
                                    int vibrato = 10, float randomnessDegrees = 90, bool fadeOut = true);
    static TweenPtr DOShakePosition(Transform& target, float durationSeconds, const Vector3& strength,
                                    int vibrato = 10, float randomnessDegrees = 90, bool fadeOut = true);

    // Punches the value by `punch` and springs back to the start: `vibrato`
    // oscillations per second; elasticity 0..1 is how far each swing goes back past
    // the start.
    static TweenPtr DOPunchScale(Transform& target, const Vector3& punch, float durationSeconds,
                                 int vibrato = 10, float elasticity = 1);
    static TweenPtr DOPunchPosition(Transform& target, const Vector3& punch, float durationSeconds,
                                    int vibrato = 10, float elasticity = 1);
    static TweenPtr DOPunchRotation(Transform& target, const Vector3& punch, float durationSeconds,
                                    int vibrato = 10, float elasticity = 1);

    // An empty sequence, playing on the current world's runner.
    static SequencePtr Sequence() { return engine::Sequence::Create(); }

    // Kills every tween acting on `target` (an object: also those on its transform and
    // components). With complete they first jump to their end and run OnComplete.
    // Returns how many tweens were killed.
    static int Kill(const Object& target, bool complete = false);
    static int KillAll(bool complete = false);
    // Tweens playing or waiting in the current world.
    static size_t ActiveCount();
};

}  // namespace engine
