/*
 * Finds asset files by extensionless path below one root, turns them into shared objects and
 * remembers the results. One process-wide state, set up on first use, holds the root, the table of
 * kinds and two caches. A typed load cleans the path, looks in the cache, opens the first file
 * whose extension fits and hands its bytes to the loader registered for that type. Data assets go
 * another way: their "type" member picks the class, and their fields are decoded one by one. Both
 * ways find their files through the same path checks.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/resources/FieldCodecs.h"
#include "engine/resources/JsonAccess.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/SceneAsset.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/TemplateData.h"
#include "engine/resources/TextAsset.h"
#include "engine/resources/Texture.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// What LoadKind needs for one asset type. `extensions` is in order of preference; `load` returns
// null on failure.
struct Kind {
    std::string name;
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<const void>(const ResourceFile&, std::string&)> load;
};

struct State {
    bool rootSet = false;
    fs::path root;
    std::unordered_map<std::type_index, Kind> kinds;
    // Keyed by type as well as path, since one file can serve several kinds: "UI/Icon" may be held
    // both as a Texture and as a Sprite made from the same .png.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
    std::map<std::string, std::shared_ptr<const ScriptableObject>> dataCache;
    // Loads now under way, used to catch an asset that asks for itself.
    std::set<std::pair<std::type_index, std::string>> loading;
    bool builtInsAdded = false;
};

void AddBuiltInKinds(State& s);

State& S() {
    static State state;
    if (!state.builtInsAdded) {
        // The flag goes up first, so that a call back into S() while the kinds are added would not
        // add them again.
        state.builtInsAdded = true;
        AddBuiltInKinds(state);
    }
    return state;
}

const fs::path& Root() {
    State& s = S();
    // The root is worked out on first use and then kept, so a later change of the environment
    // variable has no effect until SetRoot("") clears rootSet. An empty variable counts as unset.
    if (!s.rootSet) {
        const char* env = std::getenv("TVR_RESOURCES");
        s.root = env && *env ? fs::path(env) : fs::path(TVR_DEFAULT_RESOURCES);
        s.rootSet = true;
    }
    return s.root;
}

// Whether `inner` (canonical) lies inside `outer` (canonical), component by component.
bool IsInside(const fs::path& inner, const fs::path& outer) {
    // Whole names are compared, not characters: for the root /data/res, the file
    // /data/resources/a.txt fails at "resources" against "res", though its text begins with the
    // root's.
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // trailing separator
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

// Checks the shape of a resource path; returns the cleaned path or sets `error`.
bool CleanPath(std::string_view path, bool allowEmpty, std::string& clean, std::string& error) {
    auto refuse = [&](const char* why) {
        error = Str("Resources: refused path '", path, "': ", why);
        return false;
    };
    if (path.find('\0') != std::string_view::npos) return refuse("it holds a NUL character");
    if (path.find('\\') != std::string_view::npos) return refuse("use '/' to separate folders");
    if (!path.empty() && path.front() == '/') return refuse("absolute paths are not resource paths");
    if (path.size() >= 2 && path[1] == ':') return refuse("absolute paths are not resource paths");
    // Empty and "." parts are dropped: "Robots//./Robot/" splits into "Robots", "", ".", "Robot"
    // and "", which gives "Robots/Robot". Different spellings thus share one cache key.
    clean.clear();
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") return refuse("it climbs out of the resources root");
        if (!part.empty() && part != ".") {
            if (!clean.empty()) clean += '/';
            clean += part;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (clean.empty() && !allowEmpty) return refuse("it is empty");
    return true;
}

}  // namespace

namespace detail {
bool ReadFileBytes(const fs::path& file, std::string& out, std::string& reason) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        reason = ec ? ec.message() : "not a regular file";
        return false;
    }
    // Cleared so that a failure below does not report the code left by some earlier call.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        reason = errno != 0 ? std::strerror(errno) : "cannot open it";
        return false;
    }
    std::ostringstream buffer;
    // an empty file inserts nothing, which sets failbit on `buffer` but is no read error
    if (in.peek() != std::char_traits<char>::eof()) buffer << in.rdbuf();
    if (in.bad() || buffer.bad()) {
        reason = errno != 0 ? std::strerror(errno) : "read error";
        return false;
    }
    out = std::move(buffer).str();
    return true;
}
}  // namespace detail

namespace {

std::string Stem(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string RootForMessages() {
    return Root().string();
}

// Finds and reads the file for `path` with the first extension that exists.
bool OpenFile(std::string_view path, const std::vector<std::string>& extensions, ResourceFile& file,
              std::string& error) {
    std::string clean;
    if (!CleanPath(path, false, clean, error)) return false;
    for (const std::string& ext : extensions) {
        std::string resolveError;
        fs::path full = Resources::ResolveFile(clean, ext, resolveError);
        if (full.empty()) {
            // The wording of ResolveFile's message decides here: a text with "refused" ends the
            // search, while other failures, a missing root included, move on to the next
            // extension. Keep the two in step.
            if (resolveError.find("refused") != std::string::npos) {
                error = resolveError;
                return false;
            }
            continue;
        }
        file.path = clean;
        file.fileName = clean + ext;
        file.stem = Stem(clean);
        file.fullPath = full;
        std::string reason;
        // The first file found decides: if it cannot be read, later extensions are not tried.
        if (!detail::ReadFileBytes(full, file.bytes, reason)) {
            error = Str("Resources: cannot read '", file.fileName, "': ", reason);
            return false;
        }
        return true;
    }
    std::string tried;
    for (const auto& ext : extensions) tried += (tried.empty() ? "" : ", ") + ext;
    error =
        Str("Resources: missing resource '", clean, "' (no ", tried, " file under ", RootForMessages(), ")");
    return false;
}

// Takes the state as an argument because S() calls it while setting that state up. The loaders run
// later, so they may call back into Resources.
void AddBuiltInKinds(State& s) {
    auto add = [&s](std::type_index type, std::string name, std::vector<std::string> extensions,
                    std::function<std::shared_ptr<const void>(const ResourceFile&, std::string&)> load) {
        s.kinds[type] = Kind{std::move(name), std::move(extensions), std::move(load)};
    };
    add(typeid(TextAsset), "text", {".txt", ".json", ".csv", ".xml"},
        [](const ResourceFile& f, std::string&) -> std::shared_ptr<const void> {
            return std::make_shared<const TextAsset>(f.stem, f.bytes);
        });
    add(typeid(Texture), "texture", {".png"},
        [](const ResourceFile& f, std::string& error) -> std::shared_ptr<const void> {
            auto texture = Texture::FromPngBytes(
                {reinterpret_cast<const uint8_t*>(f.bytes.data()), f.bytes.size()}, f.stem, error);
            if (!texture) error = Str("Resources: '", f.fileName, "': ", error);
            return texture;
        });
    add(typeid(Sprite), "sprite", {".png"},
        [](const ResourceFile& f, std::string& error) -> std::shared_ptr<const void> {
            // Loading through the cache lets a sprite share its Texture with direct loads of the
            // same path. The nested load has another type in its key, so it is not mistaken for a
            // self-reference.
            auto texture = Resources::TryLoad<Texture>(f.path, error);
            return Sprite::Create(texture);
        });
    add(typeid(AudioClip), "audio clip", {".wav"},
        [](const ResourceFile& f, std::string& error) -> std::shared_ptr<const void> {
            auto clip = AudioClip::FromWavBytes(
                {reinterpret_cast<const uint8_t*>(f.bytes.data()), f.bytes.size()}, f.stem);
            if (!clip) error = Str("Resources: '", f.fileName, "': not a WAV file the decoder accepts");
            return clip;
        });
    add(typeid(Prefab), "template", {".json"},
        [](const ResourceFile& f, std::string& error) -> std::shared_ptr<const void> {
            return detail::CompilePrefab(f, error);
        });
    add(typeid(SceneAsset), "scene", {".json"},
        [](const ResourceFile& f, std::string& error) -> std::shared_ptr<const void> {
            return detail::CompileScene(f, error);
        });
}

}  // namespace

// An empty directory leaves rootSet false, so the next Root() goes back to the environment or the
// default. The caches must go because their keys are relative to the old root.
void Resources::SetRoot(std::string directory) {
    State& s = S();
    s.rootSet = !directory.empty();
    s.root = fs::path(std::move(directory));
    ClearCache();
}

std::string Resources::root() {
    return Root().string();
}

void Resources::ClearCache() {
    State& s = S();
    s.cache.clear();
    s.dataCache.clear();
}

fs::path Resources::ResolveFile(std::string_view path, std::string_view extension, std::string& error) {
    std::string clean;
    if (!CleanPath(path, true, clean, error)) return {};
    std::error_code ec;
    // Both sides are made canonical, so links are followed before the comparison and a root that
    // is itself reached through a link still matches.
    fs::path root = fs::canonical(Root(), ec);
    if (ec) {
        error = Str("Resources: the resources root '", Root().string(), "' does not exist");
        return {};
    }
    fs::path full = Root() / (clean + std::string(extension));
    // Tested before canonical(), which fails on a missing file, so that missing and refused files
    // get different messages.
    if (!fs::exists(full, ec)) {
        error = Str("Resources: missing resource '", clean, extension, "'");
        return {};
    }
    fs::path real = fs::canonical(full, ec);
    if (ec || !IsInside(real, root)) {
        error = Str("Resources: refused path '", clean, extension, "': it leads out of the resources root");
        return {};
    }
    return real;
}

std::vector<std::string> Resources::List(std::string_view folder, const std::vector<std::string>& extensions,
                                         std::string& error) {
    std::vector<std::string> names;
    std::string clean;
    if (!CleanPath(folder, true, clean, error)) return names;
    fs::path dir = ResolveFile(clean, "", error);
    if (dir.empty()) return names;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        error = Str("Resources: '", clean, "' is not a folder");
        return names;
    }
    fs::path root = fs::canonical(Root(), ec);
    // A set both sorts the names and merges files that differ only in extension: with .txt and
    // .csv asked for, a.txt and a.csv give one "a".
    std::set<std::string> seen;
    for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
        // An entry can be a link to a file elsewhere, so each match is checked by its real
        // location. A refusal is put in `error` but the walk goes on, so names can come back
        // together with an error.
        fs::path real = fs::canonical(it->path(), ec);
        if (ec || !IsInside(real, root)) {
            error = Str("Resources: refused '", it->path().lexically_relative(dir).generic_string(), "' in '",
                        clean, "': it leads out of the resources root");
            ec.clear();
            continue;
        }
        fs::path relative = it->path().lexically_relative(dir);
        relative.replace_extension();
        seen.insert(relative.generic_string());
    }
    names.assign(seen.begin(), seen.end());
    return names;
}

// Drops trailing slashes, so "Robots/" and "Robot" give "Robots/Robot". For an empty folder the
// name stands alone, as CleanPath would refuse a leading slash.
std::string Resources::JoinFolder(std::string_view folder, const std::string& name) {
    std::string path(folder);
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path.empty() ? name : path + "/" + name;
}

// Registering a type again replaces its entry, built-in kinds included; assets already cached
// under it stay.
void Resources::AddKind(std::type_index type, std::string kindName, std::vector<std::string> extensions,
                        ErasedLoader load) {
    S().kinds[type] = Kind{std::move(kindName), std::move(extensions), std::move(load)};
}

const std::vector<std::string>* Resources::KindExtensions(std::type_index type) {
    auto it = S().kinds.find(type);
    return it == S().kinds.end() ? nullptr : &it->second.extensions;
}

// Loads can nest, since a loader may itself load other assets; `loading` then holds one key per
// level.
std::shared_ptr<const void> Resources::LoadKind(std::type_index type, std::string_view path,
                                                std::string& error) {
    detail::EnsureAssetDecoders();
    State& s = S();
    auto kindIt = s.kinds.find(type);
    if (kindIt == s.kinds.end()) {
        error = Str("Resources: no loader is registered for ", type.name());
        return nullptr;
    }
    const Kind& kind = kindIt->second;
    std::string clean;
    if (!CleanPath(path, false, clean, error)) return nullptr;
    auto key = std::make_pair(type, clean);
    // The cache is asked before `loading`: a loader that has published its asset early gets a load
    // of itself answered here, while one that has not reaches the error below.
    if (auto hit = s.cache.find(key); hit != s.cache.end()) return hit->second;
    if (s.loading.count(key)) {
        error = Str("Resources: ", kind.name, " '", clean, "' refers to itself while it loads");
        return nullptr;
    }
    ResourceFile file;
    if (!OpenFile(clean, kind.extensions, file, error)) return nullptr;
    s.loading.insert(key);
    file.publish = [key](std::shared_ptr<const void> early) { S().cache[key] = std::move(early); };
    std::shared_ptr<const void> asset = kind.load(file, error);
    s.loading.erase(key);
    if (asset) {
        s.cache[key] = asset;
    } else {
        // Takes back an entry published early, so that later loads do not find an asset whose
        // loading failed. Failures are not remembered; the next call reads the file again.
        s.cache.erase(key);
        if (error.empty()) error = Str("Resources: cannot load ", kind.name, " '", file.fileName, "'");
    }
    return asset;
}

// Reads the file on each call and returns a new object, which LoadMutable hands out and LoadData
// caches. `wrongType`, which may be null, is set when the JSON has no "type" string or names a
// known type that is not an `expected`; LoadAll uses it to pass over such files in silence. Parse
// errors and unknown type names do not set it.
std::shared_ptr<ScriptableObject> Resources::ReadData(std::string_view path, const TypeDesc& expected,
                                                      std::string& error, bool* wrongType) {
    detail::EnsureAssetDecoders();
    ResourceFile file;
    if (!OpenFile(path, {".json"}, file, error)) return nullptr;
    nlohmann::json doc;
    std::string parseError;
    if (!detail::ParseJson(file.bytes, doc, parseError)) {
        error = Str("Resources: ", file.fileName, ": ", parseError);
        return nullptr;
    }
    JsonValue root = detail::JsonAccess::Wrap(doc);
    JsonValue typeName = root.Find("type");
    if (!root.IsObject() || !typeName.IsString()) {
        if (wrongType) *wrongType = true;
        error = Str("Resources: ", file.fileName, ": a data asset is an object with a \"type\" string");
        return nullptr;
    }
    const TypeDesc* type = TypeRegistry::Find(typeName.AsString());
    // The caller's own type is accepted by name even when the registry lookup finds nothing.
    if (!type && expected.name == typeName.AsString()) type = &expected;
    if (!type) {
        error = Str("Resources: ", file.fileName, ": unknown type '", typeName.AsString(), "'");
        return nullptr;
    }
    if (!type->IsA(expected)) {
        if (wrongType) *wrongType = true;
        error =
            Str("Resources: ", file.fileName, ": holds a '", type->name, "', not a '", expected.name, "'");
        return nullptr;
    }
    if (!type->create || !type->IsA(TypeRegistry::Of<ScriptableObject>())) {
        error = Str("Resources: ", file.fileName, ": type '", type->name, "' is not a data asset class");
        return nullptr;
    }
    // `made` owns the object until the cast is known to have worked, and deletes it if not. After
    // a successful cast both pointers own it until release(), so no return may come between.
    std::unique_ptr<Object> made(type->create());
    std::shared_ptr<ScriptableObject> asset(dynamic_cast<ScriptableObject*>(made.get()));
    if (!asset) {
        error = Str("Resources: ", file.fileName, ": type '", type->name, "' is not a data asset class");
        return nullptr;
    }
    made.release();
    asset->_type = type;
    asset->name = file.stem;
    // Field problems are reported and the asset still loads without those values.
    root.ForEachMember([&](const std::string& key, JsonValue value) {
        if (key == "type") return;
        const FieldDesc* field = type->FindField(key);
        if (!field) {
            // a renamed field still reads its old key; the current key wins when both are there
            field = type->FindFormerField(key);
            if (field && root.Has(field->name)) return;
        }
        if (!field) {
            detail::LogError(
                Str(file.fileName, ": data asset '", type->name, "', field '", key, "': unknown field"),
                "resources");
            return;
        }
        if (field->assignRef) {
            detail::LogError(Str(file.fileName, ": data asset '", type->name, "', field '", key,
                                 "': references need a template tree; a data asset cannot hold one"),
                             "resources");
            return;
        }
        std::string fieldError;
        // Decoding yields a setter instead of writing to the asset, so a bad value leaves the
        // field as it was.
        FieldSetter set = FieldCodecs::DecodeField(*field, value, fieldError);
        if (!set) {
            detail::LogError(
                Str(file.fileName, ": data asset '", type->name, "', field '", key, "': ", fieldError),
                "resources");
            return;
        }
        set(field->address(*asset));
    });
    return asset;
}

std::shared_ptr<const ScriptableObject> Resources::LoadData(std::string_view path, const TypeDesc& expected,
                                                            std::string& error, bool* wrongType) {
    State& s = S();
    std::string clean;
    if (!CleanPath(path, false, clean, error)) return nullptr;
    // The cached asset may have been loaded as another class, so its type is tested again. With
    // Boss derived from Enemy, a cached Boss serves a request for Enemy, while a request for an
    // unrelated class fails and sets `wrongType`, as in ReadData.
    if (auto hit = s.dataCache.find(clean); hit != s.dataCache.end()) {
        if (hit->second->type().IsA(expected)) return hit->second;
        if (wrongType) *wrongType = true;
        error = Str("Resources: ", clean, ".json holds a '", hit->second->type().name, "', not a '",
                    expected.name, "'");
        return nullptr;
    }
    // Cached under its path alone, so that one asset serves every base class it is read as.
    std::shared_ptr<const ScriptableObject> asset = ReadData(clean, expected, error, wrongType);
    // Only a success is stored, so a request with the wrong type does not block a later one with
    // the right type.
    if (asset) s.dataCache[clean] = asset;
    return asset;
}

}  // namespace engine
