#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataValue;

// How one document format reads its own nodes (one static instance per format). The node
// passed in is never null.
class DataReader {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object, Other };

    virtual Kind KindOf(const void* node) const = 0;
    // For numbers: no fractional part (a whole number beyond int64_t counts).
    virtual bool IsWhole(const void* node) const = 0;
    virtual bool AsBool(const void* node) const = 0;
    virtual double AsDouble(const void* node) const = 0;
    virtual std::optional<int64_t> AsExactInt(const void* node) const = 0;
    virtual const std::string& AsString(const void* node) const = 0;
    // Elements or members of a container.
    virtual size_t Size(const void* node) const = 0;
    // Null when out of range / absent.
    virtual const void* Element(const void* node, size_t index) const = 0;
    virtual const void* Member(const void* node, std::string_view key) const = 0;
    // Calls fn with each member's key and value (made with this reader); the callback is the
    // caller's own, so that walking nested objects costs no extra frames per level.
    virtual void ForEachMember(const void* node,
                               const std::function<void(const std::string&, DataValue)>& fn) const = 0;
    // The value's text, at most `maxChars` long (longer text ends with "...").
    virtual std::string Dump(const void* node, size_t maxChars) const = 0;

protected:
    ~DataReader() = default;
};

// A read-only view of one value inside a parsed document (a template, a data asset), in
// whatever format the loader parsed: decoders beside the classes read values through it
// and know no file format. Valid while the document it came from lives; cheap to copy. A
// missing member reads as a view for which IsMissing() is true.
class DataValue {
public:
    DataValue() = default;
    // Made by a reader for one of its nodes; a null node is a missing value.
    DataValue(const void* node, const DataReader& reader) : _node(node), _reader(node ? &reader : nullptr) {}

    bool IsMissing() const { return _node == nullptr; }
    bool IsNull() const { return Is(DataReader::Kind::Null); }
    bool IsBool() const { return Is(DataReader::Kind::Bool); }
    bool IsNumber() const { return Is(DataReader::Kind::Number); }
    // A number with no fractional part (3 and 3.0 both are).
    bool IsInteger() const;
    bool IsString() const { return Is(DataReader::Kind::String); }
    bool IsArray() const { return Is(DataReader::Kind::Array); }
    bool IsObject() const { return Is(DataReader::Kind::Object); }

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
    DataValue operator[](size_t index) const;
    // Member `key` of an object; missing when absent or not an object.
    DataValue Find(std::string_view key) const;
    bool Has(std::string_view key) const { return !Find(key).IsMissing(); }
    // Calls fn for each member of an object, in key order.
    void ForEachMember(const std::function<void(const std::string& key, DataValue value)>& fn) const;

    // "a number", "a string", ... for error lines.
    std::string KindName() const;
    // Compact text of the value, for error lines.
    std::string Dump() const;

    // The reader's own node and the reader; null for a missing value.
    const void* node() const { return _node; }
    const DataReader* reader() const { return _reader; }

private:
    bool Is(DataReader::Kind kind) const { return _node && _reader->KindOf(_node) == kind; }

    const void* _node = nullptr;
    const DataReader* _reader = nullptr;
};

}  // namespace engine
