#include "game/player/Cam.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/vendor/VendorClients.h"

namespace game {

void Cam::Describe(engine::TypeInfo<Cam>& type) {
    type.Name("Cam").Base<QVBehaviour>().Field("qvCamera", &Cam::qvCamera);
}

void Cam::UpdateCam() {
    if (auto* camera = qvCamera.get()) camera->fieldOfView = kFieldOfViewDegrees;
    // The in-game ad client sees its surfaces through the worn avatar's camera; once it runs,
    // a new camera reaches it here (it cannot read this holder itself).
    engine::InGameAdsClient& ads = engine::VendorClients::InGameAds();
    if (ads.IsInitialized()) ads.SetCamera(qvCamera);
}

}  // namespace game
