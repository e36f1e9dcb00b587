/*
 * Stores typed values in PlayerPrefs under names built by GetKey, so reads and writes of one
 * logical key meet at the same entry. Structured values travel as a single JSON string: DumpStored
 * writes the text, and ParseStored rebuilds the value from parser events, keeping member order.
 * ParseStored throws on text it refuses, and the header's templates catch that, call
 * ReportUnreadable and return a default.
 */
#include "nexari/abstracts/ADataManager.h"

#include <unordered_map>

#include <cmath>

#include "nexari/JsonWriter.h"

namespace nexari {

using engine::PlayerPrefs;

// With the empty prefix and version 1, "level" is stored as "level1". Changing either constant
// leaves existing entries in the store but no longer found under their logical keys.
std::string ADataManager::GetKey(std::string_view key) {
    return std::string(kPrefix) + std::string(key) + std::to_string(kVersion);
}

bool ADataManager::HasKey(std::string_view key) {
    return PlayerPrefs::HasKey(GetKey(key));
}
void ADataManager::DeleteKey(std::string_view key) {
    PlayerPrefs::DeleteKey(GetKey(key));
}
void ADataManager::DeleteAll(bool forceDeletion) {
    if (forceDeletion) PlayerPrefs::DeleteAll();
}
void ADataManager::ForceSave() {
    PlayerPrefs::Save();
}

int ADataManager::GetInt(std::string_view key, int defaultValue) {
    return PlayerPrefs::GetInt(GetKey(key), defaultValue);
}
void ADataManager::SetInt(std::string_view key, int value) {
    PlayerPrefs::SetInt(GetKey(key), value);
}
bool ADataManager::GetBool(std::string_view key, bool defaultValue) {
    return PlayerPrefs::GetInt(GetKey(key), defaultValue ? 1 : 0) == 1;
}
void ADataManager::SetBool(std::string_view key, bool value) {
    PlayerPrefs::SetInt(GetKey(key), value ? 1 : 0);
}
float ADataManager::GetFloat(std::string_view key, float defaultValue) {
    return PlayerPrefs::GetFloat(GetKey(key), defaultValue);
}
void ADataManager::SetFloat(std::string_view key, float value) {
    PlayerPrefs::SetFloat(GetKey(key), value);
}
std::string ADataManager::GetString(std::string_view key, std::string_view value) {
    return PlayerPrefs::GetString(GetKey(key), value);
}
void ADataManager::SetString(std::string_view key, std::string_view value) {
    PlayerPrefs::SetString(GetKey(key), value);
}

namespace {
// Walks objects and arrays itself instead of dumping the whole value at once, because the library
// would print nested floats in their longer double form.
void AppendStored(std::string& out, const nlohmann::ordered_json& value) {
    using Json = nlohmann::ordered_json;
    switch (value.type()) {
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [name, member] : value.items()) {
                if (!first) out += ',';
                first = false;
                // Dumping the name as a JSON string adds the quotes and escapes. The replace
                // handler substitutes invalid UTF-8, where the library's default would throw.
                out += Json(name).dump(-1, ' ', false, Json::error_handler_t::replace);
                out += ':';
                AppendStored(out, member);
            }
            out += '}';
            return;
        }
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& element : value) {
                if (!first) out += ',';
                first = false;
                AppendStored(out, element);
            }
            out += ']';
            return;
        }
        case Json::value_t::number_float: {
            const double d = value.get<double>();
            const float f = static_cast<float>(d);
            // Takes the short form only if narrowing loses nothing. 0.1f held as a double survives
            // the round trip and prints as "0.1"; the double 0.1 does not, so it falls through to
            // the library's dump. Infinities and NaN fall through too and come out as null.
            if (std::isfinite(d) && static_cast<double>(f) == d) {
                out += JsonWriter::FormatFloat(f);
                return;
            }
            break;
        }
        default:
            break;
    }
    out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
}
}  // namespace

std::string ADataManager::DumpStored(const nlohmann::ordered_json& value) {
    std::string out;
    AppendStored(out, value);
    return out;
}

namespace {
// Builds an ordered value from parser events. Each open object keeps an index of its member
// names, so a member is placed in constant time instead of after a search of the ones before.
class StoredValueBuilder : public nlohmann::json_sax<nlohmann::ordered_json> {
public:
    using Json = nlohmann::ordered_json;
    explicit StoredValueBuilder(int maxDepth) : _maxDepth(maxDepth) {}

    bool null() override { return Put(Json(nullptr)); }
    bool boolean(bool value) override { return Put(Json(value)); }
    bool number_integer(number_integer_t value) override { return Put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Put(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Put(Json(value)); }
    bool string(string_t& value) override { return Put(Json(std::move(value))); }
    bool binary(binary_t& value) override { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    // The name waits in the innermost level until its value arrives. Each level has its own, so a
    // nested object cannot overwrite the name its parent still needs.
    bool key(string_t& name) override {
        _open.back().key = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }
    // Returning false stops the parser; the message is kept for ParseStored to throw.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        _error = e.what();
        return false;
    }

    Json& root() { return _root; }
    const std::string& error() const { return _error; }

private:
    // One container still being filled: its value so far, the name awaiting a value, and each
    // member's position. Arrays use only the value.
    struct Level {
        Json value;
        std::string key;
        std::unordered_map<std::string, size_t> members;
    };
    // Places a finished value in the innermost open container, or makes it the root when none is
    // open.
    bool Put(Json value) {
        if (_open.empty()) {
            _root = std::move(value);
            return true;
        }
        Level& parent = _open.back();
        if (parent.value.is_array()) {
            parent.value.get_ref<Json::array_t&>().push_back(std::move(value));
            return true;
        }
        auto& members = parent.value.get_ref<Json::object_t&>();
        // The current size is the position a new member will get. For {"a":1,"b":2,"a":3}, a maps
        // to 0 and b to 1; the second a finds 0 and overwrites there, giving a=3, b=2.
        auto [at, inserted] = parent.members.try_emplace(parent.key, members.size());
        if (inserted) {
            // Appends to the underlying vector without a name search, which is right only because
            // the index has just shown the name to be new.
            static_cast<Json::object_t::Container&>(members).emplace_back(parent.key, std::move(value));
        } else {
            members.begin()[static_cast<std::ptrdiff_t>(at->second)].second = std::move(value);
        }
        return true;
    }
    bool Open(Json value) {
        // Tested before the push, so with a limit of 2 [[1]] is accepted and [[[1]]] stops the
        // parse. Plain values add no level.
        if (static_cast<int>(_open.size()) >= _maxDepth) {
            _error = "values nest deeper than " + std::to_string(_maxDepth) + " levels";
            return false;
        }
        _open.push_back(Level{std::move(value), {}, {}});
        return true;
    }
    bool Close() {
        // The value must be moved out before the pop destroys its level, and the pop must precede
        // Put so that the parent is the innermost level again.
        Json value = std::move(_open.back().value);
        _open.pop_back();
        return Put(std::move(value));
    }

    int _maxDepth;
    std::vector<Level> _open;
    Json _root;
    std::string _error;
};
}  // namespace

nlohmann::ordered_json ADataManager::ParseStored(std::string_view text) {
    StoredValueBuilder builder(kMaxStoredDepth);
    // False covers malformed, empty or trailing text as well as a refusal by Open; the recorded
    // message tells them apart.
    if (!nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &builder) || !builder.error().empty())
        throw std::invalid_argument(builder.error().empty() ? "malformed JSON" : builder.error());
    return std::move(builder.root());
}

void ADataManager::ReportUnreadable(std::string_view key, std::string_view what) {
    engine::Log::Error(engine::Str("[Nexari] stored value of ", GetKey(key),
                                   " could not be read; using the default (", what, ")"));
}

}  // namespace nexari
