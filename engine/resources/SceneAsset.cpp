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
    builder.ResolveRefs();
    std::vector<std::shared_ptr<ObjectHandle>> handles;
    for (GameObject* root : built) handles.push_back(root->Handle());
    // an earlier root's hooks may destroy a later root
    for (size_t i = 0; i < built.size(); ++i)
        if (handles[i]->alive) world.FinishConstruction(*built[i]);
}

}  // namespace engine
