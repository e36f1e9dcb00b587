/*
 * Takes the light's direction from its transform, so turning the object turns the light.
 */
#include "engine/graphics/Light.h"

#include "engine/core/GameObject.h"

namespace engine {

Vector3 Light::direction() const {
    return transform().forward();
}

}  // namespace engine
