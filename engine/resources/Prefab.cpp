/*
 * Turns a compiled template into live objects. The four Instantiate overloads end in one build
 * step, the shared_ptr ones after a null check. That step begins construction, fills the tree from
 * its nodes, resolves references, applies a given pose and only then finishes construction.
 */
#include "engine/resources/Prefab.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/JsonAccess.h"
#include "engine/resources/TemplateData.h"

namespace engine {
namespace {

// `position` and `rotation` come as a pair, both set or both null, so only `position` is tested.
GameObject* Build(const Prefab& prefab, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
    if (!prefab.complete()) {
        detail::LogError(Str("Instantiate: template '", prefab.path(), "' is still loading"), "resources");
        return nullptr;
    }
    World& world = World::Get();
    const detail::TemplateNode& node = prefab.root();
    GameObject* root = world.BeginConstruction(node.EffectiveName() + "(Clone)", parent);
    // Taken before anything else runs: later steps can destroy the root, and the handle's flag
    // then tells whether `root` may still be returned.
    auto handle = root->Handle();
    detail::TemplateBuilder builder;
    builder.Fill(*root, node, detail::RefScope{root, nullptr});
    // References wait until the whole tree is filled, since one may name an object built after the
    // object that holds it.
    builder.ResolveRefs();
    if (position) root->transform().SetPositionAndRotation(*position, *rotation);
    if (!handle->alive) return nullptr;
    world.FinishConstruction(*root);
    return handle->alive ? root : nullptr;
}

GameObject* Held(const std::shared_ptr<const Prefab>& prefab, Transform* parent, const Vector3* position,
                 const Quaternion* rotation) {
    if (!prefab) {
        detail::LogError("Instantiate: the template to instantiate is null", "resources");
        return nullptr;
    }
    return Build(*prefab, parent, position, rotation);
}

}  // namespace

Prefab::Prefab() = default;
Prefab::~Prefab() = default;

const std::string& Prefab::name() const {
    static const std::string none;
    if (!_root) return none;
    // a plain root has its name; an instancing root may take it from its template
    if (_root->name) return *_root->name;
    // A template that is still loading is not asked for its name; the fallback below serves then.
    if (_root->instance && _root->instance->complete()) return _root->instance->name();
    static const std::string fallback = "GameObject";
    return fallback;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return Build(prefab, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Build(prefab, parent, &position, &rotation);
}

GameObject* Instantiate(const std::shared_ptr<const Prefab>& prefab, Transform* parent) {
    return Held(prefab, parent, nullptr, nullptr);
}

GameObject* Instantiate(const std::shared_ptr<const Prefab>& prefab, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    return Held(prefab, parent, &position, &rotation);
}

}  // namespace engine
