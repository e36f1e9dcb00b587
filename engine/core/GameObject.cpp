/*
 * Object lifetime and lookup, with creation, activation and component adding handed to the World
 * singleton, which keeps that bookkeeping in one place.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject() = default;

GameObject::~GameObject() {
    // children first, then components in reverse order of addition
    _transform->_children.clear();
    while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(std::string objectName, Transform* parent) {
    return World::Get().CreateObject(std::move(objectName), parent);
}

GameObject* GameObject::Find(std::string_view objectName) {
    GameObject* found = nullptr;
    World::Get().ForEachObject(false, [&](GameObject& o) {
        // The walk goes on after a match, so the check on found keeps the first one.
        if (!found && o.name == objectName) found = &o;
    });
    return found;
}

void GameObject::SetActive(bool value) {
    World::Get().SetActive(*this, value);
}

Scene* GameObject::scene() const {
    // Only a root stores its scene, so a child's own pointer would not answer this.
    const Transform* t = _transform;
    while (t->parent()) t = t->parent();
    return t->gameObject()._scene;
}

Component* GameObject::AddComponent(const TypeDesc& type) {
    return World::Get().AddComponent(*this, type);
}

}  // namespace engine
