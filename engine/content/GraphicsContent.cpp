// Graphics: material assets and renderer material slots, meshes by primitive name,
// gradients, particle bursts and light types.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/checker/ResourceChecker.h"
#include "engine/content/ContentJson.h"
#include "engine/content/ContentRegistrations.h"
#include "engine/content/SharedMaterials.h"
#include "engine/content/UndescribedFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Gradient.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Renderer.h"
#include "engine/resources/JsonDocument.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Texture.h"

namespace engine::content {
namespace {

constexpr const char* kMaterialKind = "Material";

// A texture named by a material must exist, so that the checker catches a wrong path.
bool ReadTexturePath(const JsonValue& value, const char* key, std::string& out, std::string& error) {
    if (!value.IsString()) {
        error = Str("\"", key, "\" must be a texture's resource path, got ", value.Dump());
        return false;
    }
    if (value.AsString().empty()) {
        out.clear();
        return true;
    }
    std::string loadError;
    if (!Resources::TryLoad<Texture>(value.AsString(), loadError)) {
        error = Str("\"", key, "\": ", FieldCodecs::DescribeMissingAsset(value.AsString(), loadError));
        return false;
    }
    out = value.AsString();
    return true;
}

// {"kind": "Material", "color", "texture", "emission", "shader", "colors", "floats", "textures"}
std::shared_ptr<const Material> LoadMaterial(const ResourceFile& file, std::string& error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<const Material> {
        error = Str("Resources: '", file.fileName, "': ", why);
        return nullptr;
    };
    JsonDocument doc;
    std::string why;
    if (!doc.Parse(file.bytes, why)) return fail(why);
    JsonValue root = doc.root();
    if (root.Find("kind").AsString() != kMaterialKind)
        return fail("not a material (a material file starts with \"kind\": \"Material\")");
    if (!ObjectWithKeys(
            root, {"kind", "color", "texture", "emission", "shader", "colors", "floats", "textures"}, why))
        return fail(why);

    auto material = std::make_shared<Material>(file.stem);
    if (!ReadMember(root, "color", material->color, why) ||
        !ReadMember(root, "emission", material->emissionColor, why) ||
        !ReadMember(root, "shader", material->shaderName, why))
        return fail(why);
    if (JsonValue texture = root.Find("texture"); !texture.IsMissing()) {
        if (!ReadTexturePath(texture, "texture", material->mainTexture, why)) return fail(why);
    }
    bool ok = true;
    auto eachMember = [&](const char* key, auto&& read) {
        JsonValue group = root.Find(key);
        if (!ok || group.IsMissing()) return;
        if (!group.IsObject()) {
            ok = false;
            why = Str("\"", key, "\" must be an object of property names, got ", group.Dump());
            return;
        }
        group.ForEachMember([&](const std::string& property, JsonValue value) {
            if (!ok) return;
            std::string valueError;
            if (!read(property, value, valueError)) {
                ok = false;
                why = Str("\"", key, "\" property '", property, "': ", valueError);
            }
        });
    };
    eachMember("colors", [&](const std::string& property, JsonValue value, std::string& e) {
        Color c;
        if (!DecodeAs(value, c, e)) return false;
        material->SetColor(property, c);
        return true;
    });
    eachMember("floats", [&](const std::string& property, JsonValue value, std::string& e) {
        float f = 0;
        if (!DecodeAs(value, f, e)) return false;
        material->SetFloat(property, f);
        return true;
    });
    eachMember("textures", [&](const std::string& property, JsonValue value, std::string& e) {
        std::string texture;
        if (!ReadTexturePath(value, property.c_str(), texture, e)) return false;
        material->SetTexture(property, texture);
        return true;
    });
    if (!ok) return fail(why);
    return material;
}

// A renderer slot names a material asset; instances get their world's shared copy.
struct MaterialSlot {
    std::string path;
    std::shared_ptr<const Material> asset;  // null for an empty slot
    std::shared_ptr<Material> Resolve() const {
        return asset ? SharedMaterials::CopyFor(path, asset) : nullptr;
    }
};

bool DecodeMaterialSlot(const JsonValue& value, MaterialSlot& out, std::string& error) {
    if (value.IsNull()) return true;
    JsonValue path = value.Find("asset");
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
    out.path = path.AsString();
    return true;
}

void RegisterMaterials() {
    Resources::RegisterKind<Material>("material", {".json"}, LoadMaterial);
    ResourceChecker::AddJsonKind(kMaterialKind,
                                 [](const std::string& path) { Resources::Load<Material>(path); });
    FieldCodecs::RegisterAsset<Material>();

    using Slot = std::shared_ptr<Material>;
    FieldCodecs::AddErased(typeid(Slot), [](const JsonValue& value, std::string& error) -> FieldSetter {
        MaterialSlot slot;
        if (!DecodeMaterialSlot(value, slot, error)) return {};
        return [slot](void* field) { *static_cast<Slot*>(field) = slot.Resolve(); };
    });
    FieldCodecs::AddErased(typeid(std::vector<Slot>),
                           [](const JsonValue& value, std::string& error) -> FieldSetter {
                               if (!value.IsArray()) {
                                   error = "expected an array of materials, got " + value.KindName();
                                   return {};
                               }
                               std::vector<MaterialSlot> slots(value.Size());
                               for (size_t i = 0; i < value.Size(); ++i) {
                                   std::string elementError;
                                   if (!DecodeMaterialSlot(value[i], slots[i], elementError)) {
                                       error = Str("element ", i, ": ", elementError);
                                       return {};
                                   }
                               }
                               return [slots](void* field) {
                                   auto& list = *static_cast<std::vector<Slot>*>(field);
                                   list.clear();
                                   for (const MaterialSlot& slot : slots) list.push_back(slot.Resolve());
                               };
                           });
}

bool DecodeColorKey(const JsonValue& value, GradientColorKey& out, std::string& error) {
    if (!ObjectWithKeys(value, {"color", "time"}, error)) return false;
    if (!value.Has("color")) {
        error = "a colour key needs \"color\"";
        return false;
    }
    if (!ReadMember(value, "color", out.color, error)) return false;
    return !value.Has("time") || NumberIn(value.Find("time"), 0, 1, "time", out.time, error);
}

bool DecodeAlphaKey(const JsonValue& value, GradientAlphaKey& out, std::string& error) {
    if (!ObjectWithKeys(value, {"alpha", "time"}, error)) return false;
    if (!value.Has("alpha")) {
        error = "an alpha key needs \"alpha\"";
        return false;
    }
    if (!NumberIn(value.Find("alpha"), 0, 1, "alpha", out.alpha, error)) return false;
    return !value.Has("time") || NumberIn(value.Find("time"), 0, 1, "time", out.time, error);
}

bool DecodeGradient(const JsonValue& value, Gradient& out, std::string& error) {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    if (value.IsArray()) {
        // evenly spaced colours; each colour's alpha becomes an alpha key at the same time
        if (value.Size() == 0) {
            error = "a gradient needs at least one colour";
            return false;
        }
        for (size_t i = 0; i < value.Size(); ++i) {
            Color c;
            std::string colorError;
            if (!DecodeAs(value[i], c, colorError)) {
                error = Str("colour ", i, ": ", colorError);
                return false;
            }
            const float time =
                value.Size() == 1 ? 0.f : static_cast<float>(i) / static_cast<float>(value.Size() - 1);
            colorKeys.push_back({c, time});
            alphaKeys.push_back({c.a, time});
        }
    } else {
        if (!ObjectWithKeys(value, {"colorKeys", "alphaKeys"}, error)) {
            error = "expected a list of colours or {\"colorKeys\": [...], \"alphaKeys\": [...]}: " + error;
            return false;
        }
        if (!ReadMember(value, "colorKeys", colorKeys, error) ||
            !ReadMember(value, "alphaKeys", alphaKeys, error))
            return false;
    }
    out.SetKeys(std::move(colorKeys), std::move(alphaKeys));
    return true;
}

bool DecodeMesh(const JsonValue& value, std::shared_ptr<const Mesh>& out, std::string& error) {
    if (value.IsNull()) {
        out = nullptr;
        return true;
    }
    PrimitiveType type;
    if (!value.IsString() || !ParsePrimitiveType(value.AsString(), type)) {
        error =
            "expected a primitive's name (Cube, Sphere, Capsule, Cylinder, Plane, Quad), got " + value.Dump();
        return false;
    }
    out = Mesh::Primitive(type);
    return true;
}

bool DecodeBurst(const JsonValue& value, ParticleBurst& out, std::string& error) {
    if (!ObjectWithKeys(value, {"time", "count"}, error)) return false;
    if (!ReadMember(value, "time", out.timeSeconds, error) || !ReadMember(value, "count", out.count, error))
        return false;
    if (out.timeSeconds < 0 || out.count < 0) {
        error = "a burst's \"time\" and \"count\" must not be negative";
        return false;
    }
    return true;
}

}  // namespace

void RegisterGraphicsContent() {
    RegisterMaterials();
    FieldCodecs::Register<GradientColorKey>(DecodeColorKey);
    FieldCodecs::Register<GradientAlphaKey>(DecodeAlphaKey);
    FieldCodecs::Register<Gradient>(DecodeGradient);
    FieldCodecs::Register<std::shared_ptr<const Mesh>>(DecodeMesh);
    FieldCodecs::Register<ParticleBurst>(DecodeBurst);

    std::vector<std::pair<std::string, PrimitiveType>> primitives;
    for (PrimitiveType t : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                            PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad})
        primitives.emplace_back(std::string(PrimitiveTypeName(t)), t);
    FieldCodecs::RegisterEnum<PrimitiveType>(std::move(primitives));
    FieldCodecs::RegisterEnum<LightType>(
        {{"Directional", LightType::Directional}, {"Point", LightType::Point}, {"Spot", LightType::Spot}});

    AddUndescribedField("colorGradient", &LineRenderer::colorGradient);
    // "type" names the component in a template, so the light's kind goes by another key
    AddUndescribedField("lightType", &Light::type);
    AddUndescribedField("bursts", &ParticleSystem::bursts);
}

}  // namespace engine::content
