/*
 * Gives a renderer the world-space box of its filter's mesh, falling back to the base class's
 * point when there is none.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    auto mesh = filter ? filter->mesh() : nullptr;
    if (!mesh) return Renderer::bounds();
    return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
