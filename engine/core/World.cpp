/*
 * Runs the life of game objects: it builds them, places them in the tree, calls their components'
 * hooks and frees them. Attach and Detach move ownership between a parent's child list and a
 * scene's root list. Hooks may change or destroy the very things being worked on, so passes that
 * call them first gather pointers with handles and test each handle before use. The `_awoken`,
 * `_enabledCalled` and `_destroyHookRan` flags keep hooks paired. Destroy only queues;
 * RunDelayedWork moves due entries to that queue, and RunDestruction empties it and then performs
 * a requested scene load.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Set by MakeCurrent, and by the destructor while its hooks run.
World* gCurrentWorld = nullptr;
}  // namespace

World::World()
    : _activeScene(std::make_unique<Scene>("")),
      _persistentScene(std::make_unique<Scene>("DontDestroyOnLoad")),
      _mainThread(std::make_shared<MainThreadQueue>()) {}

World::~World() {
    World* previous = gCurrentWorld;
    // Made current for the teardown, so hooks that call the free functions below reach this world
    // and not another.
    gCurrentWorld = this;
    if (!_quitting) {
        // Set first, so a Shutdown call from a hook returns at once.
        _quitting = true;
        DestroyAllRoots();
    }
    _invokes.Clear();
    _routines.DestroyAll();
    // Services go in the reverse of their recorded order, after the objects, delayed calls and
    // routines that may still use them.
    for (auto it = _serviceOrder.rbegin(); it != _serviceOrder.rend(); ++it) _services.erase(*it);
    gCurrentWorld = previous == this ? nullptr : previous;
}

World* World::Current() {
    return gCurrentWorld;
}
World& World::Get() {
    assert(gCurrentWorld && "no engine world is current");
    return *gCurrentWorld;
}
void World::MakeCurrent() {
    gCurrentWorld = this;
}

// ---------------------------------------------------------------- scenes

void World::RequestSceneLoad(std::string sceneName) {
    // Only the last request counts: asking for A and then B before RunDestruction loads B alone.
    _pendingScene = std::move(sceneName);
    _sceneLoadPending = true;
}

bool World::LoadSceneNow(std::string_view requestedName) {
    // a copy: the name may live in _pendingScene, which a destruction hook can overwrite
    const std::string sceneName(requestedName);
    // Cleared before any hook runs, so a load requested by a hook below stays pending for the next
    // RunDestruction.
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
    // The walk finishes before the first call to fn, so objects that fn adds are not visited.
    std::vector<GameObject*> all;
    for (Scene* scene : {_activeScene.get(), _persistentScene.get()})
        for (auto& root : scene->_roots)
            root->Visit(includeInactive,
                        [&](const GameObject& o) { all.push_back(const_cast<GameObject*>(&o)); });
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
    // Marked as awake and started, so Wake neither calls its Awake nor registers hooks for it.
    transform->_awoken = true;
    transform->_started = true;
    object->_transform = transform.get();
    object->_components.push_back(std::move(transform));
    ++object->_componentsVersion;
    return object;
}

void World::Attach(std::unique_ptr<GameObject> object, Transform* parent, int siblingIndex) {
    GameObject& o = *object;
    Transform::BumpHierarchyEpoch();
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
    // An index out of range means the end: with three siblings, -1 and 7 both become 3.
    if (siblingIndex < 0 || siblingIndex > static_cast<int>(list->size()))
        siblingIndex = static_cast<int>(list->size());
    list->insert(list->begin() + siblingIndex, std::move(object));
}

std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    // An object with neither parent nor scene is in no list, and null comes back. The links
    // themselves stay as they were, for the caller to set.
    std::vector<std::unique_ptr<GameObject>>* list = object._transform->_parent
                                                         ? &object._transform->_parent->_children
                                                         : (object._scene ? &object._scene->_roots : nullptr);
    if (!list) return nullptr;
    Transform::BumpHierarchyEpoch();
    // from the back: teardown destroys the newest first, so emptying a long list stays linear
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        if (it->get() == &object) {
            auto owned = std::move(*it);
            // base() of a reverse iterator points one past its element, so next(it).base() is the
            // element itself: for the last of three, it.base() is index 3 and next(it).base() is
            // index 2.
            list->erase(std::next(it).base());
            return owned;
        }
    }
    return nullptr;
}

GameObject* World::CreateObject(std::string objectName, Transform* parent) {
    auto owned = NewObject(std::move(objectName));
    GameObject* object = owned.get();
    // A parent under destruction takes no new children, so the object becomes a root of the active
    // scene.
    if (parent && parent->gameObject()._destroying) parent = nullptr;
    object->_constructing = parent && parent->gameObject()._constructing;
    Attach(std::move(owned), parent, -1);
    object->_activeInHierarchy = parent ? parent->gameObject()._activeInHierarchy : true;
    return object;
}

GameObject* World::BeginConstruction(std::string objectName, Transform* parent) {
    GameObject* root = CreateObject(std::move(objectName), parent);
    // From here AddComponent and SetActive call no hooks on this object until FinishConstruction,
    // so each BeginConstruction needs that second call.
    root->_constructing = true;
    return root;
}

void World::FinishConstruction(GameObject& root) {
    FinishConstruction(std::vector<GameObject*>{&root});
}

void World::FinishConstruction(const std::vector<GameObject*>& roots) {
    // All roots are cleared before any is woken, so the hooks of one can find the others complete,
    // and wake order holds across the whole group.
    std::vector<GameObject*> live;
    for (GameObject* root : roots) {
        if (!root || !root->IsAlive() || root->_destroying) continue;
        root->Visit(true, [](const GameObject& o) { const_cast<GameObject&>(o)._constructing = false; });
        // active flags may have been set while hooks were held back
        std::vector<GameObject*> changed;
        Transform* parent = root->_transform->_parent;
        root->_activeInHierarchy = !root->_activeInHierarchy;  // force a full recompute below
        UpdateActiveInHierarchy(*root, parent ? parent->gameObject()._activeInHierarchy : true, changed);
        for (auto& c : root->_components) c->_objectActive = root->_activeInHierarchy;
        live.push_back(root);
    }
    Wake(live);
}

GameObject* World::Instantiate(std::string objectName, Transform* parent,
                               const std::function<void(GameObject&)>& build) {
    GameObject* root = BeginConstruction(std::move(objectName), parent);
    // Kept because build, and later the Awake and OnEnable hooks, may destroy the new object at
    // once; null is returned in either case.
    auto handle = root->Handle();
    if (build) build(*root);
    if (!handle->alive) return nullptr;
    FinishConstruction(*root);
    return handle->alive ? root : nullptr;
}

void World::UpdateActiveInHierarchy(GameObject& object, bool parentActive,
                                    std::vector<GameObject*>& changed) {
    bool now = parentActive && object._activeSelf;
    if (now == object._activeInHierarchy) return;
    Transform::BumpHierarchyEpoch();
    object._activeInHierarchy = now;
    for (auto& c : object._components) c->_objectActive = now;
    changed.push_back(&object);
    for (auto& child : object._transform->_children) {
        // a child's own flag decides only when its parent is active
        bool childNow = now && child->_activeSelf;
        if (childNow != child->_activeInHierarchy) UpdateActiveInHierarchy(*child, now, changed);
    }
}

void World::Wake(GameObject& root) {
    Wake(std::vector<GameObject*>{&root});
}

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
                // Skips only components with nothing owed: a new one still needs Awake even if
                // disabled, and an awake one needs OnEnable if it is enabled and not yet told.
                if (c->_awoken && (!c->_enabled || c->_enabledCalled)) continue;
                pending.push_back({c.get(), c->Handle(), const_cast<GameObject*>(&o), o.Handle(),
                                   c->_type->wakeOrder, pending.size()});
            }
        });
    }
    // Lower wakeOrder goes first across all roots, and equal values keep tree order: A(0), B(-10),
    // C(0) wake as B, A, C.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Pending& a, const Pending& b) { return a.order < b.order; });
    for (auto& p : pending) {
        if (!p.handle->alive || !p.objectHandle->alive) continue;
        GameObject& o = *p.object;
        // A part skipped as inactive keeps its flags, so Wake picks it up when the object becomes
        // active again.
        if (o._destroying || !o._activeInHierarchy) continue;
        Component& c = *p.component;
        if (!c._awoken) {
            // Set before Awake, so a SetEnabled inside that hook acts on this component; the test
            // below then sees its result and OnEnable is not called twice.
            c._awoken = true;
            _hooks.Register(c);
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
        // Cleared before the hook, so a nested disable or destruction does not call OnDisable
        // again.
        c->_enabledCalled = false;
        c->OnDisable();
    }
}

void World::Deactivated(const std::vector<GameObject*>& objects) {
    const PartList parts = PartsOf(objects);
    DisableParts(parts);
    // Routines are stopped when the object goes inactive, not when a component is disabled:
    // SetEnabled does not stop them. The last test spares an object that an OnDisable hook has
    // switched back on.
    for (auto& [c, h] : parts)
        if (h->alive && c->_routineCount > 0 && !c->_gameObject->_activeInHierarchy) StopAllRoutines(*c);
}

void World::SetActive(GameObject& object, bool value) {
    if (object._activeSelf == value || object._destroying) return;
    // The object's own flag is kept even when an inactive parent hides it: the list then stays
    // empty and no hook runs, and the flag counts once the parent is active.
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
    // Climbs from the new parent to its root; meeting this object means the move would close a
    // loop. With A > B > C, moving A under C visits C, B, A and is refused.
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
    // Attach puts its roots in the active scene, so a child leaving a persistent tree is placed
    // here by hand, or the next scene load would destroy it.
    if (!newParent && scene == _persistentScene.get()) {
        object._transform->_parent = nullptr;
        object._scene = _persistentScene.get();
        _persistentScene->_roots.push_back(std::move(owned));
    } else {
        // The index counts the list after removal: in A, B, C, moving A to index 1 leaves B, C and
        // gives B, A, C.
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
    ++object._componentsVersion;
    if (!object._activeInHierarchy || object._constructing) return c;
    auto handle = c->Handle();
    auto objectHandle = object.Handle();
    c->_awoken = true;
    _hooks.Register(*c);
    c->Awake();
    if (!handle->alive) return nullptr;
    if (objectHandle->alive && !object._destroying && c->_enabled && !c->_enabledCalled &&
        object._activeInHierarchy) {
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
        // Not marked as pending, so the object can still be destroyed earlier. Destroy(x, 2) at
        // time 10 gives a due time of 12.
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
        // Set first: a destroy call from inside OnDestroy then skips the hook and finishes the
        // removal, and the handle test below ends this outer call.
        c._destroyHookRan = true;
        c.OnDestroy();
    }
    if (!handle->alive || o._destroying) return;
    _hooks.Unregister(c);
    c.MarkDestroyed();
    for (auto it = o._components.begin(); it != o._components.end(); ++it) {
        if (it->get() == &c) {
            auto owned = std::move(*it);
            o._components.erase(it);
            ++o._componentsVersion;
            return;  // freed here
        }
    }
}

void World::DestroyObjectNow(GameObject& object) {
    if (object._destroying) return;
    auto handle = object.Handle();
    std::vector<GameObject*> subtree;
    object.Visit(true, [&](const GameObject& o) { subtree.push_back(const_cast<GameObject*>(&o)); });
    // The whole subtree is marked before any hook runs. From then on SetActive, AddComponent,
    // Reparent and nested destruction return early for these objects.
    for (GameObject* o : subtree) o->_destroying = true;
    const PartList parts = PartsOf(subtree);
    DisableParts(parts);
    for (auto& [c, h] : parts)
        if (h->alive) StopAllRoutines(*c);
    for (auto& [c, h] : parts) {
        // A part that never had Awake gets no OnDestroy, which keeps the two hooks paired.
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
            _hooks.Unregister(*c);
            c->MarkDestroyed();
        }
        o->MarkDestroyed();
    }
    auto owned = Detach(object);
    // `owned` frees the tree here
}

// ---------------------------------------------------------------- the frame's delayed work

void World::RunDelayedWork() {
    // Work counts as due up to kDueMarginSeconds before its time; the same `now` serves the
    // delayed calls and the delayed destroys.
    const double now = TimeState::Current()->time + kDueMarginSeconds;
    _invokes.RunDue(now);
    _routines.Resume(false);
    _mainThread->Drain();

    // delayed Destroy(obj, t) calls come due with scaled time too
    for (size_t i = 0; i < _delayedDestroy.size();) {
        if (_delayedDestroy[i].due <= now) {
            auto d = _delayedDestroy[i];
            // The next entry slides into slot i, so i stays: with A and C due in A, B, C, it is 0
            // for A, 0 for B and 1 for C.
            _delayedDestroy.erase(_delayedDestroy.begin() + static_cast<long>(i));
            // A delay of 0 only adds to _destroyQueue, so no hook runs inside this loop.
            if (d.handle->alive) Destroy(d.object, 0);
        } else {
            ++i;
        }
    }
}

void World::RunDestruction() {
    // Hooks may queue more while this runs. The index loop reaches those in the same call, and the
    // entry is copied because growth can move the storage.
    for (size_t i = 0; i < _destroyQueue.size(); ++i) {
        auto [handle, object] = _destroyQueue[i];
        if (handle->alive) DestroyImmediate(object);
    }
    _destroyQueue.clear();
    if (_sceneLoadPending) LoadSceneNow(_pendingScene);
}

// ---------------------------------------------------------------- broadcasts

void World::BroadcastApplicationPause(bool paused) {
    // Disabled components are told too, as long as they are awake and their object is active.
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
    // Tells the destructor that the teardown has been done.
    _quitting = true;
    DestroyAllRoots();
    _invokes.Clear();
}

void World::DestroyRoots(Scene& scene) {
    std::vector<std::shared_ptr<ObjectHandle>> handles;
    std::vector<GameObject*> roots;
    for (auto& r : scene._roots) {
        handles.push_back(r->Handle());
        roots.push_back(r.get());
    }
    // Newest root first: A, B, C go as C, B, A, so Detach finds each near the back of its list.
    // The handle test covers roots that a hook has already destroyed.
    for (size_t i = roots.size(); i-- > 0;)
        if (handles[i]->alive) DestroyObjectNow(*roots[i]);
}

void World::DestroyAllRoots() {
    // hooks of destroyed objects may create new roots; those go in a further pass
    for (int pass = 0; pass < 8 && (!_activeScene->_roots.empty() || !_persistentScene->_roots.empty());
         ++pass) {
        DestroyRoots(*_activeScene);
        DestroyRoots(*_persistentScene);
    }
}

// ---------------------------------------------------------------- free functions

void Destroy(Object* object, float delaySeconds) {
    // Does nothing without a current world, so code that runs after the last one is gone may still
    // call it.
    if (World* w = World::Current()) w->Destroy(object, delaySeconds);
}
void DestroyImmediate(Object* object) {
    if (World* w = World::Current()) w->DestroyImmediate(object);
}
void DontDestroyOnLoad(GameObject* object) {
    // Climbs to the root first, so a child passed in keeps its whole tree.
    if (object) World::Get().DontDestroyOnLoad(object->transform().root().gameObject());
}
GameObject* Instantiate(std::string objectName, const std::function<void(GameObject&)>& build,
                        Transform* parent) {
    // Unlike Destroy, this needs a current world.
    return World::Get().Instantiate(std::move(objectName), parent, build);
}

}  // namespace engine
