/*
 * Collects the enabled back-ends in Awake, then starts them and forwards events and consent. Awake
 * has to run before Init, which would otherwise find an empty list.
 */
#include "nexari/MmpManager.h"

#include "engine/core/GameObject.h"
#include "nexari/QVManager.h"

namespace nexari {

void MmpManager::Awake() {
    QVManager* hub = qvManager();
    if (!hub) return;
    hub->SetManager(this);
    if (hub->qvConfig && hub->qvConfig->MmpTenjin && tenjinManager) _mmps.push_back(tenjinManager);
}

void MmpManager::Init() {
    for (auto& mmp : _mmps) {
        if (!mmp) continue;
        mmp->gameObject().SetActive(true);
        // Switching the object on can run other code, so the reference is tested again.
        if (mmp) mmp->Init();
    }
    if (OnMmpsInit.ListenerCount() > 0) OnMmpsInit.Invoke();
    _isInit = true;
}

void MmpManager::SendEvent(const std::string& eventName) {
    for (auto& mmp : _mmps)
        if (mmp) mmp->SendEvent(eventName);
}

void MmpManager::SetConsent(bool consent) {
    for (auto& mmp : _mmps)
        if (mmp) mmp->SetConsent(consent);
}

}  // namespace nexari
