/*
 * Checks that remote buttons work as single bits that combine into sets, and that such sets can be
 * read from template data. The first test covers membership and the conversion between names and
 * values, the second the decoding of JSON into a set.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/FieldCodecs.h"
#include "engine/resources/JsonDocument.h"
#include "game/player/PlayerTypes.h"
#include "game/player/TypeRemoteButton.h"

namespace game {
namespace {

using B = TypeRemoteButton;

TEST(TypeRemoteButton, SetsContainEveryBitOfAButton) {
    const B set = B::Swap | B::Power;
    EXPECT_EQ(static_cast<int>(set), 6);
    EXPECT_TRUE(ContainsButton(set, B::Swap));
    EXPECT_TRUE(ContainsButton(set, B::Swap | B::Power));
    EXPECT_FALSE(ContainsButton(set, B::Plus));
    EXPECT_FALSE(ContainsButton(set, B::Swap | B::Plus));
    // Membership asks for all bits of the second argument, so Swap with Plus fails above for want
    // of Plus, and None, having no bits, is in any set.
    EXPECT_TRUE(ContainsButton(set, B::None));
    for (B b : kAllRemoteButtons) EXPECT_EQ(ParseTypeRemoteButton(TypeRemoteButtonName(b)), b);
    EXPECT_EQ(TypeRemoteButtonName(set), "");
    EXPECT_EQ(ParseTypeRemoteButton("swap"), std::nullopt);  // names are exact
}

TEST(TypeRemoteButton, TemplateValuesAreNumbersNamesOrListsOfThem) {
    RegisterPlayerTypes();
    struct Row {
        const char* json;
        bool ok;
        int value;
    };
    // List entries are merged bit by bit: Swap and Power make 6, and 8 more gives 14. One bad
    // entry rejects the whole list.
    const Row rows[] = {
        {"6", true, 6},    {"\"Bonus\"", true, 65536}, {"[\"Swap\", \"Power\", 8]", true, 14},
        {"[]", true, 0},   {"\"Ten\"", false, 0},      {"[\"Swap\", true]", false, 0},
        {"1.5", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        engine::JsonDocument doc;
        std::string error;
        ASSERT_TRUE(doc.Parse(row.json, error)) << error;
        engine::FieldSetter set = engine::FieldCodecs::Decode(typeid(B), doc.root(), error);
        // A failed decode yields an empty setter, so there is nothing to call for those rows.
        ASSERT_EQ(static_cast<bool>(set), row.ok) << error;
        if (!row.ok) continue;
        B out = B::None;
        set(&out);
        EXPECT_EQ(static_cast<int>(out), row.value);
    }
}

}  // namespace
}  // namespace game
