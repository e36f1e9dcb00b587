/*
 * Adds asset-valued fields to the core field decoders. A decoder checks the JSON and loads the
 * asset once, then returns a setter that can fill a field later. Template fields have decoders of
 * their own that hold the template weakly, while the other asset types share
 * FieldCodecs::RegisterAsset. A static initialiser hands the whole set to FieldDecoders.
 */
#include "engine/resources/FieldCodecs.h"

#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/TemplateData.h"
#include "engine/resources/TextAsset.h"
#include "engine/resources/Texture.h"

namespace engine {
namespace {

// Template handles are held weakly by the template that names them, since templates may
// name each other (or themselves) and strong handles would keep such a ring alive forever.
// A handle whose template has been dropped from the cache loads it again.
struct TemplateHandle {
    // Kept beside the weak pointer so that Get can load the template again after it has expired.
    std::string path;
    std::weak_ptr<const Prefab> loaded;
    std::shared_ptr<const Prefab> Get() const {
        if (auto prefab = loaded.lock()) return prefab;
        return Resources::Load<Prefab>(path);
    }
};

// JSON null succeeds and leaves `out` untouched, so callers pass an empty optional and read it as
// a null field. Loading the template here makes a missing one fail at decoding rather than when a
// field is set.
bool DecodeTemplateHandle(const JsonValue& value, std::optional<TemplateHandle>& out, std::string& error) {
    if (value.IsNull()) return true;
    JsonValue path = value.Find("asset");
    // The size test refuses extra members: {"asset": "A", "x": 1} has size 2 and is an error.
    if (!path.IsString() || value.Size() != 1) {
        error = "expected {\"asset\": \"Path\"}, got " + value.Dump();
        return false;
    }
    std::string loadError;
    auto prefab = Resources::TryLoad<Prefab>(path.AsString(), loadError);
    if (!prefab) {
        error = FieldCodecs::DescribeMissingAsset(path.AsString(), loadError);
        return false;
    }
    // Only a weak reference survives; the strong one ends with this function.
    out = TemplateHandle{path.AsString(), prefab};
    return true;
}

void RegisterTemplateHandles();

void RegisterAssetBuiltIns() {
    RegisterTemplateHandles();
    FieldCodecs::RegisterAsset<TextAsset>();
    FieldCodecs::RegisterAsset<Texture>();
    FieldCodecs::RegisterAsset<Sprite>();
    FieldCodecs::RegisterAsset<AudioClip>();
    FieldCodecs::RegisterAsset<ScriptableObject>();
}

bool AddAssetBuiltIns() {
    FieldDecoders::AddBuiltIns(&RegisterAssetBuiltIns);
    return true;
}

// Joins the core built-ins before main whenever this file is linked (the loader links it).
const bool kAssetBuiltIns = AddAssetBuiltIns();

void RegisterTemplateHandles() {
    using Handle = std::shared_ptr<const Prefab>;
    FieldCodecs::AddErased(typeid(Handle), [](const JsonValue& value, std::string& error) -> FieldSetter {
        std::optional<TemplateHandle> handle;
        // An empty setter tells the caller that decoding failed, with the reason in `error`.
        if (!DecodeTemplateHandle(value, handle, error)) return {};
        // The handle is copied into the setter and resolved each time it runs; the field itself
        // then holds a strong reference.
        return [handle](void* field) { *static_cast<Handle*>(field) = handle ? handle->Get() : nullptr; };
    });
    FieldCodecs::AddErased(typeid(std::vector<Handle>),
                           [](const JsonValue& value, std::string& error) -> FieldSetter {
                               if (!value.IsArray()) {
                                   error = "expected an array, got " + value.KindName();
                                   return {};
                               }
                               std::vector<std::optional<TemplateHandle>> handles(value.Size());
                               for (size_t i = 0; i < value.Size(); ++i) {
                                   std::string elementError;
                                   // The first bad element rejects the whole list, named by its
                                   // zero-based index.
                                   if (!DecodeTemplateHandle(value[i], handles[i], elementError)) {
                                       error = "element " + std::to_string(i) + ": " + elementError;
                                       return {};
                                   }
                               }
                               return [handles](void* field) {
                                   auto& list = *static_cast<std::vector<Handle>*>(field);
                                   // Replaces whatever the field held instead of appending. A null
                                   // element stays as a null entry, so positions match the JSON
                                   // array.
                                   list.clear();
                                   for (const auto& h : handles) list.push_back(h ? h->Get() : nullptr);
                               };
                           });
}

}  // namespace

void detail::EnsureAssetDecoders() {
    // During static initialisation kAssetBuiltIns may still read false; the built-ins are then
    // added here. The local static makes this happen at most once.
    static const bool added = kAssetBuiltIns || AddAssetBuiltIns();
    (void)added;
}

std::string FieldCodecs::DescribeMissingAsset(const std::string& path, const std::string& loadError) {
    return detail::DescribeMissing("asset", path, loadError);
}

}  // namespace engine
