/*
 * Replaces the materials in a renderer's slots, or reads and edits the colour of its materials,
 * skipping null ones.
 */
#include "game/utils/QvRendererExtensions.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"

namespace game {

void QvRendererExtensions::ChangeAllMaterial(engine::Renderer& that,
                                             const std::shared_ptr<engine::Material>& m) {
    for (auto& slot : that.sharedMaterials) slot = m;
}

// A result of 0 can mean a missing first material as well as full transparency.
float QvRendererExtensions::GetOpacity(engine::Renderer& that) {
    auto first = that.material();
    return first ? first->color.a : 0.f;
}

void QvRendererExtensions::SetOpacity(engine::Renderer& that, float a) {
    for (const auto& m : that.materials())
        if (m) m->color.a = a;
}

// Unlike SetOpacity, this overwrites alpha too.
void QvRendererExtensions::SetColor(engine::Renderer& that, const engine::Color& color) {
    for (const auto& m : that.materials())
        if (m) m->color = color;
}

}  // namespace game
