#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldDecoders.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// Data a module derives from an object's components and keeps with the object (the UI keeps
// which components are its parts), so a walk over many objects reaches it without a lookup.
// Dropped with the object; GameObject::componentsVersion tells when to derive it again.
class ObjectCache {
public:
    virtual ~ObjectCache() = default;
};

// An object of the scene: name, tag, layer, an active switch, a Transform and its
// components. Create with GameObject::Create or Instantiate; destroy with Destroy.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new active object with a Transform, a root of the active scene or a child of `parent`.
    static GameObject* Create(std::string objectName = "New Game Object", Transform* parent = nullptr);
    // The first active object with this name, searching every loaded scene; null when none.
    static GameObject* Find(std::string_view objectName);

    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return *_transform; }
    const Transform& transform() const { return *_transform; }
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Activation wakes components that never woke and enables the enabled ones;
    // deactivation disables them and stops their routines.
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    Scene* scene() const;

    // Adds a component; on an object active in the hierarchy it wakes at once.
    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeDesc& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then descendants depth-first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each ancestor.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // Changes whenever a component is added to or removed from the object.
    uint64_t componentsVersion() const { return _componentsVersion; }
    // The object's cache of type C (derived from ObjectCache), made on first use; it lives
    // as long as the object.
    template <class C>
    C& Cache();

private:
    friend class World;
    friend class HookLists;
    friend class RoutineRunner;
    friend class Transform;
    GameObject();

    // Calls fn on self and every descendant, pre-order; stops descending below objects
    // that are inactive unless includeInactive.
    template <class Fn>
    void Visit(bool includeInactive, Fn&& fn) const;

    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    uint64_t _componentsVersion = 1;
    // keyed per cache type; the first one made is kept inline
    const void* _firstCacheKey = nullptr;
    std::unique_ptr<ObjectCache> _firstCache;
    std::vector<std::pair<const void*, std::unique_ptr<ObjectCache>>> _caches;
    Scene* _scene = nullptr;  // set on roots only
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _constructing = false;  // inside an Instantiate: hooks held back
    bool _destroying = false;
    bool _destroyPending = false;
};

// ---- templates ----

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "only components can be added to objects");
    return static_cast<T*>(AddComponent(TypeRegistry::Of<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class C>
C& GameObject::Cache() {
    static_assert(std::is_base_of_v<ObjectCache, C>, "an object's cache derives from ObjectCache");
    static const char key = 0;  // one address per cache type
    if (_firstCacheKey == &key) return static_cast<C&>(*_firstCache);
    if (!_firstCache) {
        _firstCacheKey = &key;
        _firstCache = std::make_unique<C>();
        return static_cast<C&>(*_firstCache);
    }
    for (auto& [k, cache] : _caches)
        if (k == &key) return static_cast<C&>(*cache);
    _caches.emplace_back(&key, std::make_unique<C>());
    return static_cast<C&>(*_caches.back().second);
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class Fn>
void GameObject::Visit(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !_activeInHierarchy) return;
    fn(*this);
    for (const auto& child : _transform->_children) child->Visit(includeInactive, fn);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // pre-order search, first match wins
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : _transform->_children)
        if (T* found = child->template GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Visit(includeInactive, [&](const GameObject& o) {
        for (const auto& c : o._components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

// ---- type registry templates (need GameObject complete) ----

template <class T>
TypeDesc& TypeRegistry::Of() {
    static TypeDesc* desc = [] {
        auto* d = new TypeDesc();  // lives for the process, referred to by every instance
        d->type = typeid(T);
        d->name = typeid(T).name();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            d->create = []() -> Object* { return new T(); };
        }
        if constexpr (Describable<T>) {
            TypeInfo<T> info(*d);
            T::Describe(info);
        }
        return d;
    }();
    return *desc;
}

template <class T>
void TypeRegistry::Register(std::string typeName) {
    TypeDesc& d = Of<T>();
    if (!typeName.empty()) d.name = std::move(typeName);
    AddNamed(d);
}

template <class T>
template <class B>
TypeInfo<T>& TypeInfo<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    _desc.base = &TypeRegistry::Of<B>();
    if (_desc.wakeOrder == 0) _desc.wakeOrder = _desc.base->wakeOrder;
    return *this;
}

namespace detail {
template <class X>
struct RefTraits : std::false_type {};
template <class U>
struct RefTraits<Ref<U>> : std::true_type {
    using Target = U;
};
template <class X>
struct RefListTraits : std::false_type {};
template <class U>
struct RefListTraits<std::vector<Ref<U>>> : std::true_type {
    using Target = U;
};

template <class U>
U* ResolveTarget(GameObject& target) {
    if constexpr (std::is_same_v<U, GameObject>) {
        return &target;
    } else if constexpr (std::is_same_v<U, Transform>) {
        return &target.transform();
    } else {
        return target.GetComponent<U>();
    }
}
}  // namespace detail

template <class T>
template <class M>
TypeInfo<T>& TypeInfo<T>::Field(std::string fieldName, M T::*member,
                                std::map<std::string, std::string> meta) {
    FieldDesc f;
    f.name = std::move(fieldName);
    f.type = typeid(M);
    f.address = [member](Object& o) -> void* { return &(static_cast<T&>(o).*member); };
    if constexpr (detail::RefTraits<M>::value) {
        using U = typename detail::RefTraits<M>::Target;
        f.assignRef = [](void* field, GameObject& target) {
            U* u = detail::ResolveTarget<U>(target);
            if (!u) return false;
            *static_cast<M*>(field) = Ref<U>(u);
            return true;
        };
    } else if constexpr (detail::RefListTraits<M>::value) {
        using U = typename detail::RefListTraits<M>::Target;
        f.isRefList = true;
        f.assignRef = [](void* field, GameObject& target) {
            U* u = detail::ResolveTarget<U>(target);
            if (!u) return false;
            static_cast<M*>(field)->push_back(Ref<U>(u));
            return true;
        };
    }
    if constexpr (std::is_enum_v<M>) {
        f.assignInteger = [](void* field, long long value) {
            *static_cast<M*>(field) = static_cast<M>(static_cast<std::underlying_type_t<M>>(value));
        };
        using U = std::underlying_type_t<M>;
        f.integerMin = static_cast<long long>(std::numeric_limits<U>::min());
        f.integerMax = std::numeric_limits<U>::max() >
                               static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                           ? std::numeric_limits<long long>::max()
                           : static_cast<long long>(std::numeric_limits<U>::max());
    }
    // the decoder declared beside the field's type comes with the first class that describes it
    FieldDecoders::Offer<M>();
    f.meta = std::move(meta);
    _desc.fields.push_back(std::move(f));
    return *this;
}

}  // namespace engine
