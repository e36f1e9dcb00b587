/*
 * Registers Animator with the type registry, the one type handled here.
 */
#include "engine/animation/AnimationRegistration.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace engine {

void RegisterAnimationTypes() {
    TypeRegistry::Register<Animator>();
}

}  // namespace engine
