#pragma once

#include "engine/vendor/InGameAdsClient.h"
#include "engine/vendor/VendorCallLog.h"

namespace engine {

// An in-game ad client for tests: records calls (the camera by its object's name);
// Touch answers whether clicks are on. The test raises impressions and clicks by hand.
class ScriptedInGameAdsClient final : public InGameAdsClient {
public:
    VendorCallLog& calls() { return _calls; }

    void SetCamera(Ref<Component> camera) override;
    Component* camera() const override { return _camera.get(); }
    void Init() override;
    bool IsInitialized() const override { return _initialized; }
    void SetVideoVolume(float volume) override;
    void SetClicksEnabled(bool enabled) override;
    bool clicksEnabled() const override { return _clicks; }
    void SetDebugMode(bool enabled) override;
    bool Touch(InGameAdSurface& surface) override;

private:
    VendorCallLog _calls;
    Ref<Component> _camera;
    bool _initialized = false;
    bool _clicks = false;
};

}  // namespace engine
