/*
 * Turns object paths and screen positions into injected pointer events. Click resolves the path
 * with FindByPath, refreshes the layout, takes the rect's centre and hands it to Tap; Tap and Drag
 * only queue input, so nothing has reacted yet when they return.
 */
#include "engine/ui/UiTestDriver.h"

#include "engine/core/GameObject.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

GameObject* UiTestDriver::FindByPath(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // "Menu/Panel/Play" splits into "Menu" and "Panel/Play". Without a slash, or with only a
    // trailing one, the rest is empty and the root itself is the result.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    auto resolve = [&](GameObject* root) -> GameObject* {
        if (!root || !root->activeInHierarchy()) return nullptr;
        if (rest.empty()) return root;
        Transform* t = root->transform().Find(rest);
        return t && t->gameObject().activeInHierarchy() ? &t->gameObject() : nullptr;
    };
    World& world = World::Get();
    // The active scene is searched before the persistent one. A root with the right name but no
    // active match below it does not end the search, so a later root of the same name can still
    // supply the object.
    for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
        for (GameObject* root : scene->GetRootGameObjects())
            if (root->name == first)
                if (GameObject* found = resolve(root)) return found;
    return resolve(GameObject::Find(first));
}

std::optional<Vector2> UiTestDriver::ScreenCentre(std::string_view path) {
    GameObject* object = FindByPath(path);
    if (!object) return std::nullopt;
    auto* rt = object->GetComponent<RectTransform>();
    if (!rt) return std::nullopt;
    // Runs the full pass rather than LayoutIfStale, so changes made since this frame's pass count.
    UiSystem::Get().LayoutAll();
    return rt->GetWorldRect().center();
}

bool UiTestDriver::Click(std::string_view path, int pointerId) {
    auto centre = ScreenCentre(path);
    if (!centre) {
        Log::Error(Str("UiTestDriver: no active widget at \"", path, "\""), "ui");
        return false;
    }
    Tap(*centre, pointerId);
    return true;
}

void UiTestDriver::Tap(Vector2 screenPos, int pointerId) {
    Input::InjectPointerDown(pointerId, screenPos);
    Input::InjectPointerUp(pointerId, screenPos);
}

void UiTestDriver::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
    Input::InjectPointerDown(pointerId, from);
    if (steps < 1) steps = 1;
    // Steps are evenly spaced and the last lands on the end point: 0 to 100 in 4 steps moves to
    // 25, 50, 75 and 100.
    for (int i = 1; i <= steps; ++i)
        Input::InjectPointerMove(pointerId,
                                 from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Input::InjectPointerUp(pointerId, to);
}

}  // namespace engine
