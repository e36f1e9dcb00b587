#pragma once

#include "engine/core/Component.h"

namespace nexari {

// Accompanies the hub (on the same object) in the editor; it has no behaviour of its own.
class QVManagerEditor : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<QVManagerEditor>& type) { type.Name("QVManagerEditor"); }
};

}  // namespace nexari
