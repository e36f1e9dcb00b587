/*
 * Opens the home screen's gift panel by tapping, then checks which bonuses it offers and what a
 * rewarded ad grants. BonusOfferTests supplies the helpers that open the panel and read its
 * buttons, and BonusGrantTests reuses them to run one claim with the reward earned and once more
 * without it. OpenPanel has to come first in a test, because the buttons do not exist before the
 * panel's first frame and the other helpers index into them.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ResourcesManager.h"
#include "game/player/RemoveEvent.h"
#include "game/progression/BBonus.h"
#include "game/progression/Bonuses.h"
#include "game/screens/MenuGame.h"
#include "game/screens/MenuHome.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace game::testing {
namespace {

class BonusOfferTests : public ProgressionFixture {
protected:
    // The cast is unchecked and the reference is dereferenced at once, which is why OpenPanel
    // asserts that the menu holds a panel before calling this.
    Bonuses& panel() { return *static_cast<Bonuses*>(game()->menuHome->bonuses.get()); }
    // The home screen's gift button shows the panel; its first frame makes the buttons.
    void OpenPanel() {
        ASSERT_TRUE(game()->menuHome->bonuses);
        ASSERT_TRUE(Tap("Canvas/Home/bBonus", 2));
        ASSERT_TRUE(Shown(&panel()));
        ASSERT_EQ(panel().buttons().size(), 9u);
    }
    // Collects in button order, not in the order drawn: with buttons 2 and 5 shown the result is
    // {2, 5} whichever was picked first. Two displays of the same pair therefore compare equal.
    std::vector<int> ShownBonuses() {
        std::vector<int> out;
        for (const auto& b : panel().buttons())
            if (Shown(b)) out.push_back(static_cast<int>(b->bonus()));
        return out;
    }
    // Uses the enum value as the index, so it relies on the buttons standing in Bonus order, which
    // the test below checks.
    BBonus& Offer(Bonus bonus) { return *panel().buttons()[static_cast<int>(bonus)]; }
};

TEST_F(BonusOfferTests, NineButtonsInBonusOrderWithTheirLabelAndIcon) {
    OpenPanel();
    const char* labels[] = {"Push",    "Rocket",     "Black hole", "Cat",  "Orbital strike",
                            "Tornado", "Ice spikes", "Portal",     "Disco"};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(labels[i]);
        BBonus& b = *panel().buttons()[i];
        EXPECT_EQ(static_cast<int>(b.bonus()), i);
        // Only two of the nine are shown after the first draw, so the label has to be found on
        // hidden buttons too.
        auto* text = b.GetComponentInChildren<engine::Text>(true);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, labels[i]);
        auto* icon = b.gameObject().transform().Find("Icon")->gameObject().GetComponent<engine::Image>();
        EXPECT_EQ(icon->sprite, resources()->GetBonusIcon(static_cast<Bonus>(i)));
    }
}

// Every display hides the nine and shows two different ones; the draw comes from the
// engine's seeded generator, so a seed gives the same pairs again.
TEST_F(BonusOfferTests, EveryDisplayShowsTwoDifferentBonusesDrawnFromTheSeededGenerator) {
    OpenPanel();
    EXPECT_EQ(ShownBonuses().size(), 2u) << "the first frame's draw";
    // Seeds before the loop, so the draw already made by OpenPanel has no effect on the 60
    // recorded here and two calls with one seed start from the same state.
    auto draws = [&](uint64_t seed) {
        engine::Random::InitState(seed);
        std::vector<std::vector<int>> out;
        for (int i = 0; i < 60; ++i) {
            panel().Display();
            out.push_back(ShownBonuses());
        }
        return out;
    };
    const auto first = draws(11);
    std::set<std::vector<int>> pairs;
    std::set<int> seen;
    for (const auto& shown : first) {
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_NE(shown[0], shown[1]);
        pairs.insert(shown);
        seen.insert(shown.begin(), shown.end());
    }
    // Nine bonuses make 9 * 8 / 2 = 36 possible pairs, so more than 10 rules out a panel that
    // cycles through a handful.
    EXPECT_GT(pairs.size(), 10u) << "the pair changes from display to display";
    EXPECT_EQ(seen.size(), 9u) << "every bonus is offered in 60 draws";
    // Compares all 60 displays in sequence, so a draw from another random source would show up
    // here.
    EXPECT_EQ(draws(11), first);
}

// The label becomes the suffix of the test's name; watched is the outcome handed to CloseRewarded.
struct GrantCase {
    const char* label;
    bool watched;
};

class BonusGrantTests : public BonusOfferTests, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(BonusGrantTests, ARewardGrantsTheBonusForTwoGamesAndHidesThePanel) {
    const bool watched = GetParam().watched;
    OpenPanel();
    BBonus& cat = Offer(Bonus::Cat);
    // The random draw may have left Cat hidden, so it is switched on by hand to make the case
    // independent of the seed.
    cat.gameObject().SetActive(true);
    // Kept so that the check counts only the request made by the press, whatever was requested
    // earlier.
    const size_t before = RewardedRequests();
    cat.GetComponent<engine::Button>()->Press();
    EXPECT_EQ(RewardedRequests(), before + 1);
    CloseRewarded(watched);

    Player* p = player();
    MenuGame* menu = game()->menuGame.get();
    if (!watched) {
        EXPECT_EQ(p->currentBonus, Bonus::None);
        EXPECT_EQ(p->bonusActivation, 0);
        EXPECT_TRUE(Shown(&panel())) << "the panel stays open after a refused reward";
        return;
    }
    EXPECT_EQ(p->currentBonus, Bonus::Cat);
    EXPECT_EQ(p->bonusActivation, 2);
    EXPECT_FALSE(Shown(&panel()));
    EXPECT_TRUE(menu->bonusButton->activeSelf());

    // In play the game screen's bonus button (a plain button) presses Bonus.
    std::vector<TypeRemoteButton> presses;
    auto sub = RemoveEvent::onPressButton().AddListener([&](TypeRemoteButton b) { presses.push_back(b); });
    // This round of play also counts as the first of the two games granted. The round further down
    // is the second, and the return Home after it is where the bonus must be None.
    SetState(Game::States::Playing);
    StepFrames(2);
    EXPECT_TRUE(Tap("Canvas/Game/Remote/Bonus"));
    RemoveEvent::onPressButton().RemoveListener(sub);
    EXPECT_EQ(presses, std::vector<TypeRemoteButton>{TypeRemoteButton::Bonus});

    // the grant lasts two games
    SetState(Game::States::Home);
    StepFrames(2);
    SetState(Game::States::Playing);
    StepFrames(2);
    SetState(Game::States::Home);
    StepFrames(2);
    EXPECT_EQ(p->currentBonus, Bonus::None);
}

INSTANTIATE_TEST_SUITE_P(Rewards, BonusGrantTests,
                         ::testing::Values(GrantCase{"Watched", true}, GrantCase{"NotWatched", false}),
                         [](const auto& row) { return std::string(row.param.label); });

}  // namespace
}  // namespace game::testing
