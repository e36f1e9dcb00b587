/*
 * Finds, creates and edits objects in a hierarchy by walking Transform children and going from
 * each transform back to its game object. The lookups share three private walkers: one tests
 * direct children with a condition given by the caller, one stops at the first match in the
 * subtree, and one gathers matches into a list. A public lookup runs its walker and only then logs
 * a miss, if asked to; the starting object itself is not tested. The material and fade edits reach
 * their targets through component queries instead.
 */
#include "game/utils/QvGameObjectExtensions.h"

#include "engine/animation/Tweens.h"
#include "engine/animation/UiTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/utils/QvRendererExtensions.h"

namespace game {
namespace {

void Missing(const engine::GameObject& that, std::string_view n) {
    engine::Log::Error(that.name + " do not have object " + std::string(n), "game");
}

// A child's whole subtree is searched before its next sibling, so with children A (holding X) and
// X, the X below A is returned.
engine::GameObject* FindRec(const engine::GameObject& that, std::string_view n) {
    const engine::Transform& t = that.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->gameObject();
        if (child.name == n) return &child;
        if (engine::GameObject* below = FindRec(child, n)) return below;
    }
    return nullptr;
}

void CollectRec(const engine::GameObject& that, std::string_view n, std::vector<engine::GameObject*>& out) {
    const engine::Transform& t = that.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->gameObject();
        // Descending only on a mismatch means that an X inside an X adds one entry, while two
        // sibling X add two.
        if (child.name == n)
            out.push_back(&child);
        else
            CollectRec(child, n, out);
    }
}

template <class Match>
engine::GameObject* FindChild(const engine::GameObject& that, Match&& match) {
    const engine::Transform& t = that.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->gameObject();
        if (match(child.name)) return &child;
    }
    return nullptr;
}

}  // namespace

engine::GameObject* QvGameObjectExtensions::GetChildGameObjectByName(const engine::GameObject& that,
                                                                     std::string_view n, bool assert) {
    // The lambda's view of `n` need only last for this call, because FindChild does not keep it.
    engine::GameObject* found = FindChild(that, [n](const std::string& name) { return name == n; });
    if (!found && assert) Missing(that, n);
    return found;
}

engine::GameObject* QvGameObjectExtensions::GetChildGameObjectByNameStart(const engine::GameObject& that,
                                                                          std::string_view n, bool assert) {
    // substr clamps to the name's length, so a name shorter than `n` compares unequal instead of
    // throwing; an empty `n` matches the first child.
    engine::GameObject* found = FindChild(
        that, [n](const std::string& name) { return std::string_view(name).substr(0, n.size()) == n; });
    if (!found && assert) Missing(that, n);
    return found;
}

engine::GameObject* QvGameObjectExtensions::GetChildGameObjectByNameRec(const engine::GameObject& that,
                                                                        std::string_view n, bool assert) {
    engine::GameObject* found = FindRec(that, n);
    if (!found && assert) Missing(that, n);
    return found;
}

std::vector<engine::GameObject*> QvGameObjectExtensions::GetChildGameObjectsByNameRec(
    const engine::GameObject& that, std::string_view n, bool assert) {
    std::vector<engine::GameObject*> out;
    CollectRec(that, n, out);
    if (out.empty() && assert) Missing(that, n);
    return out;
}

engine::GameObject* QvGameObjectExtensions::AddGameObject(engine::GameObject& that, std::string n) {
    engine::GameObject* child = engine::GameObject::Create(std::move(n));
    child->transform().SetParent(&that.transform(), true);
    return child;
}

engine::GameObject* QvGameObjectExtensions::AddGameObjectRT(engine::GameObject& that, std::string n, float x,
                                                            float y) {
    // Position and scale are set after parenting because they are relative to the parent.
    engine::GameObject* child = engine::GameObject::Create(std::move(n));
    auto* rect = child->AddComponent<engine::RectTransform>();
    child->transform().SetParent(&that.transform(), false);
    child->transform().SetLocalPosition({0, 0, 0});
    child->transform().SetLocalScale({1, 1, 1});
    if (rect) rect->SetSizeDelta({x, y});
    return child;
}

// The walk does not test whether a child is active, so hidden branches change layer too; children
// added later do not.
void QvGameObjectExtensions::SetLayerRec(engine::GameObject& that, int layer) {
    that.layer = layer;
    engine::Transform& t = that.transform();
    for (int i = 0; i < t.childCount(); ++i) SetLayerRec(t.GetChild(i)->gameObject(), layer);
}

void QvGameObjectExtensions::ChangeAllMaterial(engine::GameObject& that,
                                               const std::shared_ptr<engine::Material>& mat) {
    // Inactive objects are left out of the query, so a branch hidden now still has its old
    // materials when it is shown later.
    for (engine::Renderer* r : that.GetComponentsInChildren<engine::Renderer>(false))
        QvRendererExtensions::ChangeAllMaterial(*r, mat);
}

void QvGameObjectExtensions::FadeAll(engine::GameObject& that, float fade, float time) {
    // Older tweens are finished before the new one starts, so that two fades do not write the same
    // alpha in turn.
    auto fadeOne = [fade, time](engine::Graphic& graphic) {
        engine::Tweens::Kill(graphic, true);
        engine::UiTweens::DOFade(graphic, fade, time);
    };
    // Images and texts are queried separately; a graphic that is neither keeps its alpha.
    for (engine::Image* image : that.GetComponentsInChildren<engine::Image>(false)) fadeOne(*image);
    for (engine::Text* text : that.GetComponentsInChildren<engine::Text>(false)) fadeOne(*text);
}

}  // namespace game
