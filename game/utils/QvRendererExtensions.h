#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace game {

// Colour and material edits over a renderer's own material copies.
class QvRendererExtensions {
public:
    // Every slot becomes `m` (as many slots as before; nothing without slots).
    static void ChangeAllMaterial(engine::Renderer& that, const std::shared_ptr<engine::Material>& m);
    // The alpha of the first material's colour; 0 without materials.
    static float GetOpacity(engine::Renderer& that);
    // Every material keeps its red, green and blue and gets alpha `a`.
    static void SetOpacity(engine::Renderer& that, float a);
    static void SetColor(engine::Renderer& that, const engine::Color& color);
};

}  // namespace game
