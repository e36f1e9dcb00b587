// Decoders declared beside their types reach the registry when a class describing such a
// field is described, read through a value view that knows no file format.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/DataValue.h"
#include "engine/core/FieldDecoders.h"
#include "engine/core/GameObject.h"

namespace engine::testing {
namespace {

// A parsed document of the test's own format: a tree built in code.
struct Node {
    // The kind decides which of the other fields counts; the builders below fill that one and
    // leave the rest empty or zero.
    DataReader::Kind kind = DataReader::Kind::Null;
    double number = 0;
    std::string text;
    std::vector<Node> items;
    std::vector<std::pair<std::string, Node>> members;
};
Node Num(double n) {
    return {DataReader::Kind::Number, n, {}, {}, {}};
}
Node Text(std::string s) {
    return {DataReader::Kind::String, 0, std::move(s), {}, {}};
}
Node List(std::vector<Node> items) {
    return {DataReader::Kind::Array, 0, {}, std::move(items), {}};
}
Node Members(std::vector<std::pair<std::string, Node>> members) {
    return {DataReader::Kind::Object, 0, {}, {}, std::move(members)};
}

class TreeReader final : public DataReader {
public:
    // Casts the untyped handle back, so a handle must be the address of a Node, as the ones from
    // View, Element and Member are.
    static const Node& N(const void* node) { return *static_cast<const Node*>(node); }
    Kind KindOf(const void* node) const override { return N(node).kind; }
    // Truncates and compares: 3 stays 3 and is whole, 1.5 becomes 1 and is not.
    bool IsWhole(const void* node) const override {
        return N(node).number == static_cast<int64_t>(N(node).number);
    }
    // No builder makes a boolean node, so this answer is only a filler for the interface.
    bool AsBool(const void*) const override { return false; }
    double AsDouble(const void* node) const override { return N(node).number; }
    // Gives no value for a fraction instead of rounding it, which lets the KnotFraction row fail
    // rather than decode 1.5 as 1.
    std::optional<int64_t> AsExactInt(const void* node) const override {
        if (!IsWhole(node)) return std::nullopt;
        return static_cast<int64_t>(N(node).number);
    }
    const std::string& AsString(const void* node) const override { return N(node).text; }
    // At most one of the two lists is filled by the builders, so the sum is the count for arrays
    // and objects alike and 0 for scalars.
    size_t Size(const void* node) const override { return N(node).items.size() + N(node).members.size(); }
    const void* Element(const void* node, size_t index) const override {
        return index < N(node).items.size() ? &N(node).items[index] : nullptr;
    }
    // A linear scan: with duplicate keys the first one wins, and a missing key gives null. The
    // result points into the parent's list, so the tree must not change while it is in use.
    const void* Member(const void* node, std::string_view key) const override {
        for (const auto& [name, value] : N(node).members)
            if (name == key) return &value;
        return nullptr;
    }
    void ForEachMember(const void* node,
                       const std::function<void(const std::string&, DataValue)>& fn) const override {
        // Each child is wrapped with this same reader, so nested reads come back to this class.
        for (const auto& [name, value] : N(node).members) fn(name, DataValue(&value, *this));
    }
    std::string Dump(const void* node, size_t) const override {
        return N(node).kind == Kind::String ? "\"" + N(node).text + "\"" : std::to_string(N(node).number);
    }
};

// The reader has no state, so one static instance serves all views. Only the node's address is
// passed on; a temporary such as Text("Dark") lasts just to the end of the full expression that
// uses the view.
DataValue View(const Node& node) {
    static const TreeReader reader;
    return DataValue(&node, reader);
}

// A value type and an enum of the test's own, each with its decoding beside it.
struct Knot {
    int size = 0;
};
// Checks the keys before reading, so a misspelt key is reported instead of being passed over. A
// missing size is accepted: in the KnotList row the empty first element passes and the error names
// element 1.
bool DecodeValue(const DataValue& value, Knot& out, std::string& error) {
    if (!ObjectWithKeys(value, {"size"}, error)) return false;
    return ReadMember(value, "size", out.size, error);
}
enum class Shade { Light, Dark, Deep };
// The parameter is unnamed because only its type matters, to pick the overload. Names are split at
// spaces and stand for values from 0 up: Light 0, Dark 1, Deep 2, so the number 3 is refused.
constexpr std::string_view EnumNames(Shade) {
    return "Light Dark Deep";
}

class Rope : public Component {
public:
    Knot knot;
    std::vector<Knot> knots;
    Shade shade = Shade::Light;
    static void Describe(TypeInfo<Rope>& type) {
        type.Name("Rope")
            .Field("knot", &Rope::knot)
            .Field("knots", &Rope::knots)
            .Field("shade", &Rope::shade);
    }
};

struct DecodeRow {
    const char* label;
    std::type_index type;
    Node value;
    // Otherwise a fragment that the reported error has to contain, not the whole message.
    const char* error;  // "" when the value must decode
};

TEST(FieldDecodersTests, DescribingAFieldBringsTheDecoderBesideItsType) {
    TypeRegistry::Of<Rope>();  // describes Rope: nothing registers Knot or Shade by hand
    const DecodeRow rows[] = {
        {"KnotObject", typeid(Knot), Members({{"size", Num(3)}}), ""},
        {"KnotMisspelt", typeid(Knot), Members({{"sise", Num(3)}}), "unknown key 'sise'"},
        {"KnotFraction", typeid(Knot), Members({{"size", Num(1.5)}}), "\"size\": expected a whole number"},
        {"KnotList", typeid(std::vector<Knot>), List({Members({}), Members({{"size", Text("big")}})}),
         "element 1: \"size\""},
        {"ShadeByName", typeid(Shade), Text("Deep"), ""},
        {"ShadeByNumber", typeid(Shade), Num(1), ""},
        {"ShadeUnknownName", typeid(Shade), Text("Pale"), "'Pale' is not a name"},
        {"ShadePastTheNames", typeid(Shade), Num(3), "is not a value of this enum"},
    };
    for (const DecodeRow& row : rows) {
        SCOPED_TRACE(row.label);
        std::string error;
        FieldSetter set = FieldDecoders::Decode(row.type, View(row.value), error);
        if (*row.error == '\0') {
            EXPECT_TRUE(set) << error;
        } else {
            EXPECT_FALSE(set);
            EXPECT_THAT(error, ::testing::HasSubstr(row.error));
        }
    }
    Shade shade = Shade::Light;
    std::string error;
    // The typed route writes straight into the variable. It starts as Light, so reading Dark
    // afterwards proves that the value was written.
    ASSERT_TRUE(DecodeAs(View(Text("Dark")), shade, error)) << error;
    EXPECT_EQ(shade, Shade::Dark) << "names stand for their values in order";
}

// Only this test decodes tides, so its registration outlives it harmlessly.
enum class Tide { Low, High };
constexpr std::string_view EnumNames(Tide) {
    return "Low High";
}

TEST(FieldDecodersTests, AnExplicitRegistrationReplacesTheOfferedDecoderAndStays) {
    // The order matters: the first offer puts Low and High in place, the registration must replace
    // them, and the second offer must not bring them back.
    FieldDecoders::Offer<Tide>();
    FieldDecoders::RegisterEnum<Tide>({{"Ebb", Tide::Low}});
    FieldDecoders::Offer<Tide>();  // as a class describing a Tide field would, later
    std::string error;
    EXPECT_TRUE(FieldDecoders::Decode(typeid(Tide), View(Text("Ebb")), error)) << error;
    // Refusing Low shows that the registered names replace the offered ones and are not merged
    // with them.
    EXPECT_FALSE(FieldDecoders::Decode(typeid(Tide), View(Text("Low")), error));
}

}  // namespace
}  // namespace engine::testing
