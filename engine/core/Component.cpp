#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() {
    // Normally unregistered by the world before it frees a component; this catches parts
    // freed with their object without having been seen by a destruction pass.
    World* w = World::Current();
    if (!w) return;
    if (_routineCount > 0) w->StopAllRoutines(*this);
    if (_updateSlot >= 0 || _lateSlot >= 0 || _fixedSlot >= 0 || _startSlot >= 0) w->Unregister(*this);
}

Transform& Component::transform() const { return _gameObject->transform(); }

bool Component::CompareTag(std::string_view tag) const { return _gameObject->tag == tag; }

void Component::Invoke(std::string_view methodName, float delaySeconds) {
    World::Get().Invoke(*this, methodName, delaySeconds, 0);
}

void Component::InvokeRepeating(std::string_view methodName, float firstDelaySeconds, float rateSeconds) {
    if (!(rateSeconds > 0)) {
        Log::Error(Str("InvokeRepeating of ", methodName, ": the rate must be greater than 0"));
        return;
    }
    World::Get().Invoke(*this, methodName, firstDelaySeconds, rateSeconds);
}

void Component::CancelInvoke() { World::Get().CancelInvoke(*this, {}, true); }
void Component::CancelInvoke(std::string_view methodName) { World::Get().CancelInvoke(*this, methodName, false); }
bool Component::IsInvoking(std::string_view methodName) const {
    return World::Get().IsInvoking(*this, methodName, false);
}
bool Component::IsInvoking() const { return World::Get().IsInvoking(*this, {}, true); }

Coroutine Component::StartCoroutine(Routine routine) { return World::Get().StartRoutine(*this, std::move(routine)); }
void Component::StopCoroutine(Coroutine coroutine) { World::Get().StopRoutine(*this, coroutine); }
void Component::StopAllCoroutines() { World::Get().StopAllRoutines(*this); }

void Behaviour::SetEnabled(bool value) {
    if (World* w = World::Current()) {
        w->SetEnabled(*this, value);
    } else {
        _enabled = value;
    }
}

bool Behaviour::isActiveAndEnabled() const { return _enabled && gameObject().activeInHierarchy(); }

}  // namespace engine
