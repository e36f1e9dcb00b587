#include "engine/resources/Json.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/resources/JsonAccess.h"

namespace engine {
namespace {
using nlohmann::json;
const json* N(const void* node) {
    return static_cast<const json*>(node);
}
const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}
}  // namespace

bool JsonValue::IsNull() const {
    return _node && N(_node)->is_null();
}
bool JsonValue::IsBool() const {
    return _node && N(_node)->is_boolean();
}
bool JsonValue::IsNumber() const {
    return _node && N(_node)->is_number();
}
bool JsonValue::IsInteger() const {
    if (!IsNumber()) return false;
    if (!N(_node)->is_number_float()) return true;
    double d = N(_node)->get<double>();
    return std::isfinite(d) && std::floor(d) == d;
}
bool JsonValue::IsString() const {
    return _node && N(_node)->is_string();
}
bool JsonValue::IsArray() const {
    return _node && N(_node)->is_array();
}
bool JsonValue::IsObject() const {
    return _node && N(_node)->is_object();
}

bool JsonValue::AsBool() const {
    return IsBool() && N(_node)->get<bool>();
}
double JsonValue::AsDouble() const {
    return IsNumber() ? N(_node)->get<double>() : 0.0;
}
int64_t JsonValue::AsInt() const {
    if (!IsNumber()) return 0;
    if (auto exact = AsExactInt()) return *exact;
    // beyond int64_t: the nearest end of its range (a cast would be undefined)
    return AsDouble() < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

std::optional<int64_t> JsonValue::AsExactInt() const {
    if (!IsNumber()) return std::nullopt;
    const json& n = *N(_node);
    if (n.is_number_unsigned()) {
        const uint64_t u = n.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (n.is_number_integer()) return n.get<int64_t>();
    const double d = n.get<double>();
    // [-2^63, 2^63): both ends are exact doubles
    if (!std::isfinite(d) || std::floor(d) != d || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<int64_t>(d);
}
const std::string& JsonValue::AsString() const {
    return IsString() ? N(_node)->get_ref<const std::string&>() : EmptyString();
}

size_t JsonValue::Size() const {
    return IsArray() || IsObject() ? N(_node)->size() : 0;
}

JsonValue JsonValue::operator[](size_t index) const {
    if (!IsArray() || index >= N(_node)->size()) return {};
    return JsonValue(&(*N(_node))[index]);
}

JsonValue JsonValue::Find(std::string_view key) const {
    if (!IsObject()) return {};
    auto it = N(_node)->find(key);
    return it == N(_node)->end() ? JsonValue() : JsonValue(&*it);
}

void JsonValue::ForEachMember(const std::function<void(const std::string&, JsonValue)>& fn) const {
    if (!IsObject()) return;
    for (auto it = N(_node)->begin(); it != N(_node)->end(); ++it) fn(it.key(), JsonValue(&it.value()));
}

std::string JsonValue::KindName() const {
    if (!_node) return "nothing";
    switch (N(_node)->type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

std::string JsonValue::Dump() const {
    if (!_node) return "<missing>";
    std::string text = N(_node)->dump(-1, ' ', false, json::error_handler_t::replace);
    constexpr size_t kMaxChars = 80;
    if (text.size() > kMaxChars) text = text.substr(0, kMaxChars) + "...";
    return text;
}

namespace detail {
void LogError(std::string_view message, std::string_view category) {
    Log::Error(EscapeLogText(message, /*keepLineBreaks=*/false), category);
}

namespace {
// Thrown from the parser's callback to stop at the first value nested too deep.
struct TooDeep {};
}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) {
    try {
        // The library parses without recursion, but everything that walks a value afterwards
        // (error lines, the template compiler, destruction) recurses: nesting is bounded here.
        nlohmann::json::parser_callback_t bound = [&](int depth, json::parse_event_t event, json&) {
            if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
                depth >= kMaxJsonDepth)
                throw TooDeep{};
            return true;
        };
        out = nlohmann::json::parse(text.begin(), text.end(), bound, true, /*ignore_comments=*/true);
        return true;
    } catch (const TooDeep&) {
        out = nullptr;
        error = Str("malformed JSON: values nest deeper than ", kMaxJsonDepth, " levels");
        return false;
    } catch (const nlohmann::json::parse_error& e) {
        // the library's message names the line and column; keep only that part
        std::string what = e.what();
        auto colon = what.find("parse error");
        error = "malformed JSON: " + (colon == std::string::npos ? what : what.substr(colon));
        return false;
    } catch (const nlohmann::json::exception& e) {
        // a number beyond double range ("1e400") is refused with out_of_range, not parse_error
        std::string what = e.what();
        auto bracket = what.find("] ");
        error = "malformed JSON: " + (bracket == std::string::npos ? what : what.substr(bracket + 2));
        return false;
    }
}
}  // namespace detail

}  // namespace engine
