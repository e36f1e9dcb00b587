/*
 * Creates the tweens of a transform's scale, position and rotation and puts them on the current
 * world's runner. The DO functions choose a tween class and pack its end value, and Start then
 * sets the target and queues the result. Nothing is read from the transform at that point: Startup
 * captures the start value later, so settings chained onto the returned tween, such as a delay or
 * a relative end, still count. From then on Evaluate computes the value from the captured start
 * and writes it to the transform. Shakes and punches differ in that their whole path is worked out
 * at creation.
 */
#include "engine/animation/Tweens.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/animation/TweenRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

// Exact at p == 1, so that a finished tween lands on its end value bit for bit.
float LerpExact(float a, float b, float p) {
    // The plain formula can miss b through rounding: from 1e8 to 1, b - a rounds to -1e8 and the
    // sum gives 0 instead of 1. Values of p above 1 extrapolate, which Incremental loops rely on:
    // from 2 to 4 at p = 1.5 gives 5.
    return p == 1.f ? b : a + (b - a) * p;
}
Vector3 LerpExact(const Vector3& a, const Vector3& b, float p) {
    return {LerpExact(a.x, b.x, p), LerpExact(a.y, b.y, p), LerpExact(a.z, b.z, p)};
}

// Names the transform value a tween acts on, so that one class can serve them all. A new entry
// needs a case in both Read and Write.
enum class Property { LocalScale, Position, LocalPosition, LocalEuler };

Vector3 Read(const Transform& t, Property p) {
    switch (p) {
        case Property::LocalScale:
            return t.localScale();
        case Property::Position:
            return t.position();
        case Property::LocalPosition:
            return t.localPosition();
        case Property::LocalEuler:
            return t.localEulerAngles();
    }
    return {};
}

void Write(Transform& t, Property p, const Vector3& v) {
    switch (p) {
        case Property::LocalScale:
            t.SetLocalScale(v);
            break;
        case Property::Position:
            t.SetPosition(v);
            break;
        case Property::LocalPosition:
            t.SetLocalPosition(v);
            break;
        case Property::LocalEuler:
            t.SetLocalEulerAngles(v);
            break;
    }
}

using AxisMask = std::array<bool, 3>;
constexpr AxisMask kAllAxes{true, true, true};

// Moves some axes of a vector property from its start to an end value.
class VectorTween final : public Tween {
public:
    // Components of `end` on axes outside the mask are never written, so callers may leave them at
    // zero.
    VectorTween(Transform& t, Property property, const Vector3& end, AxisMask axes, float seconds)
        : Tween(seconds), _transform(t), _property(property), _end(end), _axes(axes) {}

protected:
    // With a relative end, a start of 2 and an offset of 5 give an end of 7. This changes _end in
    // place, so a second run would add the start again.
    void Startup() override {
        _start = Read(_transform, _property);
        if (relative()) _end += _start;
    }
    void Evaluate(float t, int loopIndex) override {
        const float p = Progress(t, loopIndex);
        // untouched axes are read each frame, so other tweens or code may move them
        Vector3 v = _axes == kAllAxes ? Vector3{} : Read(_transform, _property);
        // With all three axes in the mask every component is overwritten here, which is why the
        // read above can be skipped.
        for (int i = 0; i < 3; ++i)
            if (_axes[static_cast<size_t>(i)]) v[i] = LerpExact(_start[i], _end[i], p);
        Write(_transform, _property, v);
    }

private:
    Transform& _transform;  // valid while the tween's target is alive
    Property _property;
    Vector3 _start{};
    Vector3 _end;
    AxisMask _axes;
};

// Interpolates Euler angles and builds the quaternion from the result on each write. Blending two
// quaternions instead would lose turns of more than half a circle, which FastBeyond360 and
// relative ends can ask for.
class RotateTween final : public Tween {
public:
    RotateTween(Transform& t, bool local, const Vector3& endEuler, RotateMode mode, float seconds)
        : Tween(seconds), _transform(t), _local(local), _end(endEuler), _mode(mode) {}

protected:
    void Startup() override {
        _start = _local ? _transform.localEulerAngles() : _transform.eulerAngles();
        if (relative()) {
            _end += _start;
        } else if (_mode == RotateMode::Fast) {
            // Moves the end to the equivalent angle nearest the start: from 350 to 10 the
            // difference is 20, so the end becomes 370 and the axis turns 20 degrees forward
            // instead of 340 back. Relative ends skip this and turn by the full offset.
            for (int i = 0; i < 3; ++i) _end[i] = _start[i] + mathf::DeltaAngle(_start[i], _end[i]);
        }
    }
    void Evaluate(float t, int loopIndex) override {
        const Quaternion q = Euler(LerpExact(_start, _end, Progress(t, loopIndex)));
        if (_local)
            _transform.SetLocalRotation(q);
        else
            _transform.SetRotation(q);
    }

private:
    Transform& _transform;
    bool _local;
    Vector3 _start{};
    Vector3 _end;
    RotateMode _mode;
};

// Moves along the straight line from start to end and adds a hop on the y axis, which is the
// parent's y axis when the tween is local.
class JumpTween final : public Tween {
public:
    JumpTween(Transform& t, bool local, const Vector3& end, float power, int jumps, float seconds)
        : Tween(seconds),
          _transform(t),
          _local(local),
          _end(end),
          _power(power),
          _jumps(std::max(1, jumps)) {}

protected:
    void Startup() override {
        _start = _local ? _transform.localPosition() : _transform.position();
        if (relative()) _end += _start;
    }
    void Evaluate(float t, int loopIndex) override {
        const float p = EvaluateEase(ease(), t);
        (void)loopIndex;
        Vector3 v = LerpExact(_start, _end, p);
        // each jump is a parabola over an equal share of the (eased) progress, so the
        // height is 0 at every landing, the end included, and `_power` at each apex
        const float u = p * static_cast<float>(_jumps);
        // The fraction of the current jump. With 2 jumps at p = 0.25, u is 0.5 and so is the
        // phase, and 4 * 0.5 * 0.5 = 1 gives the full height; at p = 0.5 the phase is back to 0
        // for the first landing.
        const float phase = u - std::floor(u);
        // From p = 1 on no height is added, so the exact end value from LerpExact is left as it
        // is.
        if (p < 1.f) v.y += _power * 4.f * phase * (1.f - phase);
        if (_local)
            _transform.SetLocalPosition(v);
        else
            _transform.SetPosition(v);
    }

private:
    Transform& _transform;
    bool _local;
    Vector3 _start{};
    Vector3 _end;
    float _power;
    int _jumps;
};

// Offsets from the start value through a list of waypoints spaced evenly in time;
// the last waypoint is zero, so the value ends where it began.
class WaypointTween final : public Tween {
public:
    WaypointTween(Transform& t, Property property, std::vector<Vector3> offsets, float seconds)
        : Tween(seconds), _transform(t), _property(property), _offsets(std::move(offsets)) {
        // Waypoints are evenly spaced in time only under linear easing. As a default set in the
        // constructor, it still gives way to a later SetEase.
        SetDefaultEase(Ease::Linear);
    }

protected:
    void Startup() override { _start = Read(_transform, _property); }
    // Uses the eased progress of the current loop alone. The path closes on the start value, so
    // there is no change for Incremental loops to add up.
    void Evaluate(float t, int loopIndex) override {
        const float p = EvaluateEase(ease(), t);
        (void)loopIndex;
        Vector3 offset{0, 0, 0};
        const size_t n = _offsets.size();
        if (p < 1.f && n > 0) {
            // With 4 offsets and p = 0.6 the segment is 2.4, so the value lies 40% of the way from
            // offset 1 to offset 2. Easing below 0 is held at the start, because a negative float
            // must not be converted to size_t.
            const float segment = std::max(0.f, p) * static_cast<float>(n);
            // The cap matters when p is just under 1 and the product rounds up to n, which would
            // index past the last offset.
            const size_t i = std::min(n - 1, static_cast<size_t>(segment));
            const Vector3 from = i == 0 ? Vector3{0, 0, 0} : _offsets[i - 1];
            offset = from + (_offsets[i] - from) * (segment - static_cast<float>(i));
        }
        // Writes all three axes from the captured start, so other changes to this property are
        // overwritten while the tween plays.
        Write(_transform, _property, _start + offset);
    }

private:
    Transform& _transform;
    Property _property;
    Vector3 _start{};
    std::vector<Vector3> _offsets;
};

// The count includes the closing zero offset: 10 per second over 0.5 seconds gives 5 waypoints, 4
// swings and the return. The minimum of 2 keeps one swing in very short tweens or with a vibrato
// of 0.
int WaypointCount(float seconds, int vibrato) {
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * seconds));
}

// Draws points in a cube and keeps those inside the unit ball, since normalising the corner points
// too would favour the diagonals. Very short vectors are rejected because dividing by their length
// is imprecise. Each attempt takes three draws from Random, so the number consumed varies.
Vector3 RandomUnitVector() {
    for (int attempt = 0; attempt < 16; ++attempt) {
        Vector3 v{Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)};
        float len = glm::length(v);
        if (len > 1e-3f && len <= 1.f) return v / len;
    }
    return vec3::up;
}

// The random directions are fixed here, once per tween, so a looping shake repeats the same path.
std::vector<Vector3> ShakeOffsets(float seconds, const Vector3& strength, int vibrato, float randomness,
                                  bool fadeOut) {
    const int n = WaypointCount(seconds, vibrato);
    std::vector<Vector3> out;
    out.reserve(static_cast<size_t>(n));
    Vector3 direction = RandomUnitVector();
    for (int i = 0; i < n - 1; ++i) {
        if (i > 0) {
            // roughly opposite the previous shake, strayed by up to `randomness` degrees
            Vector3 back = -direction;
            // The cross product is perpendicular to `back`, so the turn tilts the direction by the
            // full angle. It vanishes when both vectors are parallel; the fallback crosses with
            // the right vector, and if `back` lies along that as well, up is perpendicular to it.
            Vector3 axis = glm::cross(back, RandomUnitVector());
            if (glm::length(axis) < 1e-4f) axis = glm::cross(back, vec3::right);
            if (glm::length(axis) < 1e-4f) axis = vec3::up;
            direction = glm::normalize(AngleAxis(Random::Range(-randomness, randomness), axis) * back);
        }
        // With 5 waypoints the four shakes are scaled by 1, 0.8, 0.6 and 0.4.
        const float fade = fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(n) : 1.f;
        // The product is per component: a strength of 0 keeps that axis still, and a unit
        // direction never exceeds the strength on the others.
        out.push_back(direction * strength * fade);
    }
    out.push_back(Vector3{0, 0, 0});
    return out;
}

// Swings alternate between the punch side and the opposite side while they decay. With 5 waypoints
// and an elasticity of 0.5 the factors are 1, -0.4, 0.6, -0.2 and 0. An elasticity of 0 makes the
// odd swings stop at the start value.
std::vector<Vector3> PunchOffsets(float seconds, const Vector3& punch, int vibrato, float elasticity) {
    const int n = WaypointCount(seconds, vibrato);
    elasticity = mathf::Clamp01(elasticity);
    std::vector<Vector3> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n - 1; ++i) {
        const float decay = 1.f - static_cast<float>(i) / static_cast<float>(n);
        if (i == 0)
            out.push_back(punch);
        else if (i % 2 == 1)
            out.push_back(-punch * elasticity * decay);
        else
            out.push_back(punch * decay);
    }
    out.push_back(Vector3{0, 0, 0});
    return out;
}

// Without a current world the tween is still returned, so chained setters work on a valid pointer,
// but nothing advances it.
TweenPtr Start(const TweenPtr& tween, Transform& target) {
    tween->SetTarget(&target);
    if (auto* runner = TweenRunner::Current())
        runner->Add(tween);
    else
        Log::Error("Tween created with no engine world; it will not play", "animation");
    return tween;
}

TweenPtr Vector(Transform& t, Property p, const Vector3& end, AxisMask axes, float seconds) {
    return Start(std::make_shared<VectorTween>(t, p, end, axes, seconds), t);
}
// Pairs with Only: the index runs from 0 for x to 2 for z, and the zeros on the other axes are
// masked out.
Vector3 Axis(int axis, float value) {
    Vector3 v{0, 0, 0};
    v[axis] = value;
    return v;
}
AxisMask Only(int axis) {
    AxisMask m{false, false, false};
    m[static_cast<size_t>(axis)] = true;
    return m;
}

}  // namespace

TweenPtr Tweens::DOScale(Transform& t, const Vector3& end, float s) {
    return Vector(t, Property::LocalScale, end, kAllAxes, s);
}
// Uniform scale: the same end value goes to all three axes.
TweenPtr Tweens::DOScale(Transform& t, float end, float s) {
    return DOScale(t, Vector3{end, end, end}, s);
}
// An end value of 2 becomes the vector (2, 0, 0) with only x in the mask, so y and z are kept
// rather than scaled to 0.
TweenPtr Tweens::DOScaleX(Transform& t, float v, float s) {
    return Vector(t, Property::LocalScale, Axis(0, v), Only(0), s);
}
TweenPtr Tweens::DOScaleY(Transform& t, float v, float s) {
    return Vector(t, Property::LocalScale, Axis(1, v), Only(1), s);
}
TweenPtr Tweens::DOScaleZ(Transform& t, float v, float s) {
    return Vector(t, Property::LocalScale, Axis(2, v), Only(2), s);
}

TweenPtr Tweens::DOMove(Transform& t, const Vector3& end, float s) {
    return Vector(t, Property::Position, end, kAllAxes, s);
}
// Each write reads the current world position first and replaces x alone, so single-axis moves on
// different axes can run together.
TweenPtr Tweens::DOMoveX(Transform& t, float v, float s) {
    return Vector(t, Property::Position, Axis(0, v), Only(0), s);
}
TweenPtr Tweens::DOMoveY(Transform& t, float v, float s) {
    return Vector(t, Property::Position, Axis(1, v), Only(1), s);
}
TweenPtr Tweens::DOMoveZ(Transform& t, float v, float s) {
    return Vector(t, Property::Position, Axis(2, v), Only(2), s);
}

TweenPtr Tweens::DOLocalMove(Transform& t, const Vector3& end, float s) {
    return Vector(t, Property::LocalPosition, end, kAllAxes, s);
}
TweenPtr Tweens::DOLocalMoveX(Transform& t, float v, float s) {
    return Vector(t, Property::LocalPosition, Axis(0, v), Only(0), s);
}
TweenPtr Tweens::DOLocalMoveY(Transform& t, float v, float s) {
    return Vector(t, Property::LocalPosition, Axis(1, v), Only(1), s);
}
TweenPtr Tweens::DOLocalMoveZ(Transform& t, float v, float s) {
    return Vector(t, Property::LocalPosition, Axis(2, v), Only(2), s);
}

// The `false` selects world rotation for both the start angles and the writes; DOLocalRotate
// passes `true`.
TweenPtr Tweens::DORotate(Transform& t, const Vector3& end, float s, RotateMode mode) {
    return Start(std::make_shared<RotateTween>(t, false, end, mode, s), t);
}
TweenPtr Tweens::DOLocalRotate(Transform& t, const Vector3& end, float s, RotateMode mode) {
    return Start(std::make_shared<RotateTween>(t, true, end, mode, s), t);
}

TweenPtr Tweens::DOJump(Transform& t, const Vector3& end, float power, int jumps, float s) {
    return Start(std::make_shared<JumpTween>(t, false, end, power, jumps, s), t);
}
TweenPtr Tweens::DOLocalJump(Transform& t, const Vector3& end, float power, int jumps, float s) {
    return Start(std::make_shared<JumpTween>(t, true, end, power, jumps, s), t);
}

// The duration is used twice, to set the number of shakes and to play them. Offsets are added to
// the local Euler angles, so strength is in degrees.
TweenPtr Tweens::DOShakeRotation(Transform& t, float s, const Vector3& strength, int vibrato,
                                 float randomness, bool fadeOut) {
    return Start(std::make_shared<WaypointTween>(t, Property::LocalEuler,
                                                 ShakeOffsets(s, strength, vibrato, randomness, fadeOut), s),
                 t);
}
TweenPtr Tweens::DOShakePosition(Transform& t, float s, const Vector3& strength, int vibrato,
                                 float randomness, bool fadeOut) {
    return Start(std::make_shared<WaypointTween>(t, Property::LocalPosition,
                                                 ShakeOffsets(s, strength, vibrato, randomness, fadeOut), s),
                 t);
}

// The punch is added to the scale, not multiplied: a punch of 0.2 on a scale of 1 peaks at 1.2.
TweenPtr Tweens::DOPunchScale(Transform& t, const Vector3& punch, float s, int vibrato, float elasticity) {
    return Start(std::make_shared<WaypointTween>(t, Property::LocalScale,
                                                 PunchOffsets(s, punch, vibrato, elasticity), s),
                 t);
}
TweenPtr Tweens::DOPunchPosition(Transform& t, const Vector3& punch, float s, int vibrato, float elasticity) {
    return Start(std::make_shared<WaypointTween>(t, Property::LocalPosition,
                                                 PunchOffsets(s, punch, vibrato, elasticity), s),
                 t);
}
TweenPtr Tweens::DOPunchRotation(Transform& t, const Vector3& punch, float s, int vibrato, float elasticity) {
    return Start(std::make_shared<WaypointTween>(t, Property::LocalEuler,
                                                 PunchOffsets(s, punch, vibrato, elasticity), s),
                 t);
}

// With no current world there is nothing to kill, and the count is 0.
int Tweens::Kill(const Object& target, bool complete) {
    auto* runner = TweenRunner::Current();
    return runner ? runner->Kill(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    auto* runner = TweenRunner::Current();
    return runner ? runner->KillAll(complete) : 0;
}

size_t Tweens::ActiveCount() {
    auto* runner = TweenRunner::Current();
    return runner ? runner->ActiveCount() : 0;
}

}  // namespace engine
