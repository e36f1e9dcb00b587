#include "nexari/AdsSimulation.h"

#include <string_view>

#include "engine/vendor/SimulatedAdMediationClient.h"
#include "nexari/QVConfig.h"

namespace nexari {

void ApplySimulatedAdSettings(const QVConfig& config, engine::SimulatedAdSettings& settings) {
    // Negative or non-finite delays would schedule nothing sensible; they fall back to 0.
    auto seconds = [](float value) { return value >= 0 && value < 1e9f ? static_cast<double>(value) : 0.0; };
    settings.initDelaySeconds = seconds(config.SimAdInitDelay);
    settings.loadDelaySeconds = seconds(config.SimAdLoadDelay);
    settings.adDurationSeconds = seconds(config.SimAdDuration);
    settings.revenuePerDisplayUsd = config.SimAdRevenue;
    settings.bannerRevenueUsd = config.SimAdBannerRevenue;
    settings.failLoads = config.SimAdFailLoads;
    settings.failDisplays = config.SimAdFailDisplays;
    settings.consentFlowFails = config.SimAdConsentFails;
    settings.consentGeography =
        config.SimAdGdpr ? engine::ConsentGeography::Gdpr : engine::ConsentGeography::Other;
    settings.countryCode = config.SimAdCountryCode;
}

bool ConfigureSimulatedAds(engine::SimulatedAdSettings& settings) {
    std::shared_ptr<QVConfig> config = QVConfig::Create();
    if (!config) return false;
    // Only the simulation's own fields: the hub applies (and reports) every override again
    // when it loads its copy.
    for (const auto& [field, value] : QVConfig::Overrides())
        if (std::string_view(field).rfind("SimAd", 0) == 0) config->ApplyOverride(field, value);
    ApplySimulatedAdSettings(*config, settings);
    return true;
}

}  // namespace nexari
