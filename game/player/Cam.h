#pragma once

#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class Camera;
}

namespace game {

// The scene's camera holder, reached through QVBehaviour's cam(). qvCamera is the worn
// avatar's camera: each avatar sets it on its first frame, and Player::ChangeSkin sets it
// at once for the new avatar.
class Cam : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<Cam>& type);

    engine::Ref<engine::Camera> qvCamera;

    // Sets qvCamera's field of view to 72 degrees (nothing without a camera) and hands the
    // camera to the in-game ad client when that client runs.
    void UpdateCam();

    static constexpr float kFieldOfViewDegrees = 72.0f;
};

}  // namespace game
