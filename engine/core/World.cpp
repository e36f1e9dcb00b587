#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
World* gCurrentWorld = nullptr;
// Delayed calls and waits due within this margin of the clock are taken, so that a
// deadline of 1 s is met on the 60th frame of 1/60 s despite rounding in the sum.
constexpr double kDueEpsilon = 1e-6;

bool InvokeLater(const auto& a, const auto& b) {
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
}
}  // namespace

World::World()
    : _activeScene(std::make_unique<Scene>("")),
      _persistentScene(std::make_unique<Scene>("DontDestroyOnLoad")),
      _mainThread(std::make_shared<MainThreadQueue>()) {}

World::~World() {
    World* previous = gCurrentWorld;
    gCurrentWorld = this;
    if (!_quitting) {
        _quitting = true;
        DestroyAllRoots();
    }
    _invokes.clear();
    for (auto& r : _routines)
        if (r.root) std::exchange(r.root, {}).destroy();
    _routines.clear();
    for (auto it = _serviceOrder.rbegin(); it != _serviceOrder.rend(); ++it) _services.erase(*it);
    gCurrentWorld = previous == this ? nullptr : previous;
}

World* World::Current() { return gCurrentWorld; }
World& World::Get() {
    assert(gCurrentWorld && "no engine world is current");
    return *gCurrentWorld;
}
void World::MakeCurrent() { gCurrentWorld = this; }

// ---------------------------------------------------------------- scenes

void World::RequestSceneLoad(std::string sceneName) {
    _pendingScene = std::move(sceneName);
    _sceneLoadPending = true;
}

bool World::LoadSceneNow(std::string_view requestedName) {
    // a copy: the name may live in _pendingScene, which a destruction hook can overwrite
    const std::string sceneName(requestedName);
    _sceneLoadPending = false;
    DestroyRoots(*_activeScene);
    _activeScene->name = sceneName;
    auto it = _sceneBuilders.find(sceneName);
    if (it == _sceneBuilders.end()) it = _sceneBuilders.find(std::string_view{});
    if (it == _sceneBuilders.end()) {
        Log::Error(Str("Scene '", sceneName, "' couldn't be loaded: no such scene"));
        return false;
    }
    SceneBuilder builder = it->second;  // the builder may register others
    return builder(sceneName);
}

void World::RegisterSceneBuilder(std::string sceneName, SceneBuilder builder) {
    _sceneBuilders[std::move(sceneName)] = std::move(builder);
}

void World::DontDestroyOnLoad(GameObject& root) {
    if (root._transform->_parent) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    if (root._scene == _persistentScene.get()) return;
    auto owned = Detach(root);
    root._scene = _persistentScene.get();
    _persistentScene->_roots.push_back(std::move(owned));
}

void World::ForEachObject(bool includeInactive, const std::function<void(GameObject&)>& fn) {
    std::vector<GameObject*> all;
    for (Scene* scene : {_activeScene.get(), _persistentScene.get()})
        for (auto& root : scene->_roots)
            root->Visit(includeInactive, [&](const GameObject& o) { all.push_back(const_cast<GameObject*>(&o)); });
    for (GameObject* o : all) fn(*o);
}

// ---------------------------------------------------------------- objects

std::unique_ptr<GameObject> World::NewObject(std::string objectName) {
    std::unique_ptr<GameObject> object(new GameObject());
    object->name = std::move(objectName);
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = object.get();
    transform->_type = &TypeRegistry::Of<Transform>();
    transform->_sequence = _nextSequence++;
    transform->_awoken = true;
    transform->_started = true;
    object->_transform = transform.get();
    object->_components.push_back(std::move(transform));
    return object;
}

void World::Attach(std::unique_ptr<GameObject> object, Transform* parent, int siblingIndex) {
    GameObject& o = *object;
    std::vector<std::unique_ptr<GameObject>>* list;
    if (parent) {
        o._transform->_parent = parent;
        o._scene = nullptr;
        list = &parent->_children;
    } else {
        o._transform->_parent = nullptr;
        o._scene = _activeScene.get();
        list = &_activeScene->_roots;
    }
    if (siblingIndex < 0 || siblingIndex > static_cast<int>(list->size())) siblingIndex = static_cast<int>(list->size());
    list->insert(list->begin() + siblingIndex, std::move(object));
}

std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    std::vector<std::unique_ptr<GameObject>>* list =
        object._transform->_parent ? &object._transform->_parent->_children
                                   : (object._scene ? &object._scene->_roots : nullptr);
    if (!list) return nullptr;
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->get() == &object) {
            auto owned = std::move(*it);
            list->erase(it);
            return owned;
        }
    }
    return nullptr;
}

GameObject* World::CreateObject(std::string objectName, Transform* parent) {
    auto owned = NewObject(std::move(objectName));
    GameObject* object = owned.get();
    if (parent && parent->gameObject()._destroying) parent = nullptr;
    object->_constructing = parent && parent->gameObject()._constructing;
    Attach(std::move(owned), parent, -1);
    object->_activeInHierarchy = parent ? parent->gameObject()._activeInHierarchy : true;
    return object;
}

GameObject* World::BeginConstruction(std::string objectName, Transform* parent) {
    GameObject* root = CreateObject(std::move(objectName), parent);
    root->_constructing = true;
    return root;
}

void World::FinishConstruction(GameObject& root) { FinishConstruction(std::vector<GameObject*>{&root}); }

void World::FinishConstruction(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> live;
    for (GameObject* root : roots) {
        if (!root || !root->IsAlive() || root->_destroying) continue;
        root->Visit(true, [](const GameObject& o) { const_cast<GameObject&>(o)._constructing = false; });
        // active flags may have been set while hooks were held back
        std::vector<GameObject*> changed;
        Transform* parent = root->_transform->_parent;
        root->_activeInHierarchy = !root->_activeInHierarchy;  // force a full recompute below
        UpdateActiveInHierarchy(*root, parent ? parent->gameObject()._activeInHierarchy : true, changed);
        live.push_back(root);
    }
    Wake(live);
}

GameObject* World::Instantiate(std::string objectName, Transform* parent,
                               const std::function<void(GameObject&)>& build) {
    GameObject* root = BeginConstruction(std::move(objectName), parent);
    auto handle = root->Handle();
    if (build) build(*root);
    if (!handle->alive) return nullptr;
    FinishConstruction(*root);
    return handle->alive ? root : nullptr;
}

void World::UpdateActiveInHierarchy(GameObject& object, bool parentActive, std::vector<GameObject*>& changed) {
    bool now = parentActive && object._activeSelf;
    if (now == object._activeInHierarchy) return;
    object._activeInHierarchy = now;
    changed.push_back(&object);
    for (auto& child : object._transform->_children) {
        // a child's own flag decides only when its parent is active
        bool childNow = now && child->_activeSelf;
        if (childNow != child->_activeInHierarchy) UpdateActiveInHierarchy(*child, now, changed);
    }
}

void World::Wake(GameObject& root) { Wake(std::vector<GameObject*>{&root}); }

void World::Wake(const std::vector<GameObject*>& roots) {
    struct Pending {
        Component* component;
        std::shared_ptr<ObjectHandle> handle;
        GameObject* object;
        std::shared_ptr<ObjectHandle> objectHandle;
        int order;
        size_t treeIndex;
    };
    std::vector<Pending> pending;
    for (GameObject* root : roots) {
        root->Visit(false, [&](const GameObject& o) {
            if (o._constructing || o._destroying) return;
            for (auto& c : o._components) {
                if (c->_awoken && (!c->_enabled || c->_enabledCalled)) continue;
                pending.push_back({c.get(), c->Handle(), const_cast<GameObject*>(&o), o.Handle(),
                                   c->_type->wakeOrder, pending.size()});
            }
        });
    }
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Pending& a, const Pending& b) { return a.order < b.order; });
    for (auto& p : pending) {
        if (!p.handle->alive || !p.objectHandle->alive) continue;
        GameObject& o = *p.object;
        if (o._destroying || !o._activeInHierarchy) continue;
        Component& c = *p.component;
        if (!c._awoken) {
            c._awoken = true;
            Register(c);
            c.Awake();
            // an object destroyed by its own creation hook wakes no further
            if (!p.handle->alive || !p.objectHandle->alive || o._destroying) continue;
        }
        if (c._enabled && !c._enabledCalled && o._activeInHierarchy) {
            c._enabledCalled = true;
            c.OnEnable();
        }
    }
}

World::PartList World::PartsOf(const std::vector<GameObject*>& objects) {
    PartList parts;
    for (GameObject* o : objects)
        for (auto& c : o->_components) parts.emplace_back(c.get(), c->Handle());
    return parts;
}

void World::DisableParts(const PartList& parts) {
    for (auto& [c, h] : parts) {
        if (!h->alive || !c->_enabledCalled) continue;
        c->_enabledCalled = false;
        c->OnDisable();
    }
}

void World::Deactivated(const std::vector<GameObject*>& objects) {
    const PartList parts = PartsOf(objects);
    DisableParts(parts);
    for (auto& [c, h] : parts)
        if (h->alive && c->_routineCount > 0 && !c->_gameObject->_activeInHierarchy) StopAllRoutines(*c);
}

void World::SetActive(GameObject& object, bool value) {
    if (object._activeSelf == value || object._destroying) return;
    object._activeSelf = value;
    Transform* parent = object._transform->_parent;
    bool parentActive = parent ? parent->gameObject()._activeInHierarchy : true;
    std::vector<GameObject*> changed;
    UpdateActiveInHierarchy(object, parentActive, changed);
    if (object._constructing || changed.empty()) return;
    if (value) {
        Wake(object);
    } else {
        Deactivated(changed);
    }
}

void World::SetEnabled(Component& c, bool value) {
    if (c._enabled == value) return;
    c._enabled = value;
    GameObject& o = *c._gameObject;
    if (!c._awoken || !o._activeInHierarchy || o._constructing || o._destroying) return;
    if (value && !c._enabledCalled) {
        c._enabledCalled = true;
        c.OnEnable();
    } else if (!value && c._enabledCalled) {
        c._enabledCalled = false;
        c.OnDisable();
    }
}

void World::Reparent(GameObject& object, Transform* newParent, int siblingIndex) {
    if (object._destroying) return;
    for (Transform* t = newParent; t; t = t->_parent) {
        if (t == object._transform) {
            Log::Error(Str("Cannot make '", object.name, "' a child of itself or of its own descendant"));
            return;
        }
    }
    if (newParent && newParent->gameObject()._destroying) return;
    Scene* scene = object.scene();  // a detached child stays in its root's scene
    auto owned = Detach(object);
    if (!owned) return;
    if (!newParent && scene == _persistentScene.get()) {
        object._transform->_parent = nullptr;
        object._scene = _persistentScene.get();
        _persistentScene->_roots.push_back(std::move(owned));
    } else {
        Attach(std::move(owned), newParent, siblingIndex);
    }
    bool parentActive = newParent ? newParent->gameObject()._activeInHierarchy : true;
    std::vector<GameObject*> changed;
    UpdateActiveInHierarchy(object, parentActive, changed);
    object._transform->MarkChanged();
    if (object._constructing || changed.empty()) return;
    if (object._activeInHierarchy) {
        Wake(object);
    } else {
        Deactivated(changed);
    }
}

Component* World::AddComponent(GameObject& object, const TypeDesc& type) {
    if (!type.create) {
        Log::Error(Str("Cannot add component '", type.name, "': the type cannot be created"));
        return nullptr;
    }
    if (object._destroying) return nullptr;
    std::unique_ptr<Object> made(type.create());
    if (!dynamic_cast<Component*>(made.get())) {
        Log::Error(Str("Cannot add '", type.name, "' to an object: it is not a component"));
        return nullptr;
    }
    std::unique_ptr<Component> owned(static_cast<Component*>(made.release()));
    Component* c = owned.get();
    c->_gameObject = &object;
    c->_type = &type;
    c->_sequence = _nextSequence++;
    object._components.push_back(std::move(owned));
    if (!object._activeInHierarchy || object._constructing) return c;
    auto handle = c->Handle();
    auto objectHandle = object.Handle();
    c->_awoken = true;
    Register(*c);
    c->Awake();
    if (!handle->alive) return nullptr;
    if (objectHandle->alive && !object._destroying && c->_enabled && !c->_enabledCalled && object._activeInHierarchy) {
        c->_enabledCalled = true;
        c->OnEnable();
    }
    return handle->alive ? c : nullptr;
}

void World::Destroy(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    if (auto* t = dynamic_cast<Transform*>(object)) {
        (void)t;
        Log::Error("Destroying the transform component is not permitted. Destroy the GameObject instead.");
        return;
    }
    if (delaySeconds > 0) {
        _delayedDestroy.push_back({TimeState::Current()->time + delaySeconds, object->Handle(), object});
        return;
    }
    if (auto* o = dynamic_cast<GameObject*>(object)) {
        if (o->_destroyPending) return;
        o->_destroyPending = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->_destroyPending) return;
        c->_destroyPending = true;
    }
    _destroyQueue.emplace_back(object->Handle(), object);
}

void World::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* o = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(*o);
    } else if (dynamic_cast<Transform*>(object)) {
        Log::Error("Destroying the transform component is not permitted. Destroy the GameObject instead.");
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(*c);
    }
}

void World::DestroyComponentNow(Component& c) {
    GameObject& o = *c._gameObject;
    if (o._destroying) return;  // goes with its object
    auto handle = c.Handle();
    if (c._enabledCalled) {
        c._enabledCalled = false;
        c.OnDisable();
        if (!handle->alive) return;
    }
    StopAllRoutines(c);
    if (c._awoken && !c._destroyHookRan) {
        c._destroyHookRan = true;
        c.OnDestroy();
    }
    if (!handle->alive || o._destroying) return;
    Unregister(c);
    c.MarkDestroyed();
    for (auto it = o._components.begin(); it != o._components.end(); ++it) {
        if (it->get() == &c) {
            auto owned = std::move(*it);
            o._components.erase(it);
            return;  // freed here
        }
    }
}

void World::DestroyObjectNow(GameObject& object) {
    if (object._destroying) return;
    auto handle = object.Handle();
    std::vector<GameObject*> subtree;
    object.Visit(true, [&](const GameObject& o) { subtree.push_back(const_cast<GameObject*>(&o)); });
    for (GameObject* o : subtree) o->_destroying = true;
    const PartList parts = PartsOf(subtree);
    DisableParts(parts);
    for (auto& [c, h] : parts)
        if (h->alive) StopAllRoutines(*c);
    for (auto& [c, h] : parts) {
        if (!h->alive || !c->_awoken || c->_destroyHookRan) continue;
        c->_destroyHookRan = true;
        c->OnDestroy();
    }
    // a hook may have destroyed an ancestor at once, and this tree with it
    if (!handle->alive) return;
    // parts added during the hooks go too, so walk the live lists again
    subtree.clear();
    object.Visit(true, [&](const GameObject& o) { subtree.push_back(const_cast<GameObject*>(&o)); });
    for (GameObject* o : subtree) {
        for (auto& c : o->_components) {
            if (c->_routineCount > 0) StopAllRoutines(*c);
            Unregister(*c);
            c->MarkDestroyed();
        }
        o->MarkDestroyed();
    }
    auto owned = Detach(object);
    // `owned` frees the tree here
}

// ---------------------------------------------------------------- hook lists

World::HookList& World::ListFor(Hook hook) {
    switch (hook) {
        case Hook::Update: return _update;
        case Hook::LateUpdate: return _lateUpdate;
        case Hook::FixedUpdate: return _fixedUpdate;
    }
    return _update;
}

int& World::SlotFor(Component& c, Hook hook) {
    switch (hook) {
        case Hook::Update: return c._updateSlot;
        case Hook::LateUpdate: return c._lateSlot;
        case Hook::FixedUpdate: return c._fixedSlot;
    }
    return c._updateSlot;
}

void World::Register(Component& c) {
    for (Hook hook : {Hook::Update, Hook::LateUpdate, Hook::FixedUpdate}) {
        bool skip = hook == Hook::Update ? c._noUpdate : hook == Hook::LateUpdate ? c._noLateUpdate : c._noFixedUpdate;
        if (skip) continue;
        auto& bucket = ListFor(hook).buckets[c._type->wakeOrder];
        SlotFor(c, hook) = static_cast<int>(bucket.size());
        bucket.push_back(&c);
    }
    c._startSlot = static_cast<int>(_pendingStart.size());
    _pendingStart.push_back(&c);
}

void World::Unregister(Component& c) {
    for (Hook hook : {Hook::Update, Hook::LateUpdate, Hook::FixedUpdate}) {
        int& slot = SlotFor(c, hook);
        if (slot < 0) continue;
        HookList& list = ListFor(hook);
        auto it = list.buckets.find(c._type->wakeOrder);
        if (it != list.buckets.end() && slot < static_cast<int>(it->second.size()) && it->second[slot] == &c) {
            it->second[slot] = nullptr;
            list.dirty = true;
        }
        slot = -1;
    }
    if (c._startSlot >= 0 && c._startSlot < static_cast<int>(_pendingStart.size()) &&
        _pendingStart[c._startSlot] == &c) {
        _pendingStart[c._startSlot] = nullptr;
    }
    c._startSlot = -1;
}

void World::CompactList(HookList& list, Hook hook) {
    for (auto& [order, bucket] : list.buckets) {
        size_t out = 0;
        for (Component* c : bucket) {
            if (!c) continue;
            SlotFor(*c, hook) = static_cast<int>(out);
            bucket[out++] = c;
        }
        bucket.resize(out);
    }
    list.dirty = false;
}

void World::RunHook(HookList& list, Hook hook) {
    for (auto& [order, bucket] : list.buckets) {
        for (size_t i = 0; i < bucket.size(); ++i) {
            Component* c = bucket[i];
            if (!c || !c->_started || !c->_enabled || !c->_gameObject->_activeInHierarchy) continue;
            switch (hook) {
                case Hook::Update: c->Update(); break;
                case Hook::LateUpdate: c->LateUpdate(); break;
                case Hook::FixedUpdate: c->FixedUpdate(); break;
            }
            if (bucket[i] != c) continue;  // destroyed by its own hook
            bool stop = hook == Hook::Update ? c->_noUpdate : hook == Hook::LateUpdate ? c->_noLateUpdate : c->_noFixedUpdate;
            if (stop) {
                bucket[i] = nullptr;
                SlotFor(*c, hook) = -1;
                list.dirty = true;
            }
        }
    }
    if (list.dirty) CompactList(list, hook);
}

void World::RunFixedUpdate() { RunHook(_fixedUpdate, Hook::FixedUpdate); }
void World::RunUpdate() { RunHook(_update, Hook::Update); }
void World::RunLateUpdate() { RunHook(_lateUpdate, Hook::LateUpdate); }

void World::RunStarts() {
    std::vector<Component*> batch;
    batch.swap(_pendingStart);
    std::erase(batch, nullptr);
    std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
        return a->_type->wakeOrder != b->_type->wakeOrder ? a->_type->wakeOrder < b->_type->wakeOrder
                                                          : a->_sequence < b->_sequence;
    });
    // handles guard against parts destroyed by an earlier Start in the batch
    std::vector<std::shared_ptr<ObjectHandle>> handles;
    handles.reserve(batch.size());
    for (Component* c : batch) {
        handles.push_back(c->Handle());
        c->_startSlot = -1;
    }
    for (size_t i = 0; i < batch.size(); ++i) {
        if (!handles[i]->alive) continue;
        Component* c = batch[i];
        if (c->_started) continue;
        if (c->_enabled && c->_gameObject->_activeInHierarchy && !c->_gameObject->_destroying) {
            c->_started = true;
            c->Start();
        } else {
            c->_startSlot = static_cast<int>(_pendingStart.size());
            _pendingStart.push_back(c);
        }
    }
}

// ---------------------------------------------------------------- delayed calls

void World::Invoke(Component& owner, std::string_view methodName, double delaySeconds, double rateSeconds) {
    const CallableDesc* callable = owner._type->FindCallable(methodName);
    if (!callable) {
        Log::Error(Str("Trying to Invoke method: ", owner._type->name, ".", methodName, " couldn't be called."));
        return;
    }
    if (!(delaySeconds > 0)) delaySeconds = 0;
    InvokeEntry e{TimeState::Current()->time + delaySeconds, _nextSequence++, rateSeconds, &owner, owner.Handle(),
                  callable->name};
    _invokes.push_back(std::move(e));
    std::push_heap(_invokes.begin(), _invokes.end(), [](const auto& a, const auto& b) { return InvokeLater(a, b); });
}

void World::CancelInvoke(Component& owner, std::string_view methodName, bool all) {
    bool any = false;
    for (auto& e : _heldInvokes)
        if (e.owner == &owner && e.handle->alive && (all || e.name == methodName)) e.cancelled = true;
    for (auto& e : _invokes) {
        if (e.owner == &owner && e.handle->alive && (all || e.name == methodName)) {
            e.cancelled = true;
            any = true;
        }
    }
    if (!any) return;
    std::erase_if(_invokes, [](const InvokeEntry& e) { return e.cancelled; });
    std::make_heap(_invokes.begin(), _invokes.end(), [](const auto& a, const auto& b) { return InvokeLater(a, b); });
}

bool World::IsInvoking(const Component& owner, std::string_view methodName, bool any) const {
    for (const auto* list : {&_invokes, &_heldInvokes})
        for (const auto& e : *list)
            if (e.owner == &owner && !e.cancelled && e.handle->alive && (any || e.name == methodName)) return true;
    return false;
}

void World::RunDelayedWork() {
    auto later = [](const InvokeEntry& a, const InvokeEntry& b) { return InvokeLater(a, b); };
    const double now = TimeState::Current()->time + kDueEpsilon;
    const uint64_t firstNew = _nextSequence;  // calls scheduled from here on wait for a later frame
    while (!_invokes.empty() && _invokes.front().due <= now) {
        std::pop_heap(_invokes.begin(), _invokes.end(), later);
        InvokeEntry e = std::move(_invokes.back());
        _invokes.pop_back();
        if (e.cancelled || !e.handle->alive) continue;
        if (e.sequence >= firstNew) {
            _heldInvokes.push_back(std::move(e));
            continue;
        }
        const CallableDesc* callable = e.owner->_type->FindCallable(e.name);
        if (e.rate > 0) {
            InvokeEntry next = e;
            next.due += e.rate;
            next.sequence = _nextSequence++;
            _invokes.push_back(std::move(next));
            std::push_heap(_invokes.begin(), _invokes.end(), later);
        }
        if (callable) callable->call(*e.owner);
    }
    for (auto& e : _heldInvokes) {
        if (e.cancelled) continue;
        _invokes.push_back(std::move(e));
        std::push_heap(_invokes.begin(), _invokes.end(), later);
    }
    _heldInvokes.clear();

    ResumeRoutines(false);
    _mainThread->Drain();

    // delayed Destroy(obj, t) calls come due with scaled time too
    for (size_t i = 0; i < _delayedDestroy.size();) {
        if (_delayedDestroy[i].due <= now) {
            auto d = _delayedDestroy[i];
            _delayedDestroy.erase(_delayedDestroy.begin() + static_cast<long>(i));
            if (d.handle->alive) Destroy(d.object, 0);
        } else {
            ++i;
        }
    }
}

// ---------------------------------------------------------------- routines

Coroutine World::StartRoutine(Component& owner, Routine routine) {
    if (!routine) return {};
    if (!owner._gameObject->_activeInHierarchy || owner._gameObject->_destroying) {
        Log::Error(Str("Coroutine couldn't be started because the the game object '", owner._gameObject->name,
                       "' is inactive!"));
        return {};
    }
    Routine::Handle root = routine.Release();
    const uint64_t id = _nextRoutineId++;
    _routines.push_back({id, &owner, owner.Handle(), root});
    ++owner._routineCount;
    ResumeRoutine(id, root, root);
    return {id};
}

void World::ResumeRoutine(uint64_t id, Routine::Handle root, Routine::Handle inner) {
    _runningStack.push_back(id);
    inner.resume();
    _runningStack.pop_back();
    if (root.promise().done) {
        for (auto& e : _routines) {
            if (e.id != id) continue;
            if (!e.stopped) {
                e.stopped = true;
                if (e.handle->alive) --e.owner->_routineCount;
            }
            break;
        }
    }
    DisposeStoppedRoutines();
}

void World::StopRoutine(Component& owner, Coroutine coroutine) {
    for (auto& e : _routines) {
        if (e.id == coroutine.id && e.owner == &owner && !e.stopped) {
            e.stopped = true;
            --owner._routineCount;
        }
    }
    DisposeStoppedRoutines();
}

void World::StopAllRoutines(Component& owner) {
    if (owner._routineCount == 0) return;
    for (auto& e : _routines) {
        if (e.owner == &owner && !e.stopped) {
            e.stopped = true;
            --owner._routineCount;
        }
    }
    DisposeStoppedRoutines();
}

void World::DisposeStoppedRoutines() {
    // Frames go as soon as they are not running, so that their locals die before their
    // owner does; a running frame goes once it suspends.
    for (auto& e : _routines) {
        if (!e.root || !(e.stopped || !e.handle->alive)) continue;
        if (std::find(_runningStack.begin(), _runningStack.end(), e.id) != _runningStack.end()) continue;
        Routine::Handle h = std::exchange(e.root, {});
        e.stopped = true;
        h.destroy();
    }
    if (!_iteratingRoutines) std::erase_if(_routines, [](const RoutineEntry& e) { return !e.root; });
}

bool World::RoutineReady(const RoutineWait& wait, bool endOfFrame) const {
    const TimeState& t = *TimeState::Current();
    const bool laterFrame = t.frameCount > wait.suspendedFrame;
    switch (wait.kind) {
        case RoutineWait::Kind::EndOfFrame: return endOfFrame && (laterFrame || !wait.suspendedAtEndOfFrame);
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame: return !endOfFrame && laterFrame;
        case RoutineWait::Kind::ScaledSeconds: return !endOfFrame && laterFrame && t.time + kDueEpsilon >= wait.until;
        case RoutineWait::Kind::RealSeconds:
            return !endOfFrame && laterFrame && t.realtimeSinceStartup + kDueEpsilon >= wait.until;
        case RoutineWait::Kind::Until: return !endOfFrame && laterFrame && wait.predicate && wait.predicate();
    }
    return false;
}

void World::ResumeRoutines(bool endOfFrame) {
    _inEndOfFrame = endOfFrame;
    const bool outer = _iteratingRoutines;
    _iteratingRoutines = true;
    const size_t count = _routines.size();
    for (size_t i = 0; i < count && i < _routines.size(); ++i) {
        if (_routines[i].stopped || !_routines[i].root || !_routines[i].handle->alive) continue;
        const uint64_t id = _routines[i].id;
        Routine::Handle root = _routines[i].root;
        Routine::Handle inner = root;
        while (inner.promise().child) inner = inner.promise().child;
        if (!RoutineReady(inner.promise().wait, endOfFrame)) continue;
        ResumeRoutine(id, root, inner);
    }
    _iteratingRoutines = outer;
    _inEndOfFrame = false;
    DisposeStoppedRoutines();
}

void World::RunEndOfFrame() { ResumeRoutines(true); }

void World::RunDestruction() {
    for (size_t i = 0; i < _destroyQueue.size(); ++i) {
        auto [handle, object] = _destroyQueue[i];
        if (handle->alive) DestroyImmediate(object);
    }
    _destroyQueue.clear();
    if (_sceneLoadPending) LoadSceneNow(_pendingScene);
}

// ---------------------------------------------------------------- systems and broadcasts

World::SystemId World::AddSystem(Phase phase, std::function<void()> system) {
    SystemId id = _nextSystemId++;
    _systems.push_back({id, phase, std::move(system)});
    return id;
}

void World::RemoveSystem(SystemId id) {
    std::erase_if(_systems, [&](const System& s) { return s.id == id; });
}

void World::RunPhase(Phase phase) {
    std::vector<std::function<void()>> runs;
    for (auto& s : _systems)
        if (s.phase == phase) runs.push_back(s.run);
    for (auto& run : runs) run();
}

void World::BroadcastApplicationPause(bool paused) {
    std::vector<std::pair<Component*, std::shared_ptr<ObjectHandle>>> parts;
    ForEachObject(false, [&](GameObject& o) {
        for (auto& c : o._components)
            if (c->_awoken) parts.emplace_back(c.get(), c->Handle());
    });
    for (auto& [c, h] : parts)
        if (h->alive) c->OnApplicationPause(paused);
}

void World::Shutdown() {
    if (_quitting) return;
    std::vector<std::pair<Component*, std::shared_ptr<ObjectHandle>>> parts;
    ForEachObject(false, [&](GameObject& o) {
        for (auto& c : o._components)
            if (c->_awoken) parts.emplace_back(c.get(), c->Handle());
    });
    for (auto& [c, h] : parts)
        if (h->alive) c->OnApplicationQuit();
    _quitting = true;
    DestroyAllRoots();
    _invokes.clear();
}

void World::DestroyRoots(Scene& scene) {
    std::vector<std::shared_ptr<ObjectHandle>> handles;
    std::vector<GameObject*> roots;
    for (auto& r : scene._roots) {
        handles.push_back(r->Handle());
        roots.push_back(r.get());
    }
    for (size_t i = roots.size(); i-- > 0;)
        if (handles[i]->alive) DestroyObjectNow(*roots[i]);
}

void World::DestroyAllRoots() {
    // hooks of destroyed objects may create new roots; those go in a further pass
    for (int pass = 0; pass < 8 && (!_activeScene->_roots.empty() || !_persistentScene->_roots.empty()); ++pass) {
        DestroyRoots(*_activeScene);
        DestroyRoots(*_persistentScene);
    }
}

// ---------------------------------------------------------------- free functions

void Destroy(Object* object, float delaySeconds) {
    if (World* w = World::Current()) w->Destroy(object, delaySeconds);
}
void DestroyImmediate(Object* object) {
    if (World* w = World::Current()) w->DestroyImmediate(object);
}
void DontDestroyOnLoad(GameObject* object) {
    if (object) World::Get().DontDestroyOnLoad(object->transform().root().gameObject());
}
GameObject* Instantiate(std::string objectName, const std::function<void(GameObject&)>& build, Transform* parent) {
    return World::Get().Instantiate(std::move(objectName), parent, build);
}

}  // namespace engine
