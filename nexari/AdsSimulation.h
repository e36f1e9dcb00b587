#pragma once

namespace engine {
struct SimulatedAdSettings;
}  // namespace engine

namespace nexari {

class QVConfig;

// Copies the settings asset's SimAd* fields onto the simulated ad client's settings.
void ApplySimulatedAdSettings(const QVConfig& config, engine::SimulatedAdSettings& settings);

// For the app's start-up, before the hub exists: loads the settings asset, applies the
// command line's SimAd* overrides and copies the result onto `settings`. False (and
// nothing changed) when the settings asset cannot be loaded.
bool ConfigureSimulatedAds(engine::SimulatedAdSettings& settings);

}  // namespace nexari
