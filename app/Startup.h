#pragma once

#include <filesystem>
#include <string>

#include "app/AppOptions.h"

namespace app {

// Start-up timing: main() marks its start, the platform reports the end of the run's first
// game frame, which logs "tvremote: first game frame after <ms> ms" (once per process).
void MarkProcessStart();
void ReportFirstFrame();

// Registers every module's types, installs the simulated vendor clients and the
// framework's start-up hook, and applies the command line's settings. Call once,
// before the engine starts.
void ConfigureServices(const AppOptions& options, const std::filesystem::path& dataDir);

// Why the data directory cannot hold the run's stored data (not a directory, not writable),
// or empty. Call after engine::DataDirectory::Resolve made it.
std::string DataDirectoryProblem(const std::filesystem::path& dataDir);

// Why a --set cannot be applied (the field named, and the values it takes), or empty. Call
// after ConfigureServices registered the settings asset's type.
std::string SettingsProblem(const AppOptions& options);

}  // namespace app
