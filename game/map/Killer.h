#pragma once

#include "game/core/QVBehaviour.h"

namespace engine {
class Collider;
}

namespace game {

// A trigger zone of a map that removes robots entering it: hostile ones with killEnemy,
// allies with killAlly; other robots and bodies pass.
class Killer : public QVBehaviour {
public:
    bool killEnemy = true;
    bool killAlly = true;

    static void Describe(engine::TypeInfo<Killer>& type) {
        type.Name("Killer")
            .Base<QVBehaviour>()
            .Field("killEnemy", &Killer::killEnemy)
            .Field("killAlly", &Killer::killAlly);
    }

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
