#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A burst of particles at a point of each emission cycle.
struct ParticleBurst {
    float timeSeconds = 0;  // from the start of the cycle
    int count = 10;
};

class DataValue;
// {"time": seconds, "count": n}, neither negative.
bool DecodeValue(const DataValue& value, ParticleBurst& out, std::string& error);

// Emits particles from the object's position (or a disc around it) in a cone around its up
// axis and ages them. The system follows its transform's scale: the emission disc is
// stretched by it, and start size and speed are multiplied by its mean absolute axis, so a
// grown effect is bigger and a scale of 0 emits nothing visible. The
// simulation runs headless (only positions, sizes and colours are kept; drawing is
// the renderer's), each frame in Update, so particle counts follow emission and
// lifetime. It plays when activated if playOnAwake. A cycle lasts `durationSeconds`;
// a looping system starts another, a non-looping one stops emitting and stops playing
// once its last particle has died.
class ParticleSystem final : public Component {
public:
    static void Describe(TypeInfo<ParticleSystem>& type) {
        type.Name("ParticleSystem")
            .Field("duration", &ParticleSystem::durationSeconds)
            .Field("looping", &ParticleSystem::looping)
            .Field("playOnAwake", &ParticleSystem::playOnAwake)
            .Field("startDelay", &ParticleSystem::startDelaySeconds)
            .Field("startLifetime", &ParticleSystem::startLifetimeSeconds)
            .Field("startSpeed", &ParticleSystem::startSpeed)
            .Field("startSize", &ParticleSystem::startSize)
            .Field("startColor", &ParticleSystem::startColor)
            .Field("gravityModifier", &ParticleSystem::gravityModifier)
            .Field("rateOverTime", &ParticleSystem::rateOverTime)
            .Field("maxParticles", &ParticleSystem::maxParticles)
            .Field("shapeRadius", &ParticleSystem::shapeRadius)
            .Field("coneAngle", &ParticleSystem::coneAngle)
            .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
            .Field("bursts", &ParticleSystem::bursts);
    }

    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct Particle {
        Vector3 position;  // world space
        Vector3 velocity;  // world units per second
        float ageSeconds = 0;
        float lifetimeSeconds = 1;
        float size = 1;
        Color color;
    };

    float durationSeconds = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startDelaySeconds = 0;
    float startLifetimeSeconds = 5;
    float startSpeed = 5;  // world units per second
    float startSize = 1;
    Color startColor = Color::White();
    float gravityModifier = 0;  // times 9.81 units per second squared, downwards
    float rateOverTime = 10;    // particles per second while emitting
    int maxParticles = 1000;
    // Particles start anywhere on a disc of this radius in the object's local x-z plane
    // (0: at its position).
    float shapeRadius = 0;
    // Half-angle in degrees of the cone of start directions around the up axis (0..89).
    float coneAngle = 25;
    bool useUnscaledTime = false;
    std::vector<ParticleBurst> bursts;

    // Starts a new cycle (also on child systems when withChildren); does nothing to a
    // system that is already playing.
    void Play(bool withChildren = true);
    // Stops emitting; live particles age out unless cleared.
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances the system by `seconds` (Update calls this with the frame time).
    void Simulate(float seconds);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    // Not playing and no particle left.
    bool isStopped() const { return !_playing && _particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    // Seconds into the current cycle.
    float time() const { return _cycleSeconds; }
    // What start size and speed are multiplied by: the mean of the transform's absolute
    // world scale axes.
    float scaleFactor() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class Fn>
    void ForSelfAndChildren(bool withChildren, Fn&& fn);
    float NextUnit();  // own generator, so effects never disturb the game's Random

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emitting = false;
    float _delayLeft = 0;
    float _cycleSeconds = 0;
    float _emitDebt = 0;  // fractional particles owed by the rate
    uint32_t _seed = 0;
};

}  // namespace engine
