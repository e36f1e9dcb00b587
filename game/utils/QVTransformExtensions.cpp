/*
 * Resets a transform in place, relative to its parent or to the world, and returns it for
 * chaining.
 */
#include "game/utils/QVTransformExtensions.h"

#include "engine/core/Transform.h"

namespace game {

engine::Transform& QVTransformExtensions::ResetLocalTransform(engine::Transform& that) {
    that.SetLocalPosition({0, 0, 0});
    that.SetLocalRotation(engine::Euler(0, 0, 0));
    that.SetLocalScale({1, 1, 1});
    return that;
}

engine::Transform& QVTransformExtensions::ResetWorldTransform(engine::Transform& that) {
    that.SetPosition({0, 0, 0});
    that.SetRotation(engine::Euler(0, 0, 0));
    // Scale stays local here: a scaled parent still affects the world size.
    that.SetLocalScale({1, 1, 1});
    return that;
}

}  // namespace game
