#include "app/Startup.h"

#include "app/TypeRegistrations.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/vendor/VendorClients.h"
#include "nexari/QVBootstrapper.h"
#include "nexari/QVConfig.h"

namespace app {

void ConfigureServices(const AppOptions& options, const std::filesystem::path& dataDir) {
    if (!options.resourcesDir.empty()) engine::Resources::SetRoot(options.resourcesDir);
    for (const TypeRegistration& registration : TypeRegistrations()) registration.run();
    engine::VendorClients::Install(engine::VendorClients::Simulated(dataDir));
    nexari::QVConfig::SetOverrides(options.settings);
    nexari::QVBootstrapper::Register();
}

}  // namespace app
