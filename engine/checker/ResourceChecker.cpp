/*
 * Walks a resource folder, loads each file with a known extension and turns the errors logged
 * meanwhile into a report. Run installs a capturing log sink and switches the resources root, then
 * handles the files in sorted order, with Classify choosing how a JSON file is loaded. Problems
 * are gathered from the log, not from return values, so a loader has to log its failure to be
 * noticed. ExpectTemplate and AddJsonKind fill process-wide tables that Classify reads, so they
 * must be called before Run.
 */
#include "engine/checker/ResourceChecker.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/resources/DataScenes.h"
#include "engine/resources/JsonAccess.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneAsset.h"
#include "engine/resources/TextAsset.h"
#include "engine/resources/Texture.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Text is the fallback for JSON that matches no other kind.
enum class JsonKind { Template, Scene, Data, Registered, Text };

using KindLoader = std::function<void(const std::string& path)>;

// The function-local static is built on first use, so a registration made during static
// initialisation finds the map ready.
std::map<std::string, KindLoader>& RegisteredKinds() {
    static std::map<std::string, KindLoader> kinds;
    return kinds;
}

std::set<std::string>& ExpectedTemplates() {
    static std::set<std::string> paths;
    return paths;
}

// The order of the tests decides. The folder and the expected paths win over content, so an array
// at an expected path is still a Template. A string "type" beats "kind", and an unregistered
// "kind" falls through to the key test: {"kind": "Foo", "children": []} is a Template and {"kind":
// "Foo"} is Text.
JsonKind Classify(const std::string& path, const nlohmann::json& doc) {
    // A starts-with test: "Scenes/Town" matches, "Old/Scenes/Town" does not.
    if (path.rfind("Scenes/", 0) == 0) return JsonKind::Scene;
    if (ExpectedTemplates().count(path)) return JsonKind::Template;
    if (!doc.is_object()) return JsonKind::Text;
    auto type = doc.find("type");
    if (type != doc.end() && type->is_string()) return JsonKind::Data;
    auto kind = doc.find("kind");
    if (kind != doc.end() && kind->is_string() && RegisteredKinds().count(kind->get<std::string>()))
        return JsonKind::Registered;
    for (const char* key : {"components", "children", "template", "transform"})
        if (doc.contains(key)) return JsonKind::Template;
    return JsonKind::Text;
}

}  // namespace

void ResourceChecker::ExpectTemplate(std::string path) {
    ExpectedTemplates().insert(std::move(path));
}

// Adding the same kind again replaces the earlier loader.
void ResourceChecker::AddJsonKind(std::string kind, std::function<void(const std::string& path)> load) {
    RegisteredKinds()[std::move(kind)] = std::move(load);
}

ResourceCheckReport ResourceChecker::Run(const std::string& root) {
    ResourceCheckReport report;
    const std::string previousRoot = Resources::root();
    auto sink = std::make_shared<CapturingSink>();
    Log::AddSink(sink);
    Resources::SetRoot(root);

    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        // Logged while the sink is attached, so a bad root ends up in the report's problems and
        // the clean-up below still runs.
        detail::LogError(Str("check-resources: '", root, "' is not a folder"), "resources");
    } else {
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(root, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // is_regular_file follows links, so the second test adds links whose target is missing
            // or is no regular file. A dangling .png link is thus still handed to the loader.
            if (it->is_regular_file(ec) || it->is_symlink(ec)) files.push_back(it->path());
        }
        // Directory order is unspecified; sorting gives the same report order on each run.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            // With root "Assets", the file "Assets/Textures/Wood.png" gives relative
            // "Textures/Wood.png", ext ".png" and path "Textures/Wood". generic_string writes
            // forward slashes on every platform, which the "Scenes/" test needs.
            std::string relative = file.lexically_relative(root).generic_string();
            std::string ext = file.extension().string();
            std::string path = relative.substr(0, relative.size() - ext.size());
            if (ext == ".png") {
                Resources::Load<Texture>(path);
            } else if (ext == ".wav") {
                Resources::Load<AudioClip>(path);
            } else if (ext == ".txt" || ext == ".csv" || ext == ".xml") {
                Resources::Load<TextAsset>(path);
            } else if (ext == ".json") {
                nlohmann::json doc;
                std::string error;
                // a link that leads out of the root is refused before its content is read
                if (Resources::ResolveFile(path, ext, error).empty()) {
                    detail::LogError(error, "resources");
                    // A file that fails early counts as checked too; the continue would skip the
                    // shared increment at the end of the loop.
                    ++report.filesChecked;
                    continue;
                }
                std::string bytes, reason;
                if (!detail::ReadFileBytes(file, bytes, reason)) {
                    detail::LogError(Str("Resources: cannot read '", relative, "': ", reason), "resources");
                    ++report.filesChecked;
                    continue;
                }
                if (!detail::ParseJson(bytes, doc, error)) {
                    detail::LogError(Str(relative, ": ", error), "resources");
                    ++report.filesChecked;
                    continue;
                }
                switch (Classify(path, doc)) {
                    case JsonKind::Scene:
                        if (auto scene = Resources::Load<SceneAsset>(path)) {
                            // Build is not handed this engine. It lives only for this block, so
                            // the next file starts with a new one.
                            Engine engine;
                            scene->Build();
                            ++report.scenesBuilt;
                        }
                        break;
                    case JsonKind::Template:
                        if (auto prefab = Resources::Load<Prefab>(path)) {
                            Engine engine;
                            Instantiate(*prefab);
                            ++report.templatesInstantiated;
                        }
                        break;
                    case JsonKind::Data:
                        Resources::Load<ScriptableObject>(path);
                        break;
                    case JsonKind::Registered:
                        // at() finds its entry, because Classify answers Registered only for a
                        // string "kind" that is in the table.
                        RegisteredKinds().at(doc.at("kind").get<std::string>())(path);
                        break;
                    case JsonKind::Text:
                        Resources::Load<TextAsset>(path);
                        break;
                }
            } else {
                continue;  // not a resource kind (.keep, notes)
            }
            ++report.filesChecked;
        }
    }

    Log::RemoveSink(sink);
    // Only records of level Error become problems; other levels are dropped.
    for (const LogRecord& r : sink->Records())
        if (r.level == LogLevel::Error) report.problems.push_back(r.message);
    Resources::SetRoot(previousRoot);
    return report;
}

}  // namespace engine
