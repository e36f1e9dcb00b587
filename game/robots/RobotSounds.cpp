/*
 * Passes the robots' sound and vibration requests on to the hub's managers. Each call looks its
 * manager up anew through the component that asks, so nothing is stored here and a missing manager
 * just drops the request. One-shot sounds get a random pitch here, while loops take theirs from
 * the caller.
 */
#include "game/robots/RobotSounds.h"

#include "engine/core/Random.h"
#include "game/core/QVBehaviour.h"
#include "nexari/QVManager.h"
#include "nexari/Sound/SoundManager.h"
#include "nexari/VibrationManager.h"

namespace game {
namespace {
constexpr float kDelta = 0.03f;

nexari::SoundManager* Sounds(const QVBehaviour& from) {
    nexari::QVManager* hub = from.qvManager();
    return hub ? hub->soundManager() : nullptr;
}
nexari::VibrationManager* Vibration(const QVBehaviour& from) {
    nexari::QVManager* hub = from.qvManager();
    return hub ? hub->vibrationManager() : nullptr;
}
}  // namespace

void RobotSounds::Play(const QVBehaviour& from, const std::string& name, float volume) {
    if (auto* sounds = Sounds(from))
        sounds->PlayEffect(name, volume, engine::Random::Range(0.8f, 1.2f), std::string(), kDelta);
}

void RobotSounds::PlayLoop(const QVBehaviour& from, const std::string& name, float volume, float pitch) {
    // The extra true asks for a looping sound, which goes on until Pause is called with the same
    // name.
    if (auto* sounds = Sounds(from)) sounds->PlayEffect(name, volume, pitch, true, std::string(), kDelta);
}

void RobotSounds::Pause(const QVBehaviour& from, const std::string& name) {
    if (auto* sounds = Sounds(from)) sounds->PauseEffect(name);
}

void RobotSounds::HeavyImpact(const QVBehaviour& from) {
    if (auto* vibration = Vibration(from)) vibration->HeavyImpact(kDelta, "");
}

void RobotSounds::SoftImpact(const QVBehaviour& from) {
    if (auto* vibration = Vibration(from)) vibration->SoftImpact(kDelta, "");
}

// The integer Range leaves out its upper bound, hence b + 1: Draw(1, 3) calls Range(1, 4) and
// gives 1, 2 or 3.
int RobotSounds::Draw(int a, int b) {
    return engine::Random::Range(a, b + 1);
}

}  // namespace game
