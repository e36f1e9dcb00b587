#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/ScriptableObject.h"

namespace engine {

// One file handed to a resource kind's loader.
struct ResourceFile {
    std::string path;      // resource path, no extension ("Robots/Robot")
    std::string fileName;  // path with extension, for error lines ("Robots/Robot.json")
    std::string stem;      // last name of the path ("Robot")
    std::filesystem::path fullPath;
    std::string bytes;
    // Makes the asset visible to loads of the same path before the loader returns, so that
    // an asset may refer to itself (a template holding a handle to its own template).
    std::function<void(std::shared_ptr<const void>)> publish;
};

// One result of LoadAll: the path below the folder without extension, and the asset.
template <class T>
struct ResourceEntry {
    std::string name;
    std::shared_ptr<const T> asset;
};

// Resources by path without extension, below the resources root. Loaded assets are cached
// and shared immutable. Paths are relative; `..`, absolute paths and links that lead out of
// the root are refused. Main thread only.
class Resources {
public:
    // The folder resources are read from; clears the cache. Until set (or after SetRoot("")),
    // TVR_RESOURCES from the environment, else the repository's resources/ folder.
    static void SetRoot(std::string directory);
    static std::string root();
    // Forgets every cached asset (held ones stay valid).
    static void ClearCache();

    // The asset at `path`, or null with an error line when it is missing, malformed or refused.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path);
    // Like Load, but reports a failure in `error` instead of the log.
    template <class T>
    static std::shared_ptr<const T> TryLoad(std::string_view path, std::string& error);
    // A fresh, uncached data asset that the caller owns and may change; null with an error line.
    template <class T>
    static std::shared_ptr<T> LoadMutable(std::string_view path);
    // Every asset of kind T below `folder` ("" is the root), subfolders included, in name
    // order. Files that fail to load give an error line and are left out; data files of
    // another type are skipped silently.
    template <class T>
    static std::vector<ResourceEntry<T>> LoadAll(std::string_view folder);

    // Teaches the loader a new kind of asset, read from files with these extensions
    // (".json"; first match wins). The loader returns null with `error` set on failure.
    template <class T>
    static void RegisterKind(
        std::string kindName, std::vector<std::string> extensions,
        std::function<std::shared_ptr<const T>(const ResourceFile&, std::string& error)> load);

    // The file for `path` + `extension` inside the root, or empty with `error` set (refused or missing).
    static std::filesystem::path ResolveFile(std::string_view path, std::string_view extension,
                                             std::string& error);
    // Resource paths (no extension) of every file below `folder` with one of `extensions`, sorted.
    static std::vector<std::string> List(std::string_view folder, const std::vector<std::string>& extensions,
                                         std::string& error);

private:
    using ErasedLoader = std::function<std::shared_ptr<const void>(const ResourceFile&, std::string&)>;
    static void AddKind(std::type_index type, std::string kindName, std::vector<std::string> extensions,
                        ErasedLoader load);
    static std::shared_ptr<const void> LoadKind(std::type_index type, std::string_view path,
                                                std::string& error);
    static const std::vector<std::string>* KindExtensions(std::type_index type);
    static std::shared_ptr<ScriptableObject> ReadData(std::string_view path, const TypeDesc& expected,
                                                      std::string& error, bool* wrongType);
    static std::shared_ptr<const ScriptableObject> LoadData(std::string_view path, const TypeDesc& expected,
                                                            std::string& error, bool* wrongType);
    static std::string JoinFolder(std::string_view folder, const std::string& name);
    // Error lines quote names read from files: line breaks in them are escaped too.
    static void ReportFailure(const std::string& error) {
        Log::Error(EscapeLogText(error, /*keepLineBreaks=*/false), "resources");
    }
};

// ---- templates ----

template <class T>
std::shared_ptr<const T> Resources::TryLoad(std::string_view path, std::string& error) {
    if constexpr (std::is_base_of_v<ScriptableObject, T>) {
        return std::dynamic_pointer_cast<const T>(LoadData(path, TypeRegistry::Of<T>(), error, nullptr));
    } else {
        return std::static_pointer_cast<const T>(LoadKind(typeid(T), path, error));
    }
}

template <class T>
std::shared_ptr<const T> Resources::Load(std::string_view path) {
    std::string error;
    auto asset = TryLoad<T>(path, error);
    if (!asset) ReportFailure(error);
    return asset;
}

template <class T>
std::shared_ptr<T> Resources::LoadMutable(std::string_view path) {
    static_assert(std::is_base_of_v<ScriptableObject, T>, "only data assets can be loaded mutable");
    std::string error;
    auto asset = std::dynamic_pointer_cast<T>(ReadData(path, TypeRegistry::Of<T>(), error, nullptr));
    if (!asset) ReportFailure(error);
    return asset;
}

template <class T>
std::vector<ResourceEntry<T>> Resources::LoadAll(std::string_view folder) {
    std::vector<ResourceEntry<T>> out;
    std::string error;
    static const std::vector<std::string> kJson{".json"};
    const std::vector<std::string>* extensions =
        std::is_base_of_v<ScriptableObject, T> ? &kJson : KindExtensions(typeid(T));
    if (!extensions) {
        ReportFailure(Str("Resources: no loader is registered for ", typeid(T).name()));
        return out;
    }
    std::vector<std::string> names = List(folder, *extensions, error);
    if (!error.empty()) ReportFailure(error);
    for (const std::string& name : names) {
        std::string path = JoinFolder(folder, name);
        std::string loadError;
        std::shared_ptr<const T> asset;
        if constexpr (std::is_base_of_v<ScriptableObject, T>) {
            bool wrongType = false;
            asset = std::dynamic_pointer_cast<const T>(
                LoadData(path, TypeRegistry::Of<T>(), loadError, &wrongType));
            if (!asset && wrongType) continue;
        } else {
            asset = TryLoad<T>(path, loadError);
        }
        if (!asset) {
            ReportFailure(loadError);
            continue;
        }
        out.push_back({name, std::move(asset)});
    }
    return out;
}

template <class T>
void Resources::RegisterKind(
    std::string kindName, std::vector<std::string> extensions,
    std::function<std::shared_ptr<const T>(const ResourceFile&, std::string&)> load) {
    AddKind(typeid(T), std::move(kindName), std::move(extensions),
            [load = std::move(load)](const ResourceFile& file, std::string& error)
                -> std::shared_ptr<const void> { return load(file, error); });
}

}  // namespace engine
