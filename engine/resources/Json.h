#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
struct JsonAccess;
}

// How deep arrays and objects may nest in a file the resource loader parses. Authored files
// stay far below it; a deeper file is refused whole, since everything that walks a parsed
// value recurses and a hostile file would otherwise exhaust the stack.
inline constexpr int kMaxJsonDepth = 128;

// A read-only view of one value inside a parsed JSON document (the resource loader's
// documents). Valid while the document it came from lives; cheap to copy. A missing
// member reads as a view for which IsMissing() is true.
class JsonValue {
public:
    JsonValue() = default;

    bool IsMissing() const { return _node == nullptr; }
    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    // A number with no fractional part (3 and 3.0 both are).
    bool IsInteger() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool AsBool() const;
    double AsDouble() const;
    int64_t AsInt() const;
    // The whole number this value holds when it fits an int64_t exactly; nothing otherwise
    // (not a whole number, or beyond the range, e.g. 2^63).
    std::optional<int64_t> AsExactInt() const;
    // Empty when not a string.
    const std::string& AsString() const;

    // Elements of an array or members of an object; 0 otherwise.
    size_t Size() const;
    // Element `index` of an array; missing when out of range or not an array.
    JsonValue operator[](size_t index) const;
    // Member `key` of an object; missing when absent or not an object.
    JsonValue Find(std::string_view key) const;
    bool Has(std::string_view key) const { return !Find(key).IsMissing(); }
    // Calls fn for each member of an object, in key order.
    void ForEachMember(const std::function<void(const std::string& key, JsonValue value)>& fn) const;

    // "a number", "a string", ... for error lines.
    std::string KindName() const;
    // Compact text of the value, for error lines.
    std::string Dump() const;

private:
    friend struct detail::JsonAccess;
    explicit JsonValue(const void* node) : _node(node) {}
    const void* _node = nullptr;
};

}  // namespace engine
