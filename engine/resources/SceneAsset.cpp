/*
 * Holds a scene's root nodes and turns them into live objects. Build creates every root object
 * first, then fills each through one TemplateBuilder, so a reference in the first root can reach
 * the last.
 */
#include "engine/resources/SceneAsset.h"

#include "engine/core/World.h"
#include "engine/resources/TemplateData.h"

namespace engine {

void SceneAssetAccess::Set(SceneAsset& s, std::string path, std::vector<detail::TemplateNode> roots) {
    s._path = std::move(path);
    s._roots = std::make_unique<std::vector<detail::TemplateNode>>(std::move(roots));
}

SceneAsset::SceneAsset() : _roots(std::make_unique<std::vector<detail::TemplateNode>>()) {}
SceneAsset::~SceneAsset() = default;

void SceneAsset::Build() const {
    World& world = World::Get();
    std::vector<GameObject*> built;
    built.reserve(_roots->size());
    for (const auto& node : *_roots) built.push_back(world.BeginConstruction(node.EffectiveName(), nullptr));
    detail::TemplateBuilder builder;
    for (size_t i = 0; i < built.size(); ++i)
        builder.Fill(*built[i], (*_roots)[i], detail::RefScope{built[i], &built});
    // Must run while `built` is in scope, since each queued RefScope points to it.
    builder.ResolveRefs();
    // one wake pass over every root, so wake order holds across the whole scene
    world.FinishConstruction(built);
}

}  // namespace engine
