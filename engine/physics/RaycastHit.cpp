/*
 * Looks up the rigidbody and transform through the hit collider on each call, giving null once
 * that collider is gone.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const {
    Collider* hit = collider.get();
    return hit ? hit->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* hit = collider.get();
    return hit ? &hit->transform() : nullptr;
}

}  // namespace engine
