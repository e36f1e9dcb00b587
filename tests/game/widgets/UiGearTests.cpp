/*
 * Checks a gear lever widget: which clicks move the lever, how long and along which path it
 * travels, and which gears it reports. The fixture builds the widget's children in code and
 * records the reported gears in a list. A test clicks or calls the widget, steps time, and
 * compares the lever's position with that of a button. Reports and movement are checked
 * separately, because a gear is reported at the click and the lever arrives later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/utils/QvGameObjectExtensions.h"
#include "game/widgets/UiGear.h"
#include "tests/support/EngineTestContext.h"

namespace game {
namespace {

// An H pattern: gears 1, 3, 5 on the top row, 2, 4, 6 below, neutral "0" in the middle of
// the crossing row; columns at x = -100, 0, 100. A stray button "Close" sits beside.
class UiGearTests : public engine::testing::EngineTestContext {
protected:
    UiGearTests() {
        widget = engine::Instantiate("Gear", [](engine::GameObject& root) {
            auto add = [](engine::GameObject& parent, const std::string& name, engine::Vector3 at) {
                engine::GameObject* o = engine::GameObject::Create(name, &parent.transform());
                // Sets the world position, so the coordinates below do not depend on the parent:
                // the speed text has the same ones as its panel and lies right on it.
                o->transform().SetPosition(at);
                return o;
            };
            engine::GameObject* positions = add(root, "GPositions", {0, 0, 0});
            const std::vector<std::pair<std::string, engine::Vector3>> gears = {
                {"0", {0, 0, 0}},    {"1", {-100, 100, 0}}, {"2", {-100, -100, 0}}, {"3", {0, 100, 0}},
                {"4", {0, -100, 0}}, {"5", {100, 100, 0}},  {"6", {100, -100, 0}}};
            for (const auto& [name, at] : gears) {
                engine::GameObject* b = add(*positions, name, at);
                b->AddComponent<engine::Image>();
                b->AddComponent<engine::Button>();
            }
            add(root, "ILever", {0, 0, 0})->AddComponent<engine::Image>();
            engine::GameObject* panel = add(root, "IKmh", {0, 200, 0});
            panel->AddComponent<engine::Image>();
            add(*panel, "TKmh", {0, 200, 0})->AddComponent<engine::Text>();
            engine::GameObject* close = add(root, "Close", {300, 300, 0});
            close->AddComponent<engine::Image>();
            close->AddComponent<engine::Button>();
            // Added last, when the children it works with already exist.
            root.AddComponent<UiGear>();
        });
        gear = widget->GetComponent<UiGear>();
        // Keeps the reported gears in order, so tests can check both that a report came and that
        // none did.
        gear->onChange.AddListener([this](int g) { changes.push_back(g); });
    }

    // Searches the whole widget, so it finds the gear buttons under GPositions as well as the
    // stray button beside them. Returns null for an unknown name.
    engine::Button* ButtonNamed(const std::string& name) {
        engine::GameObject* o = QvGameObjectExtensions::GetChildGameObjectByNameRec(*widget, name);
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    void Click(const std::string& name) {
        engine::Button* b = ButtonNamed(name);
        ASSERT_NE(b, nullptr) << name;
        // Fires the click event directly, without going through pointer input.
        b->onClick.Invoke();
    }
    engine::Vector3 Lever() const { return gear->lever()->transform().position(); }
    // The name must belong to an existing button, as the result is used unchecked.
    engine::Vector3 At(const std::string& name) { return ButtonNamed(name)->transform().position(); }

    engine::GameObject* widget = nullptr;
    UiGear* gear = nullptr;
    std::vector<int> changes;
};

TEST_F(UiGearTests, StartsInNeutralWithTheSpeedHidden) {
    EXPECT_FALSE(gear->speedPanel()->gameObject().activeSelf());
    gear->SetKmh(88);
    EXPECT_TRUE(gear->speedPanel()->gameObject().activeSelf());
    EXPECT_EQ(gear->speedText()->text, "88");
}

TEST_F(UiGearTests, SetLeverPositionTakesGearsOneToSix) {
    // Neutral is refused here just like the numbers outside the range. The 0.4 s wait is longer
    // than the longest move (0.3 s), so a wrongly accepted gear would show in the position.
    for (int i : {0, 7, -1}) {
        gear->SetLeverPosition(i);
        StepSeconds(0.4);
        EXPECT_EQ(Lever(), engine::Vector3(0, 0, 0)) << i;
    }
    EXPECT_TRUE(changes.empty());
    gear->SetLeverPosition(1);
    // Checked before any time is stepped: the report comes with the call, not on arrival.
    EXPECT_EQ(changes, std::vector<int>{1});
    StepSeconds(0.4);
    EXPECT_EQ(Lever(), At("1"));
}

TEST_F(UiGearTests, MovesByButtonNameStraightOrThroughNeutral) {
    struct Row {
        const char* from;
        const char* to;
        double seconds;  // the move's length: one leg in a column, three across
    };
    // Each row starts where the one before it ended, so the order of the rows matters; the click
    // on 3 below leads to the first.
    const Row rows[] = {{"3", "4", 0.1}, {"4", "5", 0.3}, {"5", "6", 0.1}, {"6", "1", 0.3}};
    Click("3");
    StepSeconds(0.4);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.from) + " -> " + row.to);
        ASSERT_EQ(Lever(), At(row.from));
        Click(row.to);
        // Looks 0.05 s before and 0.05 s after the expected end: for a 0.3 s move, at 0.25 s and
        // at 0.35 s.
        StepSeconds(row.seconds - 0.05);
        EXPECT_NE(Lever(), At(row.to)) << "still on the way";
        StepSeconds(0.1);
        EXPECT_EQ(Lever(), At(row.to));
    }
    // The leading 3 comes from the click before the loop.
    EXPECT_EQ(changes, (std::vector<int>{3, 4, 5, 6, 1}));
}

TEST_F(UiGearTests, ACrossingPassesTheNeutralRow) {
    Click("1");
    StepSeconds(0.4);
    Click("6");
    // The move has three legs of 0.1 s: down from gear 1 to the neutral row, across, and down to
    // gear 6. At 0.15 s the lever is halfway across, where y is 0.
    StepSeconds(0.15);  // inside the crossing leg
    EXPECT_FLOAT_EQ(Lever().y, 0.f);
}

TEST_F(UiGearTests, ANewMoveReplacesTheRunningOne) {
    Click("1");
    StepSeconds(0.05);
    Click("2");
    StepSeconds(0.5);
    EXPECT_EQ(Lever(), At("2"));
    // The first gear is reported although the lever did not get there.
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
}

TEST_F(UiGearTests, AButtonThatNamesNoGearIsIgnored) {
    Click("Close");
    StepSeconds(0.4);
    EXPECT_EQ(Lever(), engine::Vector3(0, 0, 0));
    EXPECT_TRUE(changes.empty());
}

TEST_F(UiGearTests, ResetSnapsToNeutral) {
    Click("5");
    StepSeconds(0.15);
    gear->Reset();
    // Checked without stepping time, so the lever has to jump rather than travel.
    EXPECT_EQ(Lever(), At("0"));
    StepSeconds(0.4);
    EXPECT_EQ(Lever(), At("0")) << "the interrupted move does not carry on";
    // Going back to neutral through Reset is not reported as a change.
    EXPECT_EQ(changes, std::vector<int>{5});
}

}  // namespace
}  // namespace game
