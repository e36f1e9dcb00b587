#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class Enemy;
class QVBehaviour;

// What the powers share: the sphere query that picks the robots they act on, and their
// sounds through the hub (empty key, 0.03 s between repeats; nothing without a hub).
struct PowerSupport {
    // Which robots a query keeps.
    enum class Pick { AnyRobot, StationRobots, HostileStationRobots };

    // One entry per collider touching the sphere whose object, or nearest ancestor, holds an
    // Enemy that passes `pick`, in the physics engine's order; a robot with two colliders
    // inside is listed twice. Held weakly: a robot destroyed later reads as empty.
    static std::vector<engine::Ref<Enemy>> GetAllEnemy(const engine::Vector3& centre, float radius,
                                                       Pick pick);

    static void Play(const QVBehaviour& from, const std::string& name, float volume, float pitch);
    // A pitch drawn uniformly from `low` to `high`.
    static void PlayRandomPitch(const QVBehaviour& from, const std::string& name, float volume,
                                float low = 0.8f, float high = 1.2f);
    // `base` followed by a whole number drawn from `from` to `to`, both included.
    static std::string Numbered(const std::string& base, int from, int to);
    // The unit vector from `from` to `to`; zero when they are 1e-5 or less apart.
    static engine::Vector3 Direction(const engine::Vector3& from, const engine::Vector3& to);
};

}  // namespace game
