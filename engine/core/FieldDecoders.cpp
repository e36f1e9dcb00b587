/*
 * Turns parsed data values into typed setters through one process-wide table keyed by C++ type. A
 * lookup runs the type's decoder once; the setter it returns carries the decoded result and can be
 * applied to many fields, while an empty setter means failure with the error text filled in. The
 * table fills itself on first use: adding, decoding and querying go through EnsureBuiltIns before
 * they touch it, so the order in which other code registers or decodes does not matter. The free
 * functions at the end check object keys and number ranges for hand-written decoders.
 */
#include "engine/core/FieldDecoders.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace engine {
namespace {

// The lower bound is compared signed and the upper one unsigned, so one template serves signed and
// unsigned targets. For uint32_t, -1 fails the first test, 4294967295 passes and 4294967296 fails
// the second. The test for a positive value keeps negatives from turning into huge unsigned
// numbers.
template <class I>
bool DecodeInteger(const DataValue& v, I& out, std::string& error) {
    if (!v.IsInteger()) {
        error = "expected a whole number, got " + (v.IsNumber() ? v.Dump() : v.KindName());
        return false;
    }
    const std::optional<int64_t> exact = v.AsExactInt();
    if (!exact || *exact < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
        (*exact > 0 &&
         static_cast<uint64_t>(*exact) > static_cast<uint64_t>(std::numeric_limits<I>::max()))) {
        error = v.Dump() + " is out of range";
        return false;
    }
    out = static_cast<I>(*exact);
    return true;
}

// For float, 1e39 is refused here; for double only an infinity exceeds the limit.
template <class F>
bool DecodeFloat(const DataValue& v, F& out, std::string& error) {
    if (!v.IsNumber()) {
        error = "expected a number, got " + v.KindName();
        return false;
    }
    const double d = v.AsDouble();
    // a double past the float's range would become infinity
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max())) {
        error = v.Dump() + " is out of range";
        return false;
    }
    out = static_cast<F>(d);
    return true;
}

// Fills `count` floats from an array of exactly that many numbers.
bool DecodeFloats(const DataValue& v, float* out, size_t count, std::string& error) {
    if (!v.IsArray() || v.Size() != count) {
        error = "expected an array of " + std::to_string(count) + " numbers, got " + v.Dump();
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!v[i].IsNumber()) {
            error = "expected an array of " + std::to_string(count) + " numbers, got " + v.Dump();
            return false;
        }
        // Range errors name the element, while a wrong kind or length reports the whole array.
        // Elements before the failing one are already written to out; Register decodes into a
        // temporary, so a field never receives such a half-filled value.
        std::string elementError;
        if (!DecodeFloat(v[i], out[i], elementError)) {
            error = "element " + std::to_string(i) + ": " + elementError;
            return false;
        }
    }
    return true;
}

// Gives 0 to 15, or -1 for a character that is not a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool DecodeColor(const DataValue& v, Color& out, std::string& error) {
    if (v.IsString()) {
        const std::string& s = v.AsString();
        if (s.size() == 7 || s.size() == 9) {
            float channels[4] = {1, 1, 1, 1};
            bool ok = s[0] == '#';
            // Both accepted lengths are odd, so s[i + 1] stays inside the string. With "#FF8000",
            // i runs 1, 3, 5 and i / 2 gives channels 0, 1, 2: 255, 128 and 0 become 1, about
            // 0.502 and 0. Alpha keeps its preset 1 unless a fourth pair is given.
            for (size_t i = 1; ok && i < s.size(); i += 2) {
                int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                ok = hi >= 0 && lo >= 0;
                if (ok) channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
            }
            if (ok) {
                out = {channels[0], channels[1], channels[2], channels[3]};
                return true;
            }
        }
        error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"";
        return false;
    }
    // Three numbers leave alpha at 1. Components are not clamped to 1, and the message from
    // DecodeFloats is replaced by one that shows both accepted forms.
    float c[4] = {1, 1, 1, 1};
    size_t n = v.IsArray() ? v.Size() : 0;
    if ((n != 3 && n != 4) || !DecodeFloats(v, c, n, error)) {
        error = "expected a colour [r, g, b] or [r, g, b, a], got " + v.Dump();
        return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// A function-local static exists from the first call, so registrations made during static
// initialisation find a constructed table.
std::unordered_map<std::type_index, FieldDecoders::Erased>& Table() {
    static std::unordered_map<std::type_index, FieldDecoders::Erased> table;
    return table;
}

std::vector<void (*)()>& MoreBuiltIns() {
    static std::vector<void (*)()> more;
    return more;
}

// Constant-initialised, so it already reads false when static initialisers in other sources
// register types.
bool builtInsDone = false;

void RegisterBuiltIns() {
    FieldDecoders::Register<bool>([](const DataValue& v, bool& out, std::string& error) {
        if (!v.IsBool()) {
            error = "expected true or false, got " + v.KindName();
            return false;
        }
        out = v.AsBool();
        return true;
    });
    FieldDecoders::Register<int>(DecodeInteger<int>);
    FieldDecoders::Register<uint32_t>(DecodeInteger<uint32_t>);
    FieldDecoders::Register<int64_t>(DecodeInteger<int64_t>);
    FieldDecoders::Register<float>(DecodeFloat<float>);
    FieldDecoders::Register<double>(DecodeFloat<double>);
    FieldDecoders::Register<std::string>([](const DataValue& v, std::string& out, std::string& error) {
        if (!v.IsString()) {
            error = "expected a string, got " + v.KindName();
            return false;
        }
        out = v.AsString();
        return true;
    });
    // The vector types are filled as a float array that starts at x, so their members must stay
    // adjacent and in the array's order.
    FieldDecoders::Register<Vector2>([](const DataValue& v, Vector2& out, std::string& error) {
        return DecodeFloats(v, &out.x, 2, error);
    });
    FieldDecoders::Register<Vector3>([](const DataValue& v, Vector3& out, std::string& error) {
        return DecodeFloats(v, &out.x, 3, error);
    });
    FieldDecoders::Register<Vector4>([](const DataValue& v, Vector4& out, std::string& error) {
        return DecodeFloats(v, &out.x, 4, error);
    });
    FieldDecoders::Register<Quaternion>([](const DataValue& v, Quaternion& out, std::string& error) {
        Vector3 degrees;
        if (!DecodeFloats(v, &degrees.x, 3, error)) {
            error = "expected Euler degrees [x, y, z], got " + v.Dump();
            return false;
        }
        out = Euler(degrees);
        return true;
    });
    FieldDecoders::Register<Color>(DecodeColor);
    // Runs after the registrations above, so a module that registers one of the same types
    // replaces its decoder.
    for (auto registerMore : MoreBuiltIns()) registerMore();
}

// Built-ins go in on first use, so that a static library drops nothing.
void EnsureBuiltIns() {
    if (builtInsDone) return;
    // Set before registering, because each Register call comes back here through Add; with the
    // flag still false that would recurse without end.
    builtInsDone = true;
    RegisterBuiltIns();
}

}  // namespace

void FieldDecoders::AddBuiltIns(void (*registerBuiltIns)()) {
    MoreBuiltIns().push_back(registerBuiltIns);
    // Once the built-ins are in, the stored list is not walked again, so a late arrival has to run
    // now.
    if (builtInsDone) registerBuiltIns();
}

void FieldDecoders::AddErased(std::type_index type, Erased decode) {
    Add(type, std::move(decode));
}

void FieldDecoders::Add(std::type_index type, Erased decode) {
    // Built-ins go in first; otherwise a caller's decoder for a built-in type would be overwritten
    // when they arrive later.
    EnsureBuiltIns();
    Table()[type] = std::move(decode);
}

FieldSetter FieldDecoders::Decode(std::type_index type, const DataValue& value, std::string& error) {
    EnsureBuiltIns();
    auto it = Table().find(type);
    if (it == Table().end()) {
        error = std::string("no decoder for the field's C++ type ") + type.name() +
                " (register one with FieldCodecs::Register)";
        return {};
    }
    return it->second(value, error);
}

FieldSetter FieldDecoders::DecodeField(const FieldDesc& field, const DataValue& value, std::string& error) {
    // A registered decoder wins; the plain number path is only for enum fields without one.
    if (!Has(field.type) && field.assignInteger) {
        if (!value.IsInteger()) {
            error = "expected the enum's number, got " + value.KindName();
            return {};
        }
        const long long number = value.AsInt();
        // The limits are those of the enum's underlying type, so 256 for a uint8_t enum is refused
        // instead of wrapping to 0. The exact check also refuses whole numbers that do not fit 64
        // bits.
        if (!value.AsExactInt() || number < field.integerMin || number > field.integerMax) {
            error = value.Dump() + " is out of the enum's range";
            return {};
        }
        // Copied out so that the setter holds no reference to field and may outlive it.
        auto assign = field.assignInteger;
        return [assign, number](void* target) { assign(target, number); };
    }
    return Decode(field.type, value, error);
}

std::vector<std::string> FieldDecoders::SplitNames(std::string_view names) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < names.size()) {
        size_t end = names.find(' ', start);
        if (end == std::string_view::npos) end = names.size();
        // Repeated spaces yield no empty word. This matters because Offer takes a word's position
        // as its enum value: "Simple Sliced Tiled" gives 0, 1, 2, and an empty word would shift
        // those after it.
        if (end > start) out.emplace_back(names.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

bool FieldDecoders::Has(std::type_index type) {
    EnsureBuiltIns();
    // Counts instead of indexing, which would insert an empty decoder for the type.
    return Table().count(type) > 0;
}

bool ObjectWithKeys(const DataValue& value, std::initializer_list<std::string_view> keys,
                    std::string& error) {
    if (!value.IsObject()) {
        error = "expected an object, got " + value.Dump();
        return false;
    }
    bool ok = true;
    value.ForEachMember([&](const std::string& key, DataValue) {
        // The callback cannot end the walk, so later members are skipped and the first unknown key
        // stays in the error. Absent keys are no error, and an empty object passes.
        if (!ok) return;
        for (std::string_view known : keys)
            if (known == key) return;
        std::string allowed;
        for (std::string_view known : keys) allowed += (allowed.empty() ? "" : ", ") + std::string(known);
        error = "unknown key '" + key + "' (expected " + allowed + ")";
        ok = false;
    });
    return ok;
}

bool NumberIn(const DataValue& value, double low, double high, const char* what, float& out,
              std::string& error) {
    // Both ends are allowed. NaN needs the finite test, since it compares false against either
    // bound; out is untouched on failure.
    if (!value.IsNumber() || !std::isfinite(value.AsDouble()) || value.AsDouble() < low ||
        value.AsDouble() > high) {
        error = Str("\"", what, "\" must be a number in [", low, ", ", high, "], got ", value.Dump());
        return false;
    }
    out = static_cast<float>(value.AsDouble());
    return true;
}

}  // namespace engine
