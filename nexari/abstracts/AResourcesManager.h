#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace nexari {

// Small loaders over the engine's resources (paths without extension), with a log
// line that shows only while the settings asset's resource-log flag is set.
class AResourcesManager {
public:
    // The asset at `path`, or null when there is none: a missing asset is no error (callers
    // that need it say so themselves). A file that is there but does not load still logs why.
    template <class T>
    static std::shared_ptr<const T> Load(const std::string& path) {
        std::string error;
        auto asset = engine::Resources::TryLoad<T>(path, error);
        if (!asset && !IsMissingAsset(error)) engine::Log::Error(error, "resources");
        return asset;
    }
    // Whether a resource load failed only because nothing is stored under the path.
    static bool IsMissingAsset(const std::string& loadError);

    // Every asset of type T in the folder, by asset name (a repeated name keeps the last).
    template <class T>
    static std::map<std::string, std::shared_ptr<const T>> LoadDictionary(const std::string& path);

    // path + startIndex, path + (startIndex + 1), ... up to the first that is missing (one
    // that is there but cannot load gives an error line and is left out).
    template <class T>
    static std::vector<std::shared_ptr<const T>> LoadIterator(const std::string& path, int startIndex = 0);

    // The text asset at `file` read as JSON into a T; T's default when there is none.
    template <class T>
    static T LoadJson(const std::string& file);

    static void UnloadUnusedAssets();
    template <class T>
    static void DebugCheckNbResources(const std::string& /*path*/, int /*nb*/) {}

    // "[Nexari - Ressource Loader] " + message, shown when the hub's settings ask for
    // resource logs (no hub yet: not shown).
    static void DebugLog(std::string_view message);

private:
    // The class name without namespaces ("AudioClip").
    static std::string ShortTypeName(const std::type_info& type);
    template <class T>
    static std::string ShortName() {
        return ShortTypeName(typeid(T));
    }
};

template <class T>
std::map<std::string, std::shared_ptr<const T>> AResourcesManager::LoadDictionary(const std::string& path) {
    std::map<std::string, std::shared_ptr<const T>> out;
    for (auto& entry : engine::Resources::LoadAll<T>(path)) {
        const size_t slash = entry.name.rfind('/');
        out[slash == std::string::npos ? entry.name : entry.name.substr(slash + 1)] = entry.asset;
    }
    DebugLog(engine::Str("[", path, "] : ", out.size(), " ", ShortName<T>(), " load !"));
    return out;
}

template <class T>
std::vector<std::shared_ptr<const T>> AResourcesManager::LoadIterator(const std::string& path,
                                                                      int startIndex) {
    std::vector<std::shared_ptr<const T>> out;
    for (int i = startIndex;; ++i) {
        std::string error;
        auto asset = engine::Resources::TryLoad<T>(path + std::to_string(i), error);
        if (!asset) {
            if (error.find("missing resource") != std::string::npos) break;
            // a file that is there but broken is said, and the ones after it still load
            engine::Log::Error(error, "resources");
            continue;
        }
        out.push_back(std::move(asset));
    }
    DebugLog(engine::Str("[", path, "] : ", out.size(), " ", ShortName<T>(), " load !"));
    return out;
}

template <class T>
T AResourcesManager::LoadJson(const std::string& file) {
    std::string error;
    auto text = engine::Resources::TryLoad<engine::TextAsset>(file, error);
    if (!text) {
        DebugLog("[JSON]: " + file + " not found !");
        return T{};
    }
    try {
        return nlohmann::ordered_json::parse(text->text()).template get<T>();
    } catch (const std::exception& e) {
        engine::Log::Error(
            engine::Str("[Nexari - Ressource Loader] ", file, " is not valid JSON: ", e.what()));
        return T{};
    }
}

}  // namespace nexari
