#pragma once

namespace engine {
class Transform;
}

namespace game {

class QVTransformExtensions {
public:
    // Local position zero, no local rotation, local scale one; returns `that`.
    static engine::Transform& ResetLocalTransform(engine::Transform& that);
    // World position zero, no world rotation, local scale one; returns `that`.
    static engine::Transform& ResetWorldTransform(engine::Transform& that);
};

}  // namespace game
