/*
 * Answers questions about one parsed value by passing its node to the reader of the document's
 * format. The methods check the kind first, so the reader is asked only for what the node holds,
 * and a wrong kind gives a plain default: false, 0, an empty string or a missing value. Lookups
 * wrap their result with the same reader, so they can be chained without a test at each step.
 */
#include "engine/core/DataValue.h"

#include <limits>

namespace engine {
namespace {
const std::string& EmptyString() {
    // AsString returns a reference, so the fallback must outlive the call, which a static does.
    static const std::string empty;
    return empty;
}
}  // namespace

bool DataValue::IsInteger() const {
    return IsNumber() && _reader->IsWhole(_node);
}

bool DataValue::AsBool() const {
    return IsBool() && _reader->AsBool(_node);
}
double DataValue::AsDouble() const {
    return IsNumber() ? _reader->AsDouble(_node) : 0.0;
}
int64_t DataValue::AsInt() const {
    if (!IsNumber()) return 0;
    if (auto exact = AsExactInt()) return *exact;
    // beyond int64_t: the nearest end of its range (a cast would be undefined)
    return AsDouble() < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}
std::optional<int64_t> DataValue::AsExactInt() const {
    if (!IsNumber()) return std::nullopt;
    return _reader->AsExactInt(_node);
}
const std::string& DataValue::AsString() const {
    return IsString() ? _reader->AsString(_node) : EmptyString();
}

size_t DataValue::Size() const {
    return IsArray() || IsObject() ? _reader->Size(_node) : 0;
}

DataValue DataValue::operator[](size_t index) const {
    if (!IsArray()) return {};
    // An index out of range makes the reader return null, which the constructor turns into a
    // missing value.
    return DataValue(_reader->Element(_node, index), *_reader);
}

DataValue DataValue::Find(std::string_view key) const {
    if (!IsObject()) return {};
    return DataValue(_reader->Member(_node, key), *_reader);
}

void DataValue::ForEachMember(const std::function<void(const std::string&, DataValue)>& fn) const {
    if (!IsObject()) return;
    _reader->ForEachMember(_node, fn);
}

std::string DataValue::KindName() const {
    // A missing value has no reader either, so this test must come before the switch.
    if (!_node) return "nothing";
    switch (_reader->KindOf(_node)) {
        case DataReader::Kind::Null:
            return "null";
        case DataReader::Kind::Bool:
            return "a bool";
        case DataReader::Kind::Number:
            return "a number";
        case DataReader::Kind::String:
            return "a string";
        case DataReader::Kind::Array:
            return "an array";
        case DataReader::Kind::Object:
            return "an object";
        case DataReader::Kind::Other:
            break;
    }
    return "an unsupported value";
}

std::string DataValue::Dump() const {
    if (!_node) return "<missing>";
    constexpr size_t kMaxChars = 80;
    return _reader->Dump(_node, kMaxChars);
}

}  // namespace engine
