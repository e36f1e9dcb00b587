#pragma once

#include <cstddef>
#include <new>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class World;

// Returned by StartCoroutine; stops that routine with StopCoroutine.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// A part of a GameObject. The engine calls the lifecycle hooks below (all optional):
// Awake once when the object is first active in the hierarchy; OnEnable at every
// activation; Start once before the first Update; Update/LateUpdate every frame and
// FixedUpdate every fixed step while active and enabled; OnDisable; OnDestroy.
class Component : public Object {
public:
    ~Component() override;

    // Components come from pools of same-sized blocks, so the ones made together lie
    // together and the frame's hook loops walk memory nearly in order instead of across
    // the heap. Freed blocks are reused by later components of that size.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const TypeDesc& type() const { return *_type; }

    // Lookups on the owning object (they ignore `enabled`).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    bool CompareTag(std::string_view tag) const;

    // Delayed calls by registered name, in scaled time. They survive disabling and
    // deactivation and die with this component.
    void Invoke(std::string_view methodName, float delaySeconds);
    void InvokeRepeating(std::string_view methodName, float firstDelaySeconds, float rateSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view methodName);
    bool IsInvoking(std::string_view methodName) const;
    bool IsInvoking() const;

    // Routines run on this component; they stop when its object is deactivated, when
    // StopCoroutine/StopAllCoroutines is called, or when it is destroyed, not when it
    // is disabled. Starting one on an inactive object logs an error and does nothing.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine coroutine);
    void StopAllCoroutines();

    // Hooks. Public so that the engine's systems can call them; user code does not.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { _noUpdate = true; }
    virtual void LateUpdate() { _noLateUpdate = true; }
    virtual void FixedUpdate() { _noFixedUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

protected:
    Component() = default;
    // Components without an enabled switch (Transform, colliders) are always enabled.
    bool _enabled = true;

private:
    friend class World;
    friend class HookLists;
    friend class RoutineRunner;
    friend class GameObject;
    friend class Behaviour;

    GameObject* _gameObject = nullptr;
    const TypeDesc* _type = nullptr;
    uint64_t _sequence = 0;  // creation order, breaks wake-order ties
    bool _awoken = false;
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool _started = false;
    // the object's activeInHierarchy, kept here so the frame's hook loops need not visit the object
    bool _objectActive = false;
    bool _destroyPending = false;
    bool _destroyHookRan = false;  // OnDestroy is called once even when a hook re-enters destruction
    bool _noUpdate = false, _noLateUpdate = false, _noFixedUpdate = false;
    int _updateSlot = -1, _lateSlot = -1, _fixedSlot = -1, _startSlot = -1;
    int _routineCount = 0;
};

// A component with an enabled switch.
class Behaviour : public Component {
public:
    bool enabled() const { return _enabled; }
    // OnEnable/OnDisable run when the object is active in the hierarchy.
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
};

}  // namespace engine
