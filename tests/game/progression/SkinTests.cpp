#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/Character.h"
#include "game/progression/RSkinButton.h"
#include "game/progression/SMUnlockRandom.h"
#include "game/progression/Skin.h"
#include "game/progression/SkinModule.h"
#include "game/screens/MenuHome.h"
#include "nexari/RatePopup/QVRatePopup.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace game::testing {
namespace {

// The shipped scene's skins: SkinClassic (the default), then six more, each unlocked by a
// rewarded ad or at random.
class SkinTests : public ProgressionFixture {
protected:
    SMUnlockRandom& menu() { return *static_cast<SMUnlockRandom*>(game()->menuHome->menuSkin.get()); }
    RSkinButton& ButtonOf(const std::string& key) {
        for (const auto& b : menu().skinsBtn())
            if (b->data && b->data->key == key) return *static_cast<RSkinButton*>(b.get());
        ADD_FAILURE() << "no button for " << key;
        return *static_cast<RSkinButton*>(menu().skinsBtn().front().get());
    }
    std::string Worn() {
        Player* p = player();
        return p && p->character ? p->character->gameObject().name : std::string();
    }
    // The menu's look of one skin: worn (frame tinted, not selectable), unlocked (selectable),
    // or locked (lock and reward button shown).
    void ExpectLook(const std::string& key, bool unlocked, bool worn) {
        SCOPED_TRACE(key);
        RSkinButton& b = ButtonOf(key);
        EXPECT_EQ(b.iLock->activeSelf(), !unlocked);
        EXPECT_EQ(b.bReward->gameObject().activeSelf(), !unlocked);
        EXPECT_EQ(b.bSelect->interactable, unlocked && !worn);
        EXPECT_EQ(b.iSelect->color, worn ? b.colorActive : engine::Color(1, 1, 1, 1));
    }
};

TEST_F(SkinTests, AFreshInstallWearsTheFirstSkinAndShowsTheOthersLocked) {
    ASSERT_NE(SkinModule::Instance(), nullptr);
    const auto& records = SkinModule::Instance()->records();
    const std::vector<std::string> keys{"SkinClassic", "SkinGold", "SkinRetro", "SkinNeon",
                                        "SkinCandy",   "SkinArmy", "SkinIce"};
    ASSERT_EQ(records.size(), keys.size());
    EXPECT_EQ(SkinModule::GetCurrentSkinKey(), "SkinClassic");
    EXPECT_FALSE(Shown(&menu())) << "the menu builds itself, then waits hidden";
    ASSERT_EQ(menu().skinsBtn().size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(records[i]->key, keys[i]);
        EXPECT_TRUE(records[i]->sprite);
        ExpectLook(keys[i], i == 0, i == 0);
        EXPECT_EQ(ButtonOf(keys[i]).iSkin->sprite, records[i]->sprite);
    }
    // four rows of two, the last one half full
    auto* grid =
        menu().skinsBtn().front()->transform().parent()->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(grid->sizeDelta().y, 4 * 355);
    EXPECT_FLOAT_EQ(grid->anchoredPosition().y, -2 * 355);
    EXPECT_EQ(Worn().rfind("SkinClassic", 0), 0u) << Worn();
    ASSERT_TRUE(Tap("Canvas/Home/bSkin"));
    EXPECT_TRUE(Shown(&menu()));
}

struct RewardCase {
    const char* label;
    bool watched;
};

class SkinRewardTests : public SkinTests, public ::testing::WithParamInterface<RewardCase> {};

// A locked skin's reward button: the reward unlocks and wears it (both records written),
// refreshes the menu, and survives a restart; a refused reward changes nothing.
TEST_P(SkinRewardTests, TheRewardButtonUnlocksAndWearsItsSkinAcrossRuns) {
    const bool watched = GetParam().watched;
    ASSERT_TRUE(Tap("Canvas/Home/bSkin"));
    ButtonOf("SkinGold").bReward->Press();
    CloseRewarded(watched);
    if (!watched) {
        EXPECT_FALSE(store->HasKey("SKIN"));
        EXPECT_FALSE(store->HasKey("SKINSkinGold"));
        ExpectLook("SkinGold", false, false);
        return;
    }
    EXPECT_EQ(store->GetString("SKIN", ""), "SkinGold");
    EXPECT_EQ(store->GetInt("SKINSkinGold", 0), 1);
    EXPECT_EQ(store->GetString("LASTSKIN1", ""), "SkinGold");
    StepFrames(1);
    EXPECT_EQ(Worn().rfind("SkinGold", 0), 0u) << Worn();
    ExpectLook("SkinGold", true, true);
    ExpectLook("SkinClassic", true, false);

    NextRun();
    EXPECT_EQ(SkinModule::GetCurrentSkinKey(), "SkinGold");
    EXPECT_EQ(Worn().rfind("SkinGold", 0), 0u) << Worn();
    ExpectLook("SkinGold", true, true);

    // selecting the first skin again
    ASSERT_TRUE(Tap("Canvas/Home/bSkin"));
    ButtonOf("SkinClassic").bSelect->Press();
    StepFrames(1);
    EXPECT_EQ(store->GetString("SKIN", ""), "SkinClassic");
    EXPECT_EQ(store->GetString("LASTSKIN1", ""), "SkinClassic");
    EXPECT_EQ(Worn().rfind("SkinClassic", 0), 0u) << Worn();
    ExpectLook("SkinClassic", true, true);
    ExpectLook("SkinGold", true, false);
}

INSTANTIATE_TEST_SUITE_P(Rewards, SkinRewardTests,
                         ::testing::Values(RewardCase{"Watched", true}, RewardCase{"NotWatched", false}),
                         [](const auto& row) { return std::string(row.param.label); });

// A player who already owns every skin but the first two: SkinGold is the one left to draw.
class OneLockedSkinTests : public SkinTests {
protected:
    void SetUp() override {
        for (const char* key : {"SkinRetro", "SkinNeon", "SkinCandy", "SkinArmy", "SkinIce"})
            store->SetInt(std::string("SKIN") + key, 1);
        Start();
    }
};

TEST_F(OneLockedSkinTests, TheRandomUnlockGrantsALockedSkinAndHidesItsButtonWhenNoneIsLeft) {
    ASSERT_TRUE(Tap("Canvas/Home/bSkin"));
    ASSERT_TRUE(Shown(menu().bUnlock));
    ASSERT_NE(menu().toUnlock(), nullptr);
    EXPECT_EQ(menu().toUnlock()->key, "SkinGold");
    ASSERT_TRUE(Tap("Canvas/Home/SkinMenu/bUnlock"));
    CloseRewarded(false);
    EXPECT_FALSE(store->HasKey("SKINSkinGold"));
    ASSERT_TRUE(Tap("Canvas/Home/SkinMenu/bUnlock"));
    CloseRewarded(true);
    EXPECT_EQ(store->GetString("SKIN", ""), "SkinGold");
    EXPECT_EQ(store->GetInt("SKINSkinGold", 0), 1);
    EXPECT_EQ(store->GetString("LASTSKIN1", ""), "SkinGold");
    ExpectLook("SkinGold", true, true);
    EXPECT_EQ(menu().toUnlock(), nullptr);
    EXPECT_FALSE(Shown(menu().bUnlock));
}

// The rating popup's reward is the random unlock. It draws among the skins locked when it
// is granted: a skin unlocked meanwhile through its own button is not granted again, and
// with nothing left to draw nothing changes.
TEST_F(OneLockedSkinTests, TheRatingRewardUnlocksARandomLockedSkinOnlyWhenTheRatingCompleted) {
    nexari::QVRatePopup* popup = game()->ratePopup.get();
    ASSERT_NE(popup, nullptr);
    popup->onComplete.Invoke(false);
    EXPECT_FALSE(store->HasKey("SKINSkinGold"));
    popup->onComplete.Invoke(true);
    EXPECT_EQ(store->GetInt("SKINSkinGold", 0), 1);
    EXPECT_EQ(store->GetString("SKIN", ""), "SkinGold");

    ASSERT_TRUE(Tap("Canvas/Home/bSkin"));
    ButtonOf("SkinClassic").bSelect->Press();
    ASSERT_EQ(store->GetString("SKIN", ""), "SkinClassic");
    popup->onComplete.Invoke(true);
    EXPECT_EQ(store->GetString("SKIN", ""), "SkinClassic") << "nothing left to grant: nothing changes";
    EXPECT_FALSE(Shown(menu().bUnlock));
}

TEST_F(OneLockedSkinTests, ARandomUnlockAfterTheDrawnSkinWasBoughtGrantsNothingTwice) {
    ASSERT_NE(menu().toUnlock(), nullptr);
    ASSERT_TRUE(Tap("Canvas/Home/bSkin"));
    ButtonOf("SkinGold").bReward->Press();
    CloseRewarded(true);
    ButtonOf("SkinClassic").bSelect->Press();
    menu().UnlockRandomSkin();
    EXPECT_EQ(store->GetString("SKIN", ""), "SkinClassic");
    EXPECT_EQ(menu().toUnlock(), nullptr);
    EXPECT_FALSE(Shown(menu().bUnlock));
}

}  // namespace
}  // namespace game::testing
