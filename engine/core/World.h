#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/HookLists.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SystemList.h"

namespace engine {

// A per-world subsystem (physics scene, tween runner, ...) created on first use.
class WorldService {
public:
    virtual ~WorldService() = default;
};

// Everything one engine instance holds: scenes and their objects with their lifecycle,
// and the parts it owns for the frame: the hook lists (HookLists), delayed calls
// (InvokeScheduler), routines (RoutineRunner), the main-thread queue, module services
// and phase systems (SystemList). One world is current at a time (the engine makes its
// own current).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    static World& Get();  // Current(), asserting there is one
    void MakeCurrent();

    // ---- scenes ----
    Scene& activeScene() { return *_activeScene; }
    Scene& persistentScene() { return *_persistentScene; }
    void RequestSceneLoad(std::string sceneName);
    // Loads now: destroys the active scene's roots, then builds `sceneName`.
    bool LoadSceneNow(std::string_view sceneName);
    void RegisterSceneBuilder(std::string sceneName, SceneBuilder builder);
    void DontDestroyOnLoad(GameObject& root);
    // Every object of every scene (persistent included), pre-order; active only unless asked.
    void ForEachObject(bool includeInactive, const std::function<void(GameObject&)>& fn);

    // ---- objects ----
    GameObject* CreateObject(std::string objectName, Transform* parent);
    // Builds a tree under `parent` (null: a root of the active scene) with its hooks held
    // back, then wakes it: creation and enable hooks of the whole tree run inside this
    // call in wake order. Objects created inside `build` under the new root join it.
    GameObject* Instantiate(std::string objectName, Transform* parent,
                            const std::function<void(GameObject&)>& build);
    // For loaders that build a tree themselves: a root whose hooks are held back until FinishConstruction.
    GameObject* BeginConstruction(std::string objectName, Transform* parent);
    void FinishConstruction(GameObject& root);
    // Several roots built together (a scene): one wake pass, in wake order across all of them.
    void FinishConstruction(const std::vector<GameObject*>& roots);
    void Destroy(Object* object, float delaySeconds = 0);
    void DestroyImmediate(Object* object);

    // ---- lifecycle (called by GameObject/Component) ----
    Component* AddComponent(GameObject& object, const TypeDesc& type);
    void SetActive(GameObject& object, bool value);
    void SetEnabled(Component& component, bool value);
    void Reparent(GameObject& object, Transform* newParent, int siblingIndex = -1);

    // ---- frame steps (called by the engine's frame loop) ----
    void RunFixedUpdate() { _hooks.RunFixedUpdate(); }
    void RunStarts() { _hooks.RunStarts(); }
    void RunUpdate() { _hooks.RunUpdate(); }
    void RunDelayedWork();  // delayed calls, routine resumptions, main-thread queue, timed destroys
    void RunLateUpdate() { _hooks.RunLateUpdate(); }
    void RunEndOfFrame() { _routines.Resume(true); }
    void RunDestruction();  // deferred destruction and pending scene loads
    void RunPhase(Phase phase) { _systems.Run(phase); }
    void BroadcastApplicationPause(bool paused);
    // OnApplicationQuit to every awake component, then destroys every object.
    void Shutdown();

    // ---- delayed calls ----
    void Invoke(Component& owner, std::string_view methodName, double delaySeconds, double rateSeconds) {
        _invokes.Invoke(owner, methodName, delaySeconds, rateSeconds);
    }
    void CancelInvoke(Component& owner, std::string_view methodName, bool all) {
        _invokes.CancelInvoke(owner, methodName, all);
    }
    bool IsInvoking(const Component& owner, std::string_view methodName, bool any) const {
        return _invokes.IsInvoking(owner, methodName, any);
    }

    // ---- routines ----
    Coroutine StartRoutine(Component& owner, Routine routine) {
        return _routines.Start(owner, std::move(routine));
    }
    void StopRoutine(Component& owner, Coroutine coroutine) { _routines.Stop(owner, coroutine); }
    void StopAllRoutines(Component& owner) { _routines.StopAll(owner); }

    // ---- modules ----
    const std::shared_ptr<MainThreadQueue>& mainThread() const { return _mainThread; }
    template <class S>
    S& Service() {
        auto it = _services.find(typeid(S));
        if (it == _services.end()) {
            auto service = std::make_unique<S>(*this);
            S& ref = *service;
            _serviceOrder.push_back(typeid(S));
            _services.emplace(typeid(S), std::move(service));
            return ref;
        }
        return static_cast<S&>(*it->second);
    }
    template <class S>
    S* FindService() {
        auto it = _services.find(typeid(S));
        return it == _services.end() ? nullptr : static_cast<S*>(it->second.get());
    }
    // Runs `system` in `phase` at its declared `order` each frame until the handle goes:
    // a service keeps the handle as a member so that its system leaves with it.
    [[nodiscard]] SystemHandle AddSystem(Phase phase, SystemOrder order, std::function<void()> system) {
        return _systems.Add(phase, order, std::move(system));
    }
    size_t systemCount() const { return _systems.count(); }

    bool isQuitting() const { return _quitting; }
    bool inEndOfFrame() const { return _routines.inEndOfFrame(); }
    size_t pendingRoutineCount() const { return _routines.pendingCount(); }
    size_t pendingInvokeCount() const { return _invokes.pendingCount(); }

private:
    friend class Component;
    struct DelayedDestroy {
        double due;
        std::shared_ptr<ObjectHandle> handle;
        Object* object;
    };

    std::unique_ptr<GameObject> NewObject(std::string objectName);
    void Attach(std::unique_ptr<GameObject> object, Transform* parent, int siblingIndex);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void Wake(GameObject& root);  // creation/enable hooks of every active, unwoken part of a subtree
    void Wake(const std::vector<GameObject*>& roots);
    void UpdateActiveInHierarchy(GameObject& object, bool parentActive, std::vector<GameObject*>& changed);
    using PartList = std::vector<std::pair<Component*, std::shared_ptr<ObjectHandle>>>;
    // Every component of the objects with a handle, so that hooks may destroy any of them.
    static PartList PartsOf(const std::vector<GameObject*>& objects);
    // OnDisable to each live part whose OnEnable ran.
    static void DisableParts(const PartList& parts);
    void Deactivated(const std::vector<GameObject*>& objects);
    void Unregister(Component& c) { _hooks.Unregister(c); }
    void DestroyComponentNow(Component& c);
    void DestroyObjectNow(GameObject& object);
    void DestroyRoots(Scene& scene);
    void DestroyAllRoots();

    std::unique_ptr<Scene> _activeScene;
    std::unique_ptr<Scene> _persistentScene;
    std::map<std::string, SceneBuilder, std::less<>> _sceneBuilders;
    std::string _pendingScene;
    bool _sceneLoadPending = false;

    HookLists _hooks;
    uint64_t _nextSequence = 1;  // creation order of components
    InvokeScheduler _invokes;
    RoutineRunner _routines;

    std::vector<std::pair<std::shared_ptr<ObjectHandle>, Object*>> _destroyQueue;
    std::vector<DelayedDestroy> _delayedDestroy;

    std::shared_ptr<MainThreadQueue> _mainThread;
    std::unordered_map<std::type_index, std::unique_ptr<WorldService>> _services;
    std::vector<std::type_index> _serviceOrder;
    SystemList _systems;
    bool _quitting = false;
    World* _previous = nullptr;
};

// Free functions in the engine's usual spelling.
void Destroy(Object* object, float delaySeconds = 0);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);
// A tree built by `build` under `parent`, woken in wake order inside the call.
GameObject* Instantiate(std::string objectName, const std::function<void(GameObject&)>& build,
                        Transform* parent = nullptr);

// Every component of type T on active objects of every loaded scene.
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    World::Get().ForEachObject(false, [&](GameObject& o) {
        for (const auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    });
    return out;
}
template <class T>
T* FindObjectOfType() {
    auto all = FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
