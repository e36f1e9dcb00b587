/*
 * Parses JSON text with nlohmann::json and exposes the resulting tree through the DataReader
 * interface. ParseJson fills a tree, and the reader then answers questions about nodes passed as
 * untyped pointers into it. The reader holds no state, so one shared instance serves every tree.
 * Nodes and string references stay valid only while their tree lives unchanged.
 */
#include "engine/resources/Json.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/resources/JsonAccess.h"

namespace engine {
namespace {
using nlohmann::json;
// Nothing checks the cast: the pointer must come from an nlohmann::json tree.
const json* N(const void* node) {
    return static_cast<const json*>(node);
}

class NlohmannReader final : public DataReader {
public:
    // The library's three number storages become one Kind; IsWhole and AsExactInt tell them apart
    // where it matters.
    Kind KindOf(const void* node) const override {
        switch (N(node)->type()) {
            case json::value_t::null:
                return Kind::Null;
            case json::value_t::boolean:
                return Kind::Bool;
            case json::value_t::number_integer:
            case json::value_t::number_unsigned:
            case json::value_t::number_float:
                return Kind::Number;
            case json::value_t::string:
                return Kind::String;
            case json::value_t::array:
                return Kind::Array;
            case json::value_t::object:
                return Kind::Object;
            default:
                return Kind::Other;
        }
    }
    // Only numbers stored as floats are examined: 3.0 is whole, 2.5 is not. Any other node answers
    // true, so the kind has to be checked first.
    bool IsWhole(const void* node) const override {
        if (!N(node)->is_number_float()) return true;
        double d = N(node)->get<double>();
        return std::isfinite(d) && std::floor(d) == d;
    }
    // The library throws when the stored type does not fit, so check KindOf before this and the
    // other As functions.
    bool AsBool(const void* node) const override { return N(node)->get<bool>(); }
    double AsDouble(const void* node) const override { return N(node)->get<double>(); }
    // Gives a value only when int64_t holds it exactly: 3.0 gives 3, while 2.5 and
    // 9223372036854775808 give nullopt.
    std::optional<int64_t> AsExactInt(const void* node) const override {
        const json& n = *N(node);
        // Has to come before the is_number_integer test, which is also true for unsigned values
        // and would let one above the int64_t maximum wrap to a negative.
        if (n.is_number_unsigned()) {
            const uint64_t u = n.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
            return static_cast<int64_t>(u);
        }
        if (n.is_number_integer()) return n.get<int64_t>();
        const double d = n.get<double>();
        // [-2^63, 2^63): both ends are exact doubles
        if (!std::isfinite(d) || std::floor(d) != d || d < -9223372036854775808.0 ||
            d >= 9223372036854775808.0)
            return std::nullopt;
        return static_cast<int64_t>(d);
    }
    const std::string& AsString(const void* node) const override {
        return N(node)->get_ref<const std::string&>();
    }
    // For a scalar the library answers 1 and for null 0, so a string's size here is not its
    // length.
    size_t Size(const void* node) const override { return N(node)->size(); }
    // The bound is tested here because the library's const operator[] does not check it.
    const void* Element(const void* node, size_t index) const override {
        return index < N(node)->size() ? &(*N(node))[index] : nullptr;
    }
    // Null both for an absent key and for a node that is not an object.
    const void* Member(const void* node, std::string_view key) const override {
        auto it = N(node)->find(key);
        return it == N(node)->end() ? nullptr : &*it;
    }
    // Members come in the library's sorted key order, not the order of the text.
    void ForEachMember(const void* node,
                       const std::function<void(const std::string&, DataValue)>& fn) const override {
        for (auto it = N(node)->begin(); it != N(node)->end(); ++it)
            fn(it.key(), DataValue(&it.value(), *this));
    }
    std::string Dump(const void* node, size_t maxChars) const override {
        // Invalid UTF-8 is replaced, since the default handler would throw. The cut below counts
        // bytes and adds three dots, so a limit of 10 gives at most 13.
        std::string text = N(node)->dump(-1, ' ', false, json::error_handler_t::replace);
        if (text.size() > maxChars) text = text.substr(0, maxChars) + "...";
        return text;
    }
};
}  // namespace

namespace detail {
const DataReader& JsonReader() {
    static const NlohmannReader reader;
    return reader;
}

void LogError(std::string_view message, std::string_view category) {
    Log::Error(EscapeLogText(message, /*keepLineBreaks=*/false), category);
}

namespace {
// Thrown from the parser's callback to stop at the first value nested too deep.
struct TooDeep {};
}  // namespace

// Returns false with a one-line reason instead of letting the parser's exceptions out. Too deep a
// nesting sets `out` to null; after the other failures it keeps its earlier value, because the
// parser throws before the assignment.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) {
    try {
        // The library parses without recursion, but everything that walks a value afterwards
        // (error lines, the template compiler, destruction) recurses: nesting is bounded here.
        nlohmann::json::parser_callback_t bound = [&](int depth, json::parse_event_t event, json&) {
            // The outermost value starts at depth 0, so exactly kMaxJsonDepth levels pass. Were
            // the limit 2, [[1]] would parse and [[[1]]] would stop at its third bracket.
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
        // Drops the bracketed exception id in front; if the phrase is not found, the whole message
        // is kept.
        auto colon = what.find("parse error");
        error = "malformed JSON: " + (colon == std::string::npos ? what : what.substr(colon));
        return false;
    } catch (const nlohmann::json::exception& e) {
        // a number beyond double range ("1e400") is refused with out_of_range, not parse_error
        std::string what = e.what();
        // Turns "[json.exception.out_of_range.406] number overflow" into "number overflow"; the 2
        // skips the bracket and the space. This handler must follow the parse_error one, whose
        // type derives from this.
        auto bracket = what.find("] ");
        error = "malformed JSON: " + (bracket == std::string::npos ? what : what.substr(bracket + 2));
        return false;
    }
}
}  // namespace detail

}  // namespace engine
