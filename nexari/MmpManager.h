#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "nexari/BaseManager.h"

namespace nexari {

// Base of the attribution back-ends behind MmpManager.
class MmpBaseManager : public BaseManager {
public:
    static void Describe(engine::TypeInfo<MmpBaseManager>& type) {
        type.Name("MmpBaseManager").Base<BaseManager>();
    }
    virtual void Init() {}
    virtual void SendEvent(const std::string& /*eventName*/) {}
    virtual void SetConsent(bool /*consent*/) {}
};

// The attribution hub: starts its back-ends once the ad client is ready, raises
// OnMmpsInit when they are started, and forwards named events to every back-end.
class MmpManager : public BaseManager {
public:
    engine::Event<> OnMmpsInit;
    // The back-end on the hub's object (template data).
    engine::Ref<MmpBaseManager> tenjinManager;

    static void Describe(engine::TypeInfo<MmpManager>& type) {
        type.Name("MmpManager")
            .Base<BaseManager>()
            .WakeOrder(-15)
            .Field("tenjinManager", &MmpManager::tenjinManager);
    }

    void Awake() override;
    // Switches every back-end's object on and starts it, then raises OnMmpsInit.
    void Init();
    // Forwarded in every state; back-ends drop what comes before they are started.
    void SendEvent(const std::string& eventName);
    void SetConsent(bool consent);
    bool IsInit() const { return _isInit; }
    // True when `mmp` is one of the active back-ends.
    bool Lists(const MmpBaseManager* mmp) const {
        for (const auto& listed : _mmps)
            if (listed && listed.get() == mmp) return true;
        return false;
    }

private:
    std::vector<engine::Ref<MmpBaseManager>> _mmps;
    bool _isInit = false;
};

}  // namespace nexari
