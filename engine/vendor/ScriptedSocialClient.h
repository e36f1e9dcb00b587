#pragma once

#include "engine/vendor/SocialClient.h"
#include "engine/vendor/VendorCallLog.h"

namespace engine {

// A social client for tests: records calls; the test decides IsInitialized and runs the callbacks.
class ScriptedSocialClient final : public SocialClient {
public:
    VendorCallLog& calls() { return _calls; }
    void SetInitialized(bool initialized) { _initialized = initialized; }
    // Runs the init callback of the last Init (once); false when none is pending.
    bool CompleteInit();
    // Runs the hide callback of the last Init; false when there is none.
    bool RaiseHide(bool isGameShown);

    bool IsInitialized() const override { return _initialized; }
    void Init(InitCallback onInitComplete, HideCallback onHide) override;
    void ActivateApp() override { _calls.Add("ActivateApp"); }

private:
    VendorCallLog _calls;
    bool _initialized = false;
    InitCallback _onInit;
    HideCallback _onHide;
};

}  // namespace engine
