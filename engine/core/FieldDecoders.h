#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/DataValue.h"

namespace engine {

struct FieldDesc;

// Writes an already decoded value into a field (the address FieldDesc::address gives).
using FieldSetter = std::function<void(void* field)>;

namespace detail {
template <class T>
concept DeclaresDecoder = requires(const DataValue& value, T& out, std::string& error) {
    { DecodeValue(value, out, error) } -> std::same_as<bool>;
};
template <class E>
concept DeclaresEnumNames = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e) } -> std::convertible_to<std::string_view>;
};
template <class X>
struct VectorElement {
    using Type = void;
};
template <class U, class A>
struct VectorElement<std::vector<U, A>> {
    using Type = U;
};

// Decodes an array element by element with `decodeOne(element, out, error)` into `out`;
// the error names the element.
template <class T, class DecodeOne>
bool DecodeArray(const DataValue& value, std::vector<T>& out, DecodeOne&& decodeOne, std::string& error) {
    if (!value.IsArray()) {
        error = "expected an array, got " + value.KindName();
        return false;
    }
    out.clear();
    out.reserve(value.Size());
    for (size_t i = 0; i < value.Size(); ++i) {
        std::string elementError;
        T element{};  // decoded apart, so that std::vector<bool> works too
        if (!decodeOne(value[i], element, elementError)) {
            error = "element " + std::to_string(i) + ": " + elementError;
            return false;
        }
        out.push_back(std::move(element));
    }
    return true;
}
}  // namespace detail

// Field decoders by C++ type, shared by templates, scenes and data assets. Values are
// decoded once, when their file loads; a setter then copies the value into each instance.
// Built in: bool, int, uint32_t, int64_t, float, double, std::string, Vector2/3/4, Quaternion
// (Euler degrees [x, y, z]), Color ([r, g, b], [r, g, b, a], "#RRGGBB", "#RRGGBBAA"), and
// std::vector of each. Ref<T> fields are not decoded here: the template loader resolves
// {"ref": ...} itself.
//
// A type's decoder sits beside the type: a value type declares
//     bool DecodeValue(const DataValue& value, T& out, std::string& error);
// and an enum whose values run 0, 1, 2, ... declares their names in that order
//     constexpr std::string_view EnumNames(E) { return "Simple Sliced Tiled"; }
// in its own namespace (or as friends of its class); TypeInfo<C>::Field offers them here
// when a class describes a field of that type (or a std::vector of it).
class FieldDecoders {
public:
    template <class T>
    using Decoder = std::function<bool(const DataValue& value, T& out, std::string& error)>;

    // Adds (or replaces) the decoder for T and for std::vector<T> (an array of T).
    template <class T>
    static void Register(Decoder<T> decode);
    // Enum fields: numbers (the underlying value) and, when given, the registered names.
    template <class E>
    static void RegisterEnum(std::vector<std::pair<std::string, E>> names = {});
    // The decoder declared beside T (see above), unless T already has one; nothing when T
    // declares none.
    template <class T>
    static void Offer();

    // Decodes `value` for a field of C++ type `type`; empty with `error` set on failure.
    static FieldSetter Decode(std::type_index type, const DataValue& value, std::string& error);
    // Decode for a described field: enums without a registered decoder take whole numbers.
    static FieldSetter DecodeField(const FieldDesc& field, const DataValue& value, std::string& error);
    static bool Has(std::type_index type);

    using Erased = std::function<FieldSetter(const DataValue&, std::string&)>;
    // Adds a decoder that makes its setter itself (for types that cannot be copied as values).
    static void AddErased(std::type_index type, Erased decode);
    // Registers more built-ins (a module's asset kinds) with the ones above, before any
    // other registration: at once when the built-ins are in already.
    static void AddBuiltIns(void (*registerBuiltIns)());

private:
    static void Add(std::type_index type, Erased decode);
    // The words of an enum's names, split at spaces.
    static std::vector<std::string> SplitNames(std::string_view names);
};

// Decodes `value` with the decoder declared beside T, else the one registered for T.
template <class T>
bool DecodeAs(const DataValue& value, T& out, std::string& error) {
    using Element = typename detail::VectorElement<T>::Type;
    if constexpr (detail::DeclaresDecoder<T>) {
        return DecodeValue(value, out, error);
    } else if constexpr (!std::is_void_v<Element> && detail::DeclaresDecoder<Element>) {
        return detail::DecodeArray(
            value, out,
            [](const DataValue& v, Element& e, std::string& why) { return DecodeValue(v, e, why); }, error);
    } else {
        FieldSetter set = FieldDecoders::Decode(typeid(T), value, error);
        if (!set) return false;
        set(&out);
        return true;
    }
}

// True when `value` is an object whose members are all among `keys`; else sets `error`.
bool ObjectWithKeys(const DataValue& value, std::initializer_list<std::string_view> keys, std::string& error);

// Decodes member `key` of `object` into `out` when present (absent: `out` keeps its value).
// The error names the member.
template <class T>
bool ReadMember(const DataValue& object, std::string_view key, T& out, std::string& error) {
    DataValue member = object.Find(key);
    if (member.IsMissing()) return true;
    std::string memberError;
    if (DecodeAs(member, out, memberError)) return true;
    error = std::string("\"") + std::string(key) + "\": " + memberError;
    return false;
}

// A finite number within [low, high]; the error names `what`.
bool NumberIn(const DataValue& value, double low, double high, const char* what, float& out,
              std::string& error);

// ---- templates ----

template <class T>
void FieldDecoders::Register(Decoder<T> decode) {
    Add(typeid(T), [decode](const DataValue& value, std::string& error) -> FieldSetter {
        auto decoded = std::make_shared<T>();
        if (!decode(value, *decoded, error)) return {};
        return [decoded](void* field) { *static_cast<T*>(field) = *decoded; };
    });
    Add(typeid(std::vector<T>), [decode](const DataValue& value, std::string& error) -> FieldSetter {
        auto decoded = std::make_shared<std::vector<T>>();
        if (!detail::DecodeArray(value, *decoded, decode, error)) return {};
        return [decoded](void* field) { *static_cast<std::vector<T>*>(field) = *decoded; };
    });
}

template <class E>
void FieldDecoders::RegisterEnum(std::vector<std::pair<std::string, E>> names) {
    static_assert(std::is_enum_v<E>);
    Register<E>([names = std::move(names)](const DataValue& value, E& out, std::string& error) {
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
void FieldDecoders::Offer() {
    using Element = typename detail::VectorElement<T>::Type;
    if constexpr (!std::is_void_v<Element>) {
        Offer<Element>();
    } else if constexpr (detail::DeclaresDecoder<T>) {
        if (!Has(typeid(T)))
            Register<T>([](const DataValue& value, T& out, std::string& error) {
                return DecodeValue(value, out, error);
            });
    } else if constexpr (detail::DeclaresEnumNames<T>) {
        if (!Has(typeid(T))) {
            std::vector<std::pair<std::string, T>> names;
            for (std::string& name : SplitNames(EnumNames(T{})))
                names.emplace_back(std::move(name), static_cast<T>(names.size()));
            RegisterEnum<T>(std::move(names));
        }
    }
}

}  // namespace engine
