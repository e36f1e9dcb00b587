#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/FieldDecoders.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"

namespace engine {

// The field decoders (engine/core/FieldDecoders.h) and those that need the resource
// loader: asset fields, std::shared_ptr<const T> loaded through Resources::Load<T> from
// {"asset": "Path"} or null. Built in besides the core ones: text, textures, sprites, audio
// clips, data assets and templates as assets.
class FieldCodecs : public FieldDecoders {
public:
    // std::shared_ptr<const T> fields loaded through Resources::Load<T> from {"asset": "Path"}.
    template <class T>
    static void RegisterAsset();

    // "missing asset 'X'" when there is no such file, else the reason it failed to load.
    static std::string DescribeMissingAsset(const std::string& path, const std::string& loadError);
};

// Makes a data asset class loadable by its type name and usable as an asset field.
template <class T>
void RegisterDataAsset(std::string typeName = {}) {
    static_assert(std::is_base_of_v<ScriptableObject, T>);
    TypeRegistry::Register<T>(std::move(typeName));
    FieldCodecs::RegisterAsset<T>();
}

// ---- templates ----

template <class T>
void FieldCodecs::RegisterAsset() {
    Register<std::shared_ptr<const T>>(
        [](const JsonValue& value, std::shared_ptr<const T>& out, std::string& error) {
            if (value.IsNull()) {
                out = nullptr;
                return true;
            }
            JsonValue path = value.Find("asset");
            if (!path.IsString() || value.Size() != 1) {
                error = "expected {\"asset\": \"Path\"}, got " + value.Dump();
                return false;
            }
            std::string loadError;
            out = Resources::TryLoad<T>(path.AsString(), loadError);
            if (!out) error = DescribeMissingAsset(path.AsString(), loadError);
            return out != nullptr;
        });
}

}  // namespace engine
