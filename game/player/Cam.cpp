#include "game/player/Cam.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"

namespace game {

void Cam::Describe(engine::TypeInfo<Cam>& type) {
    type.Name("Cam").Base<QVBehaviour>().Field("qvCamera", &Cam::qvCamera);
}

void Cam::UpdateCam() {
    if (auto* camera = qvCamera.get()) camera->fieldOfView = kFieldOfViewDegrees;
}

}  // namespace game
