/*
 * Hands out material copies from a map kept by the current world: Get loads the asset and CopyFor
 * finds or makes the copy.
 */
#include "engine/content/SharedMaterials.h"

#include "engine/resources/Resources.h"

namespace engine {

std::shared_ptr<Material> SharedMaterials::Get(std::string_view path) {
    return CopyFor(std::string(path), Resources::Load<Material>(path));
}

std::shared_ptr<Material> SharedMaterials::CopyFor(const std::string& path,
                                                   const std::shared_ptr<const Material>& asset) {
    if (!asset) return nullptr;
    World* world = World::Current();
    if (!world) return Material::CopyOf(*asset, asset->name);
    auto& copies = world->Service<SharedMaterials>()._copies;
    // The path alone is the key; `asset` is copied only when the path is new.
    auto it = copies.find(path);
    if (it != copies.end()) return it->second;
    auto copy = Material::CopyOf(*asset, asset->name);
    copies.emplace(path, copy);
    return copy;
}

}  // namespace engine
