#pragma once

namespace nexari {

// The framework's start-up hook, run once before the first scene loads.
class QVBootstrapper {
public:
    static constexpr const char* kHubTemplate = "QVManager";

    // Instantiates the hub template unless a hub exists, and keeps it across scenes. A
    // missing template is reported and ends the application with a non-zero status.
    static void ExecuteQVManager();
    // Registers ExecuteQVManager as the engine's before-first-scene hook.
    static void Register();
};

}  // namespace nexari
