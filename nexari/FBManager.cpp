/*
 * Connects the social client to the game: Awake joins the hub, checks the application id and
 * either activates at once or hands the client two callbacks that lead back to InitCallback and
 * OnHideGame, both of which do nothing until Awake has set _isEnable.
 */
#include "nexari/FBManager.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/vendor/VendorClients.h"
#include "nexari/QVManager.h"

namespace nexari {

void FBManager::Awake() {
    QVManager* hub = qvManager();
    if (hub) hub->SetManager(this);
    if (!hub || !hub->qvConfig || hub->qvConfig->FbAppId.empty()) {
        QVConfig::LogWarning("[Facebook] not init");
        return;
    }
    // Must be set before InitCallback can run, whether called directly below or later by the
    // client, since that method returns at once while this is false.
    _isEnable = true;
    engine::SocialClient& social = engine::VendorClients::Social();
    if (social.IsInitialized()) {
        InitCallback();
        return;
    }
    // The client keeps its callbacks for the run; they reach this manager only while it lives.
    engine::Ref<FBManager> self(this);
    social.Init(
        [self] {
            if (FBManager* m = self.get()) m->InitCallback();
        },
        [self](bool isGameShown) {
            if (FBManager* m = self.get()) m->OnHideGame(isGameShown);
        });
}

void FBManager::InitCallback() {
    if (!_isEnable) return;
    engine::SocialClient& social = engine::VendorClients::Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        engine::Log::Info("Failed to Initialize the Facebook SDK");
    }
}

void FBManager::OnHideGame(bool isGameShown) {
    if (!_isEnable) return;
    engine::Time::SetTimeScale(isGameShown ? 1.f : 0.f);
}

}  // namespace nexari
