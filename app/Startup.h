#pragma once

#include <filesystem>

#include "app/AppOptions.h"

namespace app {

// Registers every module's types, installs the simulated vendor clients and the
// framework's start-up hook, and applies the command line's settings. Call once,
// before the engine starts.
void ConfigureServices(const AppOptions& options, const std::filesystem::path& dataDir);

}  // namespace app
