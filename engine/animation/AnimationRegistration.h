#pragma once

namespace engine {

// Makes the animation components creatable by name ("Animator"). Call once at start-up.
void RegisterAnimationTypes();

}  // namespace engine
