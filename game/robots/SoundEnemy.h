#pragma once

#include "game/core/QVBehaviour.h"

namespace game {

// On a robot model: footstep sounds that its walking animations call by name. The
// volume falls off with the distance to the scene's Player object (silent from 100 on).
class SoundEnemy : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<SoundEnemy>& type);

    // "Footstep_Wood1".."4" at ((100 - d) / 100) / 3.
    void SoundFootstep();
    // "Footstep_Spider1".."4" at ((100 - d) / 100) / 10.
    void SoundFootstepSpider();

private:
    void Footstep(const char* baseName, float divider);
};

}  // namespace game
