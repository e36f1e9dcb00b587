/*
 * Prepares the process around the engine: it times the first frame, wires the services and checks
 * the data directory and settings. MarkProcessStart stores the time that ReportFirstFrame later
 * subtracts, through variables private to this file. ConfigureServices registers types before it
 * hands over the setting overrides, and the two problem checks return an empty string when they
 * find nothing wrong.
 */
#include "app/Startup.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>

#include "app/TypeRegistrations.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/vendor/SimulatedAdMediationClient.h"
#include "engine/vendor/VendorClients.h"
#include "nexari/AdsSimulation.h"
#include "nexari/QVBootstrapper.h"
#include "nexari/QVConfig.h"

namespace app {
namespace {

std::optional<std::chrono::steady_clock::time_point> gProcessStart;
bool gFirstFrameReported = false;

}  // namespace

void MarkProcessStart() {
    gProcessStart = std::chrono::steady_clock::now();
}

void ReportFirstFrame() {
    // Does nothing without a recorded start, and the flag keeps later calls from logging again.
    if (gFirstFrameReported || !gProcessStart) return;
    gFirstFrameReported = true;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *gProcessStart).count();
    char line[64];
    std::snprintf(line, sizeof line, "tvremote: first game frame after %.1f ms", ms);
    engine::Log::Info(line, "app");
}

void ConfigureServices(const AppOptions& options, const std::filesystem::path& dataDir) {
    if (!options.resourcesDir.empty()) engine::Resources::SetRoot(options.resourcesDir);
    for (const TypeRegistration& registration : TypeRegistrations()) registration.run();
    // Overrides go in before the simulated ad client is configured below, since its behaviour is
    // read from the settings.
    nexari::QVConfig::SetOverrides(options.settings);
    engine::VendorClientSet clients = engine::VendorClients::Simulated(dataDir);
    // The simulated ad client takes its behaviour from the settings asset's SimAd* fields
    // (so --set SimAdFailDisplays=true drives a run).
    if (auto ads = std::dynamic_pointer_cast<engine::SimulatedAdMediationClient>(clients.ads))
        nexari::ConfigureSimulatedAds(ads->settings());
    // `clients` is moved from here, so the ad client has to be adjusted before this.
    engine::VendorClients::Install(std::move(clients));
    nexari::QVBootstrapper::Register();
}

std::string DataDirectoryProblem(const std::filesystem::path& dataDir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dataDir, ec))
        return "--data-dir " + dataDir.string() + ": not a directory";
    // Creating a file in a folder takes both write and search permission.
    if (::access(dataDir.c_str(), W_OK | X_OK) != 0)
        return "--data-dir " + dataDir.string() + ": cannot be written";
    return {};
}

std::string SettingsProblem(const AppOptions& options) {
    for (const auto& [field, value] : options.settings) {
        std::string problem = nexari::QVConfig::OverrideProblem(field, value);
        if (!problem.empty()) return "--set " + field + "=" + value + ": " + problem;
    }
    return {};
}

}  // namespace app
