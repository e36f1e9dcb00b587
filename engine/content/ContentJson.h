#pragma once

// Helpers shared by the content decoders (this module only).
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/resources/FieldCodecs.h"
#include "engine/resources/Json.h"

namespace engine::content {

// Decodes `value` with the decoder registered for T.
template <class T>
bool DecodeAs(const JsonValue& value, T& out, std::string& error) {
    FieldSetter set = FieldCodecs::Decode(typeid(T), value, error);
    if (!set) return false;
    set(&out);
    return true;
}

// True when `value` is an object whose members are all among `keys`; else sets `error`.
bool ObjectWithKeys(const JsonValue& value, std::initializer_list<std::string_view> keys, std::string& error);

// Decodes member `key` of `object` into `out` when present (absent: `out` keeps its value).
// The error names the member.
template <class T>
bool ReadMember(const JsonValue& object, std::string_view key, T& out, std::string& error) {
    JsonValue member = object.Find(key);
    if (member.IsMissing()) return true;
    std::string memberError;
    if (DecodeAs(member, out, memberError)) return true;
    error = std::string("\"") + std::string(key) + "\": " + memberError;
    return false;
}

// A finite number within [low, high]; the error names `what`.
bool NumberIn(const JsonValue& value, double low, double high, const char* what, float& out,
              std::string& error);

}  // namespace engine::content
