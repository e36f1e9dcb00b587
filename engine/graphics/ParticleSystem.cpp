/*
 * Emits, moves and retires particles in world space. Update feeds the frame time to Simulate,
 * which first ages and moves the live particles, then advances the emission cycle and calls Emit
 * for what the rate and bursts demand. Play and Stop switch the state flags that Simulate reads;
 * particles already alive go on moving whatever the flags say. Random numbers come from a small
 * generator whose state each system holds itself.
 */
#include "engine/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldDecoders.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.2831853f;
}  // namespace

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // A one-shot system still counts as playing until its last particle has died, so a Play
        // before then does nothing.
        if (p._playing) return;
        p._playing = true;
        p._emitting = true;
        // With a delay the start bursts are left to Simulate, which emits them when the delay runs
        // out.
        p._delayLeft = std::max(0.f, p.startDelaySeconds);
        p._cycleSeconds = 0;
        p._emitDebt = 0;
        // bursts at the very start of a cycle go out at once
        for (const auto& b : p.bursts)
            if (b.timeSeconds <= 0 && p._delayLeft <= 0) p.Emit(b.count);
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
        p._playing = false;
        p._emitting = false;
        if (behavior == StopBehavior::StopEmittingAndClear) p._particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p._particles.clear(); });
}

float ParticleSystem::NextUnit() {
    // Seeded on first use. The | 1u keeps the seed from being 0, a state the shifts below could
    // never leave.
    if (_seed == 0) _seed = static_cast<uint32_t>(GetInstanceID() * 2654435761u) | 1u;
    _seed ^= _seed << 13;
    _seed ^= _seed >> 17;
    _seed ^= _seed << 5;
    // 24 bits fit a float exactly; the result runs from 0 to 1, both included.
    return static_cast<float>(_seed & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float ParticleSystem::scaleFactor() const {
    const Vector3 s = glm::abs(transform().lossyScale());
    return (s.x + s.y + s.z) / 3.f;
}

void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    const Vector3 up = t.up();
    const Vector3 side = t.right();
    const Vector3 forward = t.forward();
    const float scale = scaleFactor();
    // Capped at 89 degrees because the tangent grows without bound towards 90; 45 degrees gives a
    // spread of 1.
    const float spread = std::tan(std::clamp(coneAngle, 0.f, 89.f) * kDeg2Rad);
    // What exceeds maxParticles is dropped, not owed: with 990 alive and a limit of 1000, a count
    // of 50 adds 10.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        Vector3 origin = t.position();
        if (shapeRadius > 0) {
            // uniform over the disc, then through the transform so a scaled object stretches it
            const float r = shapeRadius * std::sqrt(NextUnit());
            const float a = NextUnit() * kTwoPi;
            origin = t.TransformPoint(Vector3(r * std::cos(a), 0, r * std::sin(a)));
        }
        Vector3 dir = up + side * ((NextUnit() * 2 - 1) * spread) + forward * ((NextUnit() * 2 - 1) * spread);
        dir = glm::normalize(dir);
        _particles.push_back({origin, dir * (startSpeed * scale), 0, std::max(0.f, startLifetimeSeconds),
                              startSize * scale, startColor});
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    // age and move what is alive
    const Vector3 gravity{0, -kGravity * gravityModifier, 0};
    for (auto& p : _particles) {
        p.ageSeconds += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.ageSeconds >= p.lifetimeSeconds; });

    if (_emitting) {
        float step = seconds;
        if (_delayLeft > 0) {
            // Time left after the delay counts towards the cycle: a 0.3 s delay in a 0.5 s step
            // leaves 0.2 s of emission.
            const float used = std::min(_delayLeft, step);
            _delayLeft -= used;
            step -= used;
            if (_delayLeft <= 0)
                for (const auto& b : bursts)
                    if (b.timeSeconds <= 0) Emit(b.count);
        }
        const float cycle = std::max(1e-4f, durationSeconds);
        // at most a few cycles per frame; a remainder too small to move the clock ends the loop
        for (int pass = 0; pass < 16 && step > 0 && _emitting; ++pass) {
            const float from = _cycleSeconds;
            const float to = std::min(cycle, from + step);
            if (!(to > from) && to < cycle) break;
            step -= to - from;
            _emitDebt += (to - from) * std::max(0.f, rateOverTime);
            // the margin keeps 20/s x 0.25 s at 5 despite rounding in the sum
            const int due = static_cast<int>(std::floor(_emitDebt + 1e-4f));
            if (due > 0) {
                Emit(due);
                // Keeps the fraction for later: 10/s at 0.016 s adds 0.16 a frame, so the seventh
                // frame reaches 1.12, emits one and carries 0.12.
                _emitDebt -= static_cast<float>(due);
            }
            // The window leaves out its start and includes its end, so neighbouring steps don't
            // fire a burst twice; bursts at 0 go out where a cycle begins.
            for (const auto& b : bursts)
                if (b.timeSeconds > from && b.timeSeconds <= to) Emit(b.count);
            _cycleSeconds = to;
            if (to >= cycle) {
                if (looping) {
                    // The unused part of the step runs on into the new cycle: at 4.9 s of 5 with a
                    // step of 0.3 s, 0.2 s remain.
                    _cycleSeconds = 0;
                    for (const auto& b : bursts)
                        if (b.timeSeconds <= 0) Emit(b.count);
                } else {
                    _emitting = false;
                }
            }
        }
    }
    if (_playing && !_emitting && !looping && _particles.empty()) _playing = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() {
    const TimeState* time = TimeState::Current();
    if (!time) return;
    Simulate(static_cast<float>(useUnscaledTime ? time->unscaledDeltaTime : time->deltaTime));
}

bool DecodeValue(const DataValue& value, ParticleBurst& out, std::string& error) {
    if (!ObjectWithKeys(value, {"time", "count"}, error)) return false;
    if (!ReadMember(value, "time", out.timeSeconds, error) || !ReadMember(value, "count", out.count, error))
        return false;
    // Checked after reading, so `out` already holds the rejected values when this returns false.
    if (out.timeSeconds < 0 || out.count < 0) {
        error = "a burst's \"time\" and \"count\" must not be negative";
        return false;
    }
    return true;
}

}  // namespace engine
