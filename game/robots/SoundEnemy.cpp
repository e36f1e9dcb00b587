/*
 * Plays footsteps on request of the walking animations: both callable methods hand a sound name
 * and a divider to Footstep, which sets the volume by distance and draws one of four variants.
 */
#include "game/robots/SoundEnemy.h"

#include <string>

#include "engine/core/Transform.h"
#include "game/player/Player.h"
#include "game/robots/RobotSounds.h"

namespace game {
namespace {
constexpr float kHearingDistance = 100.f;
}

void SoundEnemy::Describe(engine::TypeInfo<SoundEnemy>& type) {
    type.Name("SoundEnemy")
        .Base<QVBehaviour>()
        .Callable("SoundFootstep", &SoundEnemy::SoundFootstep)
        .Callable("SoundFootstepSpider", &SoundEnemy::SoundFootstepSpider);
}

void SoundEnemy::SoundFootstep() {
    Footstep("Footstep_Wood", 3.f);
}
void SoundEnemy::SoundFootstepSpider() {
    Footstep("Footstep_Spider", 10.f);
}

void SoundEnemy::Footstep(const char* baseName, float divider) {
    const Player* p = player();
    if (!p) return;
    const float d = glm::distance(transform().position(), p->transform().position());
    // Also keeps the volume below from turning negative. At d = 50 it is 0.5 / 3, about 0.17, for
    // the wooden step and 0.5 / 10 = 0.05 for the spider.
    if (d >= kHearingDistance) return;
    RobotSounds::Play(*this, baseName + std::to_string(RobotSounds::Draw(1, 4)),
                      ((kHearingDistance - d) / kHearingDistance) / divider);
}

}  // namespace game
