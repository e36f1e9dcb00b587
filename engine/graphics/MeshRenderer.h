#pragma once

#include "engine/graphics/Renderer.h"

namespace engine {

// Draws the object's MeshFilter mesh with its materials.
class MeshRenderer final : public Renderer {
public:
    static void Describe(TypeInfo<MeshRenderer>& type) { type.Name("MeshRenderer").Base<Renderer>(); }

    // The mesh's local bounds carried through the object's transform; a point at the
    // object's position when it has no mesh.
    Bounds bounds() const override;
};

}  // namespace engine
