#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/progression/MenuPowerUnlock.h"
#include "game/progression/PowerMenu.h"
#include "game/progression/PowerUnlockable.h"
#include "game/screens/MenuHome.h"
#include "game/screens/MenuWin.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace game::testing {
namespace {

using B = TypeRemoteButton;
using States = Game::States;

// The shipped bar offers Two, Three, Sound, Four ... Nine, in that order.
class PowerMenuTests : public ProgressionFixture {
protected:
    MenuWin& win() { return *game()->menuWin.get(); }
    PowerMenu* bar() {
        engine::Transform* t = win().transform().Find("PowerMenu");
        return t ? t->gameObject().GetComponent<PowerMenu>() : nullptr;
    }

    // One won level: the win screen shows the bar's turn for the advanced level.
    void Win() {
        SetState(States::Playing);
        StepFrames(2);
        SetState(States::Win);
        StepFrames(1);
    }
    void Home() {
        SetState(States::Home);
        StepFrames(2);
    }
    // Wins until the win screen shows an offer (every second win).
    void ReachOffer() {
        Win();
        if (bar() && bar()->Progress() != 0) {
            Home();
            Win();
        }
        ASSERT_NE(bar(), nullptr);
        ASSERT_EQ(bar()->Progress(), 0);
    }
    engine::Image* Fill() {
        return bar()->power->transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
    }
    std::string Percent() { return bar()->power->GetComponentInChildren<engine::Text>()->text; }
    B Offered() {
        // the bar's icons show the offered entry's picture
        const engine::SpriteHandle shown = Fill()->sprite;
        for (const PowerUnlock& e : bar()->Unlocks)
            if (e.sprite == shown) return e.unlockButton;
        return B::None;
    }
    int StoredIndex() { return store->GetInt("LASTINDEXPOWER1", -1); }
};

TEST_F(PowerMenuTests, WinsAlternateBetweenAHalfBarAndAnOffer) {
    Win();  // LEVEL 2
    ASSERT_NE(bar(), nullptr);
    ASSERT_EQ(win().powerMenu.get(), bar()) << "the win screen finds its bar at creation";
    EXPECT_TRUE(Shown(bar()));
    EXPECT_EQ(Percent(), "50%");
    EXPECT_EQ(Offered(), B::Two);
    EXPECT_FALSE(Shown(bar()->button));
    EXPECT_FALSE(Shown(bar()->bUnlockNow));
    EXPECT_TRUE(Shown(win().bNext));
    EXPECT_FALSE(Shown(win().bNoThx));
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(Fill()->fillAmount, 0.5f);
    StepSeconds(2);
    EXPECT_FALSE(Shown(win().bLoseIt));

    Home();
    Win();  // LEVEL 3
    EXPECT_EQ(Percent(), "100%");
    EXPECT_TRUE(Shown(bar()->button));
    EXPECT_FALSE(Shown(win().bNext));
    EXPECT_FALSE(Shown(win().bNoThx));
    EXPECT_LT(Fill()->fillAmount, 0.1f);
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(Fill()->fillAmount, 1);
    EXPECT_FALSE(Shown(win().bLoseIt));
    StepSeconds(1);
    EXPECT_TRUE(Shown(win().bLoseIt));
}

struct ClaimCase {
    const char* label;
    bool watched;
};

class PowerClaimTests : public PowerMenuTests, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(PowerClaimTests, AClaimWithTheRewardAddsTheButtonAndMovesTheOfferOn) {
    const bool watched = GetParam().watched;
    ReachOffer();
    ASSERT_FALSE(player()->HaveButton(B::Two));
    const size_t before = RewardedRequests();
    ASSERT_TRUE(Tap("Canvas/Win/PowerMenu/bClaim"));
    EXPECT_EQ(RewardedRequests(), before + 1);
    CloseRewarded(watched);
    StepFrames(1);
    if (!watched) {
        EXPECT_EQ(state(), States::Win);
        EXPECT_FALSE(player()->HaveButton(B::Two));
        EXPECT_FALSE(store->HasKey("LASTINDEXPOWER1"));
        EXPECT_TRUE(Shown(bar()->button)) << "the player may press again";
        return;
    }
    EXPECT_EQ(state(), States::Home);
    EXPECT_TRUE(player()->HaveButton(B::Two));
    EXPECT_TRUE(ContainsButton(data()->GetButton(), B::Two));
    EXPECT_TRUE(store->HasKey("BUTTONUNLOCK1"));
    EXPECT_EQ(StoredIndex(), 1);
    // the next offer is the next entry, remembered across runs
    NextRun();
    ReachOffer();
    EXPECT_EQ(Offered(), B::Three);
}

INSTANTIATE_TEST_SUITE_P(Rewards, PowerClaimTests,
                         ::testing::Values(ClaimCase{"Watched", true}, ClaimCase{"NotWatched", false}),
                         [](const auto& row) { return std::string(row.param.label); });

// How the offer moves on after an offer turn: to the next entry, past the end to the first,
// and from an owned entry to the first entry not owned, counted from the start.
struct AdvanceCase {
    const char* label;
    std::vector<B> owned;  // gained before the offer
    int index;             // the entry on offer
    bool claim;            // claimed with a reward, or lost with the lose-it button
    int expected;
};

class PowerAdvanceTests : public PowerMenuTests, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(PowerAdvanceTests, TheOfferMovesToTheNextEntryNotOwned) {
    const AdvanceCase& c = GetParam();
    for (B b : c.owned) player()->AddButton(b);
    Win();
    ASSERT_NE(bar(), nullptr);
    bar()->index = c.index;
    Home();
    Win();
    ASSERT_EQ(bar()->Progress(), 0);
    ASSERT_EQ(Offered(), bar()->Unlocks[c.index].unlockButton);
    if (c.claim) {
        ASSERT_TRUE(Tap("Canvas/Win/PowerMenu/bClaim"));
        CloseRewarded(true);
        EXPECT_TRUE(player()->HaveButton(bar()->Unlocks[c.index].unlockButton));
    } else {
        StepSeconds(2.1);
        ASSERT_TRUE(Tap("Canvas/Win/bLoseIt"));
        CloseInterstitial();
        EXPECT_FALSE(player()->HaveButton(bar()->Unlocks[c.index].unlockButton));
    }
    StepFrames(1);
    EXPECT_EQ(state(), States::Home);
    EXPECT_EQ(StoredIndex(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Offers, PowerAdvanceTests,
    ::testing::Values(AdvanceCase{"ClaimToTheNext", {}, 0, true, 1},
                      AdvanceCase{"LoseToTheNext", {}, 0, false, 1},
                      AdvanceCase{"ClaimOntoAnOwnedEntryFallsBackToTheFirstNotOwned", {B::Three}, 0, true, 2},
                      AdvanceCase{"LoseOntoAnOwnedEntryOffersTheLostOneAgain", {B::Three}, 0, false, 0},
                      AdvanceCase{"TheLastEntryWrapsToTheFirst", {}, 8, true, 0},
                      AdvanceCase{"WrapOntoAnOwnedFirstEntry", {B::Two}, 8, false, 1}),
    [](const auto& row) { return std::string(row.param.label); });

// The offer always names a button the player can still gain.
TEST_F(PowerMenuTests, AStoredIndexOutsideTheListOrOnAnOwnedButtonMovesToAFreshEntry) {
    store->SetInt("LASTINDEXPOWER1", 99);
    NextRun();
    Win();
    EXPECT_EQ(Offered(), B::Two);
    EXPECT_EQ(StoredIndex(), 0);
    Home();

    player()->AddButton(B::Two);  // gained by other means while on offer
    Win();
    EXPECT_EQ(Offered(), B::Three);
    EXPECT_EQ(StoredIndex(), 1);
}

TEST_F(PowerMenuTests, TheBarRemovesItselfOnceEveryButtonOfItsSetIsOwned) {
    Win();
    ASSERT_NE(bar(), nullptr);
    for (const PowerUnlock& e : bar()->Unlocks) player()->AddButton(e.unlockButton);
    Home();  // hiding the win screen runs the all-owned test
    EXPECT_EQ(bar(), nullptr);
    EXPECT_EQ(win().powerMenu.get(), nullptr);
    Win();
    EXPECT_TRUE(Shown(win().bNext));
    StepSeconds(2.5);
    EXPECT_FALSE(Shown(win().bLoseIt));
    EXPECT_FALSE(Shown(win().bNoThx));

    NextRun();  // and from creation on in a later run
    Win();
    EXPECT_EQ(bar(), nullptr);
    EXPECT_TRUE(Shown(win().bNext));
}

// The power list (the home screen's Powers button): a row per power; an owned power's row
// has no marker and no button, another row's rewarded unlock gives its button.
TEST_F(PowerMenuTests, ThePowerListUnlocksEachPowerAgainstARewardedAd) {
    player()->AddButton(B::Two);
    ASSERT_TRUE(Tap("Canvas/Home/bPower", 2));
    engine::Transform* list = game()->menuHome->transform().Find("PowerList");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Shown(&list->gameObject()));
    std::vector<PowerUnlockable*> rows = list->gameObject().GetComponentsInChildren<PowerUnlockable>(true);
    ASSERT_EQ(rows.size(), list->gameObject().GetComponent<MenuPowerUnlock>()->powerUnlocks.size());
    PowerUnlockable& two = *rows[0];
    PowerUnlockable& three = *rows[1];
    EXPECT_FALSE(Shown(two.reward));
    EXPECT_EQ(two.bUnlock.get(), nullptr) << "an owned power's row is no button";
    ASSERT_TRUE(Shown(three.reward));

    three.bUnlock->Press();
    CloseRewarded(false);
    EXPECT_FALSE(player()->HaveButton(B::Three));
    three.bUnlock->Press();
    CloseRewarded(true);
    EXPECT_TRUE(player()->HaveButton(B::Three));
    EXPECT_FALSE(Shown(three.reward));
    EXPECT_EQ(three.bUnlock.get(), nullptr);

    ASSERT_TRUE(Tap("Canvas/Home/PowerList/bBack"));
    EXPECT_FALSE(Shown(&list->gameObject()));
}

}  // namespace
}  // namespace game::testing
