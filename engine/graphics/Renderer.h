#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Bounds.h"
#include "engine/graphics/Material.h"

namespace engine {

// Something drawn with materials. Shared materials are assets used by many renderers;
// material()/materials() give this renderer its own copies, made on first access and
// named after the shared one + " (Instance)". Once a slot has its own copy, that copy
// is what is drawn; the shared material is left as it was.
class Renderer : public Behaviour {
public:
    static void Describe(TypeInfo<Renderer>& type) {
        type.Name("Renderer").Field("materials", &Renderer::sharedMaterials);
    }

    // One per material slot (sub-mesh). Replacing a slot's shared material drops its copy.
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    // The first slot's shared material; null without materials.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The first slot's own copy (made now if needed); null without materials.
    std::shared_ptr<Material> material();
    // Puts `material` in the first slot as this renderer's own (no copy is made).
    void SetMaterial(std::shared_ptr<Material> material);
    // Every slot's own copy, made now where needed.
    std::vector<std::shared_ptr<Material>> materials();
    // What each slot draws: its own copy if it has one, else the shared material.
    std::vector<std::shared_ptr<Material>> drawnMaterials() const;
    // What the first slot draws (as drawnMaterials().front(), without building the list);
    // null without materials. Valid until the slot changes.
    const Material* drawnMaterial() const;

    // The world-space box around what is drawn.
    virtual Bounds bounds() const;
    // Enabled and on an active object.
    bool isVisible() const { return isActiveAndEnabled(); }

protected:
    Renderer() = default;

private:
    struct Own {
        std::shared_ptr<Material> copy;
        Material* source = nullptr;  // the shared material the copy was made from
    };
    std::shared_ptr<Material> OwnAt(size_t slot);

    std::vector<Own> _own;
};

}  // namespace engine
