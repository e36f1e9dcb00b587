#pragma once

#include "game/core/QVBehaviour.h"

namespace game {

// An empty marker component; nothing looks it up.
class Shortcut : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<Shortcut>& type) { type.Name("Shortcut").Base<QVBehaviour>(); }
};

}  // namespace game
