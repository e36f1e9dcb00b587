#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"

namespace engine {

// Writes an already decoded value into a field (the address FieldDesc::address gives).
using FieldSetter = std::function<void(void* field)>;

// Field deserialisers by C++ type, shared by templates, scenes and data assets. Values are
// decoded once, when their file loads; a setter then copies the value into each instance.
// Built in: bool, int, uint32_t, int64_t, float, double, std::string, Vector2/3/4, Quaternion
// (Euler degrees [x, y, z]), Color ([r, g, b], [r, g, b, a], "#RRGGBB", "#RRGGBBAA"), the
// asset kinds as std::shared_ptr<const T> ({"asset": "Path"} or null), and std::vector of
// each. Ref<T> fields are not decoded here: the template loader resolves {"ref": ...} itself.
class FieldCodecs {
public:
    template <class T>
    using Decoder = std::function<bool(const JsonValue& value, T& out, std::string& error)>;

    // Adds (or replaces) the decoder for T and for std::vector<T> (an array of T).
    template <class T>
    static void Register(Decoder<T> decode);
    // Enum fields: numbers (the underlying value) and, when given, the registered names.
    template <class E>
    static void RegisterEnum(std::vector<std::pair<std::string, E>> names = {});
    // std::shared_ptr<const T> fields loaded through Resources::Load<T> from {"asset": "Path"}.
    template <class T>
    static void RegisterAsset();

    // Decodes `value` for a field of C++ type `type`; empty with `error` set on failure.
    static FieldSetter Decode(std::type_index type, const JsonValue& value, std::string& error);
    // Decode for a described field: enums without a registered decoder take whole numbers.
    static FieldSetter DecodeField(const FieldDesc& field, const JsonValue& value, std::string& error);
    static bool Has(std::type_index type);

    // "missing asset 'X'" when there is no such file, else the reason it failed to load.
    static std::string DescribeMissingAsset(const std::string& path, const std::string& loadError);

    using Erased = std::function<FieldSetter(const JsonValue&, std::string&)>;
    // Adds a decoder that makes its setter itself (for types that cannot be copied as values).
    static void AddErased(std::type_index type, Erased decode);

private:
    static void Add(std::type_index type, Erased decode);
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
void FieldCodecs::Register(Decoder<T> decode) {
    Add(typeid(T), [decode](const JsonValue& value, std::string& error) -> FieldSetter {
        auto decoded = std::make_shared<T>();
        if (!decode(value, *decoded, error)) return {};
        return [decoded](void* field) { *static_cast<T*>(field) = *decoded; };
    });
    Add(typeid(std::vector<T>), [decode](const JsonValue& value, std::string& error) -> FieldSetter {
        if (!value.IsArray()) {
            error = "expected an array, got " + value.KindName();
            return {};
        }
        auto decoded = std::make_shared<std::vector<T>>();
        decoded->reserve(value.Size());
        for (size_t i = 0; i < value.Size(); ++i) {
            std::string elementError;
            T element{};  // decoded apart, so that std::vector<bool> works too
            if (!decode(value[i], element, elementError)) {
                error = "element " + std::to_string(i) + ": " + elementError;
                return {};
            }
            decoded->push_back(std::move(element));
        }
        return [decoded](void* field) { *static_cast<std::vector<T>*>(field) = *decoded; };
    });
}

template <class E>
void FieldCodecs::RegisterEnum(std::vector<std::pair<std::string, E>> names) {
    static_assert(std::is_enum_v<E>);
    Register<E>([names = std::move(names)](const JsonValue& value, E& out, std::string& error) {
        if (value.IsInteger()) {
            using U = std::underlying_type_t<E>;
            const std::optional<int64_t> number = value.AsExactInt();
            // the named values are the enum's whole range; without names, its underlying type's
            bool known = number.has_value() &&
                         *number >= static_cast<int64_t>(std::numeric_limits<U>::min()) &&
                         (*number < 0 || static_cast<uint64_t>(*number) <=
                                             static_cast<uint64_t>(std::numeric_limits<U>::max()));
            if (known && !names.empty()) {
                known = false;
                for (const auto& entry : names)
                    known = known || static_cast<int64_t>(entry.second) == *number;
            }
            if (!known) {
                error = value.Dump() + " is not a value of this enum";
                return false;
            }
            out = static_cast<E>(static_cast<U>(*number));
            return true;
        }
        if (value.IsString()) {
            for (const auto& [name, e] : names) {
                if (name == value.AsString()) {
                    out = e;
                    return true;
                }
            }
            error = "'" + value.AsString() + "' is not a name of this enum";
            return false;
        }
        error = "expected an enum number or name, got " + value.KindName();
        return false;
    });
}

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
