/*
 * Acts out a social client whose start-up succeeds, fails or never completes, as a setting
 * decides. Init schedules the completion, and ActivateApp counts only after that has run with the
 * Initialized outcome.
 */
#include "engine/vendor/SimulatedSocialClient.h"

#include "engine/core/Log.h"
#include "engine/vendor/VendorScheduler.h"

namespace engine {
namespace {
constexpr const char* kCategory = "vendor";
}

void SimulatedSocialClient::Init(InitCallback onInitComplete, HideCallback onHide) {
    // Stored before the early returns, so SimulateGameShown can reach it even when initialisation
    // never completes.
    _onHide = std::move(onHide);
    if (_settings.outcome == SocialInitOutcome::NeverCompletes) return;
    VendorScheduler* scheduler = VendorScheduler::ForCurrentWorld();
    if (!scheduler) {
        Log::Warning("social (simulated): no engine is running; initialisation is dropped", kCategory);
        return;
    }
    scheduler->After(_settings.initDelaySeconds, _lifetime,
                     [this, onInitComplete = std::move(onInitComplete)] {
                         // Checked again because the setting can change during the delay. The flag
                         // below is set before the callback, which may ask IsInitialized.
                         if (_settings.outcome == SocialInitOutcome::NeverCompletes) return;
                         _initialized = _settings.outcome == SocialInitOutcome::Initialized;
                         if (onInitComplete) onInitComplete();
                     });
}

void SimulatedSocialClient::ActivateApp() {
    if (!_initialized) {
        Log::Warning("social (simulated): ActivateApp before the client is initialised; ignored", kCategory);
        return;
    }
    ++_activations;
    Log::Debug("social (simulated): app activated", kCategory);
}

void SimulatedSocialClient::SimulateGameShown(bool isGameShown) {
    if (!_onHide) return;
    VendorScheduler* scheduler = VendorScheduler::ForCurrentWorld();
    if (!scheduler) return;
    scheduler->After(0, _lifetime, [this, isGameShown] {
        // Looked up when it runs, so a later Init may have replaced the callback.
        if (_onHide) _onHide(isGameShown);
    });
}

}  // namespace engine
