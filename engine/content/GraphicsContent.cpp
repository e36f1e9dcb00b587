// Graphics: material assets and renderer material slots (the world's shared copies).
#include <memory>
#include <string>
#include <vector>

#include "engine/checker/ResourceChecker.h"
#include "engine/content/ContentModules.h"
#include "engine/content/SharedMaterials.h"
#include "engine/core/FieldDecoders.h"
#include "engine/core/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/resources/FieldCodecs.h"
#include "engine/resources/JsonDocument.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Texture.h"

namespace engine::content {
namespace {

// Both the value LoadMaterial demands and the name the checker looks up, so the two cannot drift
// apart.
constexpr const char* kMaterialKind = "Material";

// A texture named by a material must exist, so that the checker catches a wrong path.
bool ReadTexturePath(const DataValue& value, const char* key, std::string& out, std::string& error) {
    if (!value.IsString()) {
        error = Str("\"", key, "\" must be a texture's resource path, got ", value.Dump());
        return false;
    }
    // An empty path is accepted as no texture and skips the load.
    if (value.AsString().empty()) {
        out.clear();
        return true;
    }
    std::string loadError;
    // Only the success of the load matters here; the texture itself is not kept, and the material
    // stores its path.
    if (!Resources::TryLoad<Texture>(value.AsString(), loadError)) {
        error = Str("\"", key, "\": ", FieldCodecs::DescribeMissingAsset(value.AsString(), loadError));
        return false;
    }
    out = value.AsString();
    return true;
}

// {"kind": "Material", "color", "texture", "emission", "shader", "colors", "floats", "textures"}
std::shared_ptr<const Material> LoadMaterial(const ResourceFile& file, std::string& error) {
    // Puts the file name in front of the reason and returns null, so each failing exit is a single
    // return.
    auto fail = [&](const std::string& why) -> std::shared_ptr<const Material> {
        error = Str("Resources: '", file.fileName, "': ", why);
        return nullptr;
    };
    JsonDocument doc;
    std::string why;
    if (!doc.Parse(file.bytes, why)) return fail(why);
    DataValue root = doc.root();
    // Tested before the key list, so a file of another kind is told it is not a material instead
    // of getting a complaint about its keys.
    if (root.Find("kind").AsString() != kMaterialKind)
        return fail("not a material (a material file starts with \"kind\": \"Material\")");
    if (!ObjectWithKeys(
            root, {"kind", "color", "texture", "emission", "shader", "colors", "floats", "textures"}, why))
        return fail(why);

    // Filled through a non-const pointer but returned as const: the loaded asset is shared, and
    // renderer slots get copies of it instead.
    auto material = std::make_shared<Material>(file.stem);
    // The chain stops at the first failure, so why holds that member's reason.
    if (!ReadMember(root, "color", material->color, why) ||
        !ReadMember(root, "emission", material->emissionColor, why) ||
        !ReadMember(root, "shader", material->shaderName, why))
        return fail(why);
    if (DataValue texture = root.Find("texture"); !texture.IsMissing()) {
        if (!ReadTexturePath(texture, "texture", material->mainTexture, why)) return fail(why);
    }
    // Shared by the three eachMember calls below. Once it is false, later members and later groups
    // are skipped, so why keeps the first reason.
    bool ok = true;
    // Walks one optional group and hands each property to read, which decodes and stores it. An
    // absent group is fine. A failure names group and property: a bad value in {"floats":
    // {"Gloss": ...}} gives "floats" property 'Gloss': and then the reader's reason.
    auto eachMember = [&](const char* key, auto&& read) {
        DataValue group = root.Find(key);
        if (!ok || group.IsMissing()) return;
        if (!group.IsObject()) {
            ok = false;
            why = Str("\"", key, "\" must be an object of property names, got ", group.Dump());
            return;
        }
        group.ForEachMember([&](const std::string& property, DataValue value) {
            if (!ok) return;
            std::string valueError;
            if (!read(property, value, valueError)) {
                ok = false;
                why = Str("\"", key, "\" property '", property, "': ", valueError);
            }
        });
    };
    eachMember("colors", [&](const std::string& property, DataValue value, std::string& e) {
        // Decoded into a local first, so the material is touched only by a value that decoded.
        Color c;
        if (!DecodeAs(value, c, e)) return false;
        material->SetColor(property, c);
        return true;
    });
    eachMember("floats", [&](const std::string& property, DataValue value, std::string& e) {
        float f = 0;
        if (!DecodeAs(value, f, e)) return false;
        material->SetFloat(property, f);
        return true;
    });
    eachMember("textures", [&](const std::string& property, DataValue value, std::string& e) {
        std::string texture;
        // Named textures follow the same rule as the main one: the path must load or be empty.
        if (!ReadTexturePath(value, property.c_str(), texture, e)) return false;
        material->SetTexture(property, texture);
        return true;
    });
    // A half-filled material is dropped here and never returned.
    if (!ok) return fail(why);
    return material;
}

// A renderer slot names a material asset; instances get their world's shared copy.
struct MaterialSlot {
    // Kept beside the asset because SharedMaterials::CopyFor takes both.
    std::string path;
    std::shared_ptr<const Material> asset;  // null for an empty slot
    // Called when a field is set, not when the JSON is decoded, because the copy depends on the
    // world the instance goes into.
    std::shared_ptr<Material> Resolve() const {
        return asset ? SharedMaterials::CopyFor(path, asset) : nullptr;
    }
};

bool DecodeMaterialSlot(const DataValue& value, MaterialSlot& out, std::string& error) {
    // Leaves out as it came, so the caller must pass a fresh slot for null to mean empty.
    if (value.IsNull()) return true;
    DataValue path = value.Find("asset");
    // The size test refuses extra members: {"asset": "Materials/Wood", "tint": 1} is an error, not
    // a silently ignored key.
    if (!path.IsString() || value.Size() != 1) {
        error = "expected {\"asset\": \"Materials/Name\"} or null, got " + value.Dump();
        return false;
    }
    std::string loadError;
    out.asset = Resources::TryLoad<Material>(path.AsString(), loadError);
    if (!out.asset) {
        error = FieldCodecs::DescribeMissingAsset(path.AsString(), loadError);
        return false;
    }
    // Set only after the asset has loaded, so a slot never has a path without an asset.
    out.path = path.AsString();
    return true;
}

void RegisterMaterials() {
    Resources::RegisterKind<Material>("material", {".json"}, LoadMaterial);
    ResourceChecker::AddJsonKind(kMaterialKind,
                                 [](const std::string& path) { Resources::Load<Material>(path); });
    FieldCodecs::RegisterAsset<Material>();

    using Slot = std::shared_ptr<Material>;
    // Keyed by the pointer to a non-const Material, the type of a renderer's slot. Decoding loads
    // the asset and reports errors at once; the returned setter does the writing later. An empty
    // setter signals failure.
    FieldCodecs::AddErased(typeid(Slot), [](const DataValue& value, std::string& error) -> FieldSetter {
        MaterialSlot slot;
        if (!DecodeMaterialSlot(value, slot, error)) return {};
        // The slot is captured by value, as the local is gone when the setter runs. Each run
        // resolves again, so one decoded value can serve several instances. The cast is unchecked:
        // field must point to a Slot.
        return [slot](void* field) { *static_cast<Slot*>(field) = slot.Resolve(); };
    });
    FieldCodecs::AddErased(typeid(std::vector<Slot>),
                           [](const DataValue& value, std::string& error) -> FieldSetter {
                               if (!value.IsArray()) {
                                   error = "expected an array of materials, got " + value.KindName();
                                   return {};
                               }
                               // Sized up front and filled by index, so a null element keeps its
                               // place: [null, {"asset": "Materials/Wood"}] puts Wood at index 1
                               // and leaves slot 0 empty.
                               std::vector<MaterialSlot> slots(value.Size());
                               for (size_t i = 0; i < value.Size(); ++i) {
                                   std::string elementError;
                                   if (!DecodeMaterialSlot(value[i], slots[i], elementError)) {
                                       // The index counts from 0, and the first bad element
                                       // rejects the whole array.
                                       error = Str("element ", i, ": ", elementError);
                                       return {};
                                   }
                               }
                               return [slots](void* field) {
                                   auto& list = *static_cast<std::vector<Slot>*>(field);
                                   // The array replaces what the field held: a list of two
                                   // defaults set from a one-element array ends with one material,
                                   // and an empty array leaves none.
                                   list.clear();
                                   for (const MaterialSlot& slot : slots) list.push_back(slot.Resolve());
                               };
                           });
}

}  // namespace

void RegisterGraphicsContent() {
    RegisterMaterials();
}

}  // namespace engine::content
