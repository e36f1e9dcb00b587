/*
 * Looks the Ref up on each call, so a destroyed object yields null.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Collision::transform() const {
    GameObject* object = gameObject.get();
    return object ? &object->transform() : nullptr;
}

}  // namespace engine
