#pragma once

#include <memory>

#include "engine/vendor/SocialClient.h"

namespace engine {

// How the simulated social client's initialisation ends.
enum class SocialInitOutcome {
    Initialized,            // completes and reports itself initialised
    ReportsNotInitialized,  // completes, but IsInitialized stays false (app not configured)
    NeverCompletes          // the completion callback never comes
};

struct SimulatedSocialSettings {
    double initDelaySeconds = 0.1;
    SocialInitOutcome outcome = SocialInitOutcome::Initialized;
};

// The social client the app runs with: initialises after a short delay and counts app activations.
class SimulatedSocialClient final : public SocialClient {
public:
    explicit SimulatedSocialClient(SimulatedSocialSettings settings = {}) : _settings(settings) {}

    SimulatedSocialSettings& settings() { return _settings; }
    int activationCount() const { return _activations; }
    // Stands in for the client covering (false) or uncovering (true) the game; the hide
    // callback runs on a later frame. Nothing happens before Init.
    void SimulateGameShown(bool isGameShown);

    bool IsInitialized() const override { return _initialized; }
    void Init(InitCallback onInitComplete, HideCallback onHide) override;
    void ActivateApp() override;

private:
    SimulatedSocialSettings _settings;
    bool _initialized = false;
    int _activations = 0;
    HideCallback _onHide;
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

}  // namespace engine
