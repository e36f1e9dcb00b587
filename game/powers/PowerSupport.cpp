/*
 * Gathers the robot query, sound calls and small vector and name helpers that the powers share. It
 * holds no state of its own: each sound call reaches the sound manager through the calling
 * component's hub. PlayRandomPitch only draws a pitch and hands over to Play.
 */
#include "game/powers/PowerSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/QVBehaviour.h"
#include "game/map/Step.h"
#include "game/robots/Enemy.h"
#include "nexari/QVManager.h"
#include "nexari/Sound/SoundManager.h"

namespace game {
namespace {
constexpr float kRepeatDelta = 0.03f;
}

std::vector<engine::Ref<Enemy>> PowerSupport::GetAllEnemy(const engine::Vector3& centre, float radius,
                                                          Pick pick) {
    std::vector<engine::Ref<Enemy>> found;
    // Written as a negation so that a NaN radius also gives an empty list, like zero or a negative
    // one.
    if (!(radius > 0)) return found;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, radius)) {
        Enemy* e = collider ? collider->gameObject().GetComponentInParent<Enemy>() : nullptr;
        if (!e) continue;
        // Both station picks need hisStep to be set; the hostile pick adds the isEnemy test below,
        // so an ally on the station passes only StationRobots and AnyRobot.
        if (pick != Pick::AnyRobot && !e->hisStep) continue;
        if (pick == Pick::HostileStationRobots && !e->isEnemy) continue;
        found.emplace_back(e);
    }
    return found;
}

void PowerSupport::Play(const QVBehaviour& from, const std::string& name, float volume, float pitch) {
    nexari::QVManager* hub = from.qvManager();
    if (nexari::SoundManager* sounds = hub ? hub->soundManager() : nullptr)
        sounds->PlayEffect(name, volume, pitch, std::string(), kRepeatDelta);
}

void PowerSupport::PlayRandomPitch(const QVBehaviour& from, const std::string& name, float volume, float low,
                                   float high) {
    Play(from, name, volume, engine::Random::Range(low, high));
}

std::string PowerSupport::Numbered(const std::string& base, int from, int to) {
    // The integer Range leaves out its upper bound, hence the + 1: Numbered("Cat", 1, 5) draws
    // from 1 up to but not including 6, giving Cat1 to Cat5.
    return base + std::to_string(engine::Random::Range(from, to + 1));
}

engine::Vector3 PowerSupport::Direction(const engine::Vector3& from, const engine::Vector3& to) {
    const engine::Vector3 d = to - from;
    const float length = glm::length(d);
    // The threshold avoids dividing by a length near zero. From the origin to (3, 0, 4) the length
    // is 5 and the result is (0.6, 0, 0.8).
    return length > 1e-5f ? d / length : engine::vec3::zero;
}

}  // namespace game
