/*
 * Holds the parts of the resource loaders that need no template: type names for log lines, telling
 * a missing asset from a broken one, and the settings check before logging.
 */
#include "nexari/abstracts/AResourcesManager.h"

#include <cxxabi.h>

#include <cstdlib>

#include "nexari/QVManager.h"

namespace nexari {

std::string AResourcesManager::ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below, which accepts null
    // after a failure.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

bool AResourcesManager::IsMissingAsset(const std::string& loadError) {
    // Matches only at the start of the message.
    return loadError.rfind("Resources: missing resource", 0) == 0;
}

void AResourcesManager::UnloadUnusedAssets() {
    engine::Resources::ClearCache();
}

void AResourcesManager::DebugLog(std::string_view message) {
    QVManager* hub = QVManager::instance.get();
    const bool open = hub && hub->qvConfig && hub->qvConfig->HasLog(QVConfig::NXResourceLoad);
    if (!open) return;
    engine::Log::Info(engine::Str("[Nexari - Ressource Loader] ", message));
}

}  // namespace nexari
