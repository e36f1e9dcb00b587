#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/vendor/InGameAdsClient.h"

namespace engine {

struct SimulatedInGameAdsSettings {
    double impressionIntervalSeconds = 10;  // unscaled seconds between two impressions of a visible surface
    double netRevenuePerImpression = 0.0005;
    std::string countryCode = "US";
    std::string currency = "USD";
};

// The in-game ad client the app runs with: once started, every visible surface of the
// loaded scenes makes one impression per interval of unscaled time.
class SimulatedInGameAdsClient final : public InGameAdsClient {
public:
    explicit SimulatedInGameAdsClient(SimulatedInGameAdsSettings settings = {})
        : _settings(std::move(settings)) {}

    SimulatedInGameAdsSettings& settings() { return _settings; }
    float videoVolume() const { return _videoVolume; }
    bool debugMode() const { return _debugMode; }

    void SetCamera(Ref<Component> camera) override { _camera = std::move(camera); }
    Component* camera() const override { return _camera.get(); }
    void Init() override;
    bool IsInitialized() const override { return _initialized; }
    void SetVideoVolume(float volume) override;
    void SetClicksEnabled(bool enabled) override { _clicks = enabled; }
    bool clicksEnabled() const override { return _clicks; }
    void SetDebugMode(bool enabled) override { _debugMode = enabled; }
    bool Touch(InGameAdSurface& surface) override;

private:
    void MakeImpressions();

    SimulatedInGameAdsSettings _settings;
    Ref<Component> _camera;
    bool _initialized = false;
    bool _clicks = false;
    bool _debugMode = true;
    float _videoVolume = 1;
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

}  // namespace engine
