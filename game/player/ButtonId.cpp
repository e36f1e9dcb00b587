/*
 * Lights one button of the remote by swapping its material and tinting its image. The button
 * counts as lit after the call even when it has neither part to change.
 */
#include "game/player/ButtonId.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Image.h"

namespace game {

void ButtonId::Describe(engine::TypeInfo<ButtonId>& type) {
    type.Name("ButtonId").Base<QVBehaviour>().Field("id", &ButtonId::id);
}

void ButtonId::ActiveButton(const std::shared_ptr<engine::Material>& mat, const engine::Color& imageColor) {
    if (auto* renderer = GetComponent<engine::MeshRenderer>(); renderer && mat)
        renderer->SetSharedMaterial(mat);
    if (auto* image = GetComponentInChildren<engine::Image>(true)) image->color = imageColor;
    _lit = true;
}

}  // namespace game
