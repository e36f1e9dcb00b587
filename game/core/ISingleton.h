#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/Module.h"

namespace game {

// A self-registering singleton component: the first T to wake becomes Instance; a later
// one removes itself (the component only) at creation. Destroying the registered one
// clears Instance.
template <class T>
class ISingleton : public Module {
public:
    static T* Instance() { return _instance.get(); }
    static void ResetInstance() { _instance.reset(); }

    void Awake() override {
        Module::Awake();
        if (_instance) {
            engine::Destroy(this);
            return;
        }
        _instance = engine::Ref<T>(static_cast<T*>(this));
    }
    void OnDestroy() override {
        Module::OnDestroy();
        if (_instance.get() == static_cast<T*>(this)) ResetInstance();
    }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace game
