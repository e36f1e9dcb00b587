#pragma once

#include "game/core/QVBehaviour.h"

namespace game {

// Marks an object holding in-game ad surfaces that exists only for players of the
// "gadsme" sample: on its first frame the object stays active for them and switches
// itself off for everyone else.
class InappAdDisplay : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<InappAdDisplay>& type) {
        type.Name("InappAdDisplay").Base<QVBehaviour>();
    }

    void Start() override;
};

}  // namespace game
