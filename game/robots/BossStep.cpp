/*
 * Lights or darkens a progress pip by switching its validated object, and can swap the pip's own
 * picture for a larger one; each call does nothing when the object or image is absent.
 */
#include "game/robots/BossStep.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void BossStep::Describe(engine::TypeInfo<BossStep>& type) {
    type.Name("BossStep")
        .Base<QVBehaviour>()
        .Field("validated", &BossStep::validated)
        .Field("largeStep", &BossStep::largeStep)
        .Callable("StepOn", &BossStep::StepOn)
        .Callable("StepOff", &BossStep::StepOff)
        .Callable("UseLargeStep", &BossStep::UseLargeStep);
}

void BossStep::StepOn() {
    if (validated) validated->SetActive(true);
}

void BossStep::StepOff() {
    if (validated) validated->SetActive(false);
}

void BossStep::UseLargeStep() {
    if (auto* image = GetComponent<engine::Image>()) {
        image->sprite = largeStep;
        // Comes after the sprite is set, because the native size is taken from it.
        image->SetNativeSize();
    }
}

}  // namespace game
