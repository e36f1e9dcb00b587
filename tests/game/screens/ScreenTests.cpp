/*
 * Drives the Home, Game, Lose and Win screens by taps, state changes and stepped frames, and
 * checks what they show and store. The scene tests share one fixture: Reach or SetState moves the
 * state machine, StepFrames lets the screens catch up, and the checks read the menus, the map, the
 * saved data and the count of ad requests. A parameterised suite runs one tap, wait and close
 * sequence over a table of buttons. Order matters, since a win also moves the stored level and
 * boss count. The last test loads the menu prefabs with no game around them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestDriver.h"
#include "engine/vendor/ScriptedAdMediationClient.h"
#include "game/progression/PowerMenu.h"
#include "game/robots/Boss.h"
#include "game/robots/BossStep.h"
#include "game/screens/MenuGame.h"
#include "game/screens/MenuWin.h"
#include "nexari/AdsManager.h"
#include "nexari/Settings/SettingManager.h"
#include "nexari/Settings/SettingsWindow.h"
#include "tests/support/AdReadyGameContext.h"

namespace game::testing {
namespace {

using States = Game::States;

// Two overloads let the same call compile whether a sprite is held by handle or by shared pointer.
// The overload that no call picks would raise an unused-function warning without the attribute.
[[maybe_unused]] std::string SpriteName(const engine::SpriteHandle& sprite) {
    return sprite.name;
}
[[maybe_unused]] std::string SpriteName(const std::shared_ptr<const engine::Sprite>& sprite) {
    // A null sprite gives an empty name, so a comparison fails with a message instead of crashing.
    return sprite ? sprite->name() : std::string();
}

// The Game scene on Home with the ads ready, so that every screen button's request shows an ad
// that the test then closes.
class ScreenTests : public AdReadyGameContext {
protected:
    // Brings the game to `wanted` the way play does (Playing first, then the end state).
    void Reach(States wanted) {
        // The fixture already starts on Home, so there is nothing to do and no frame is stepped.
        if (wanted == States::Home) return;
        SetState(States::Playing);
        if (wanted != States::Playing) SetState(wanted);
        StepFrames(2);
        // A failed ASSERT in a helper returns from the helper, not from the test that called it;
        // the test is still marked as failed but runs on.
        ASSERT_EQ(state(), wanted);
    }

    // The win screen without its power bar (as once every button of the bar is owned).
    void RemovePowerBar() {
        // The tests call this while still on Home, with the win screen hidden, so the search is
        // told to include inactive objects.
        for (PowerMenu* bar : menuWin().GetComponentsInChildren<PowerMenu>(true))
            engine::Destroy(&bar->gameObject());
        // The frame lets the destruction take effect before the win screen is opened.
        StepFrames(1);
    }
    MenuGame& menuGame() { return *game()->menuGame.get(); }
    MenuWin& menuWin() { return *game()->menuWin.get(); }
    // An empty reference counts as not shown, so EXPECT_FALSE(Shown(x)) also holds for an object
    // that does not exist. An object that is active itself but sits under an inactive parent is
    // not shown either.
    bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    bool Shown(const engine::Ref<engine::Button>& button) {
        return button && button->gameObject().activeInHierarchy();
    }

    // How many of the game screen's pips are lit, and how many there are.
    std::pair<int, int> Pips() {
        // Inactive pips are left out of both numbers, so this is meant to be called in the Playing
        // state, with the game screen up. A pip without a validated mark still adds to the total
        // but cannot be lit.
        int lit = 0, all = 0;
        for (BossStep* pip : menuGame().bossSteps->GetComponentsInChildren<BossStep>(false)) {
            ++all;
            if (pip->validated && pip->validated->activeSelf()) ++lit;
        }
        return {lit, all};
    }
    // One normal level played and won through the state machine.
    void WinLevel() {
        // Ends back on Home, so that the next map is in place for the caller to inspect.
        SetState(States::Playing);
        StepFrames(2);
        SetState(States::Win);
        StepFrames(2);
        SetState(States::Home);
        StepFrames(2);
    }
};

// ---- every ad-gated button: its flow, the state once the flow ends, one request per flow ----

enum class Flow { Interstitial, RewardedWatched, RewardedSkipped };

// One row of the button table: tap the button at path while in state from, end the ad as flow
// says, and expect state to. The label becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct ButtonCase {
    const char* label;
    States from;
    const char* path;
    Flow flow;
    States to;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in failure messages;
// without it the row would be dumped as raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.label;
}

// WithParamInterface is used rather than TestWithParam because ScreenTests already derives from
// the test base class, and TestWithParam would bring in a second one.
class ScreenButtonTests : public ScreenTests, public ::testing::WithParamInterface<ButtonCase> {};

// The state is compared three times: after the first tap, after a second tap with the ad still
// open, and once the ad has closed. Only the last may differ from the starting state.
TEST_P(ScreenButtonTests, ChangesTheStateOnlyWhenItsFlowEndsAndATapMeanwhileAsksNoSecondAd) {
    const ButtonCase c = GetParam();
    Reach(c.from);
    const char* call = c.flow == Flow::Interstitial ? "ShowInterstitial" : "ShowRewardedAd";
    // Requests are compared with this starting count, so the checks do not depend on what was
    // asked for while reaching the state.
    const size_t before = Requests(call);

    ASSERT_TRUE(Tap(c.path)) << c.path << " is not on screen";
    EXPECT_EQ(Requests(call), before + 1);
    EXPECT_EQ(state(), c.from) << "the state waits for the advertisement";
    // The tap itself must still land on the button; what must not follow is another request or a
    // state change.
    ASSERT_TRUE(Tap(c.path)) << "a double tap";
    EXPECT_EQ(Requests(call), before + 1);
    EXPECT_EQ(state(), c.from) << "a second tap must not end the flow under the running ad";

    if (c.flow == Flow::Interstitial) {
        CloseInterstitial();
    } else {
        CloseRewarded(c.flow == Flow::RewardedWatched);
    }
    StepFrames(2);
    EXPECT_EQ(state(), c.to);

    // the flow has ended: the button (if still on screen) takes a new tap
    if (state() == c.from) {
        // Reached by the two not-watched rows, whose from and to are the same. The expected count
        // is the first request plus this one; a flow still marked as running would leave it at
        // before + 1.
        ASSERT_TRUE(Tap(c.path));
        EXPECT_EQ(Requests(call), before + 2);
    }
}

// A watched skip leads to Win from both Playing and Lose, while an unwatched one stays where it
// was. The lambda turns the label into the test name suffix.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ScreenButtonTests,
    ::testing::Values(
        ButtonCase{"HomePlay", States::Home, "Canvas/Home/bPlay", Flow::Interstitial, States::Playing},
        ButtonCase{"GameBack", States::Playing, "Canvas/Game/bBack", Flow::Interstitial, States::Home},
        ButtonCase{"GameSkipWatched", States::Playing, "Canvas/Game/bSkip", Flow::RewardedWatched,
                   States::Win},
        ButtonCase{"GameSkipNotWatched", States::Playing, "Canvas/Game/bSkip", Flow::RewardedSkipped,
                   States::Playing},
        ButtonCase{"LoseRetry", States::Lose, "Canvas/Lose/bRetry", Flow::Interstitial, States::Home},
        ButtonCase{"LoseSkipWatched", States::Lose, "Canvas/Lose/bSkip", Flow::RewardedWatched, States::Win},
        ButtonCase{"LoseSkipNotWatched", States::Lose, "Canvas/Lose/bSkip", Flow::RewardedSkipped,
                   States::Lose},
        ButtonCase{"WinNext", States::Win, "Canvas/Win/bNext", Flow::Interstitial, States::Home}),
    [](const auto& row) { return std::string(row.param.label); });

TEST_F(ScreenTests, AnAdThatIsNotReadyEndsTheFlowAtOnce) {
    // Both ad kinds are switched off before the first tap, so each flow has to end without any
    // close call from the test.
    ads().SetInterstitialReady(kInter, false);
    ads().SetRewardedReady(kRewarded, false);
    ASSERT_TRUE(Tap("Canvas/Home/bPlay"));
    StepFrames(1);
    EXPECT_EQ(state(), States::Playing);
    ASSERT_TRUE(Tap("Canvas/Game/bSkip"));
    StepFrames(1);
    EXPECT_EQ(state(), States::Playing) << "no ad, no reward";
    ASSERT_TRUE(Tap("Canvas/Game/bBack"));
    StepFrames(1);
    EXPECT_EQ(state(), States::Home);
    // Two interstitial buttons were tapped and both changed the state, yet no show request was
    // made: readiness is checked before asking.
    EXPECT_EQ(Requests("ShowInterstitial"), 0u);
}

TEST_F(ScreenTests, TheSettingsButtonOpensTheSettingsWindowAndAsksNoAd) {
    nexari::SettingManager* settings = hub()->settingManager();
    ASSERT_TRUE(settings && settings->settingsWindow);
    // The window must start closed, or the check after the tap would prove nothing.
    ASSERT_FALSE(settings->settingsWindow->gameObject().activeInHierarchy());
    ASSERT_TRUE(Tap("Canvas/Home/bSetting"));
    EXPECT_TRUE(settings->settingsWindow->gameObject().activeInHierarchy());
    EXPECT_EQ(state(), States::Home);
    EXPECT_EQ(Requests("ShowInterstitial"), 0u);
    // the skin menu is absent for now: its button does nothing, silently
    ASSERT_TRUE(Tap("Canvas/Home/bSkin"));
    EXPECT_EQ(state(), States::Home);
}

// The rows form one walk through the state machine rather than separate cases, so their order
// matters: Lose and Win are entered from Playing, and Home comes between rounds. The number in a
// row is the index in screens of the one that must be active.
TEST_F(ScreenTests, ExactlyOneScreenIsShownInEachState) {
    const char* screens[] = {"Canvas/Home", "Canvas/Game", "Canvas/Lose", "Canvas/Win"};
    struct Row {
        States state;
        int shown;
    } rows[] = {{States::Home, 0},    {States::Playing, 1}, {States::Lose, 2}, {States::Home, 0},
                {States::Playing, 1}, {States::Win, 3},     {States::Home, 0}};
    for (const Row& row : rows) {
        SetState(row.state);
        StepFrames(1);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(WidgetActive(screens[i]), i == row.shown)
                << screens[i] << " in " << StateName(row.state);
    }
}

// ---- the boss cycle ----

TEST_F(ScreenTests, EightWonNormalLevelsLightThePipsAndArmABossMapWhoseBarStartsFull) {
    ASSERT_TRUE(map() && !map()->isBossMap());
    // Here won is the number of wins before this round. The pips are read while playing, so they
    // show won; the data is read after the win, so it is one ahead.
    for (int won = 0; won < 8; ++won) {
        SetState(States::Playing);
        StepFrames(2);
        EXPECT_TRUE(Shown(menuGame().UIBossPrevision)) << "after " << won << " wins";
        EXPECT_FALSE(Shown(menuGame().UIBoss));
        auto [lit, all] = Pips();
        EXPECT_EQ(all, Game::STEP_BEFORE_BOSS);
        EXPECT_EQ(lit, won) << "pips lit after " << won << " wins";
        SetState(States::Win);
        StepFrames(2);
        // After the first win (won = 0) the count is 1, and after the seventh (won = 6) it is 7.
        // The eighth (won = 7) resets it to 0 and sets the boss flag instead.
        EXPECT_EQ(data()->GetNextBoss(), won < 7 ? won + 1 : 0);
        EXPECT_EQ(data()->GetBossReady(), won == 7);
        SetState(States::Home);
        StepFrames(2);
    }
    // The level starts at 1 and each of the eight wins adds one.
    EXPECT_EQ(data()->GetLevel(), 9);
    ASSERT_NE(map(), nullptr);
    EXPECT_TRUE(map()->isBossMap()) << "the level after the eighth win is a boss map";

    SetState(States::Playing);
    StepFrames(2);
    EXPECT_TRUE(Shown(menuGame().UIBoss));
    EXPECT_FALSE(Shown(menuGame().UIBossPrevision));
    EXPECT_EQ(menuGame().bossFillBar->fillAmount, 1.f);
    // Checked before the boss is dereferenced for its icon on the next line.
    ASSERT_TRUE(map()->boss);
    EXPECT_EQ(menuGame().bossIcon->sprite.name, SpriteName(map()->boss->bossIconSprite))
        << "the boss's own picture";
}

TEST_F(ScreenTests, ABossKilledOnItsMapLeavesTheCountAtZeroAndThePipsDark) {
    // Starting the count at the threshold arms the boss with a single win instead of a full cycle.
    data()->SetNextBoss(Game::STEP_BEFORE_BOSS);
    WinLevel();
    ASSERT_TRUE(data()->GetBossReady());
    ASSERT_TRUE(map() && map()->isBossMap());
    SetState(States::Playing);
    StepFrames(2);
    // a half-empty bar from this fight must not carry over
    Boss* boss = map()->boss.get();
    // The loop below reads map()->boss again on each pass instead of keeping this pointer, so it
    // stops both when the boss is dead and when the reference has become empty.
    ASSERT_NE(boss, nullptr);
    while (map()->boss && !map()->boss->isDead()) map()->boss->TakeDamage();
    // The win comes some time after the last hit, so frames are stepped until it arrives. The
    // limit of 60 * 5 = 300 ends the wait if it does not.
    ASSERT_TRUE(StepUntilState(States::Win, 60 * 5)) << "the boss's death wins the level";
    EXPECT_FALSE(map()->boss) << "the boss is gone when the win screen counts";
    // A win on a normal map would have raised the count to 1; the boss win leaves it at 0.
    EXPECT_EQ(data()->GetNextBoss(), 0);
    EXPECT_FALSE(data()->GetBossReady());
    EXPECT_EQ(data()->GetLevelBoss(), 1);

    SetState(States::Home);
    StepFrames(2);
    ASSERT_TRUE(map() && !map()->isBossMap());
    SetState(States::Playing);
    StepFrames(2);
    EXPECT_EQ(Pips().first, 0);
    EXPECT_TRUE(Shown(menuGame().UIBossPrevision));
}

// The reward counts as a real win: the level goes from 1 to 2 and the boss count from 0 to 1, just
// as after a level that was played and won.
TEST_F(ScreenTests, ASkipWithTheRewardOnTheLoseScreenAdvancesTheStoredLevel) {
    Reach(States::Lose);
    ASSERT_EQ(data()->GetLevel(), 1);
    ASSERT_TRUE(Tap("Canvas/Lose/bSkip"));
    CloseRewarded(true);
    EXPECT_EQ(state(), States::Win);
    EXPECT_EQ(data()->GetLevel(), 2);
    EXPECT_EQ(data()->GetNextBoss(), 1);
}

// ---- the win screen's layouts ----

TEST_F(ScreenTests, WithoutAPowerBarTheWinScreenShowsOnlyNext) {
    // Done before Reach, so that the win screen opens with the bar already gone and picks its
    // layout accordingly.
    RemovePowerBar();
    Reach(States::Win);
    EXPECT_TRUE(Shown(menuWin().bNext));
    EXPECT_FALSE(Shown(menuWin().bLoseIt));
    EXPECT_FALSE(Shown(menuWin().bNoThx));
}

TEST_F(ScreenTests, TheOfferShowsLoseItTwoSecondsLaterUnlessTheScreenWasHiddenMeanwhile) {
    RemovePowerBar();
    Reach(States::Win);
    menuWin().SetLoseItNext();
    EXPECT_FALSE(Shown(menuWin().bNext));
    EXPECT_FALSE(Shown(menuWin().bNoThx));
    // Brackets the two-second delay: still hidden at 1.9 s, shown at 1.9 + 0.2 = 2.1 s.
    StepSeconds(1.9);
    EXPECT_FALSE(Shown(menuWin().bLoseIt));
    StepSeconds(0.2);
    EXPECT_TRUE(Shown(menuWin().bLoseIt));

    menuWin().SetClassicNext();
    EXPECT_TRUE(Shown(menuWin().bNext));
    EXPECT_FALSE(Shown(menuWin().bLoseIt));

    // an offer left within its 2 s: the next win screen must not show lose-it by itself
    menuWin().SetLoseItNext();
    // Half of the delay passes before the screen is hidden. The 2 s stepped after the return are
    // enough for a leftover timer to fire, whether it had paused or kept running.
    StepSeconds(1);
    SetState(States::Home);
    StepFrames(1);
    Reach(States::Win);
    StepSeconds(2);
    EXPECT_FALSE(Shown(menuWin().bLoseIt));
    EXPECT_TRUE(Shown(menuWin().bNext));
}

// ---- the screens alone (as the resource checker makes them): no hub, no Game ----

class ScreenTemplatesAlone : public engine::testing::EngineTestContext {};

TEST_F(ScreenTemplatesAlone, ButtonsAndShowingDoNothingWithoutTheGame) {
    // No game scene is set up here, so the component types are registered by hand before the
    // prefabs that use them are loaded.
    for (const TypeRegistration& registration : TypeRegistrations()) registration.run();
    // These references are static and outlive a test. They are cleared here so that nothing from
    // an earlier test is found, and again at the end so that these screens are not left to the
    // next one.
    QVBehaviour::ClearSceneReferences();
    for (const char* name : {"MenuHome", "MenuGame", "MenuLose", "MenuWin"}) {
        auto prefab = engine::Resources::Load<engine::Prefab>(std::string("Prefabs/Menus/") + name);
        ASSERT_TRUE(prefab) << name;
        engine::GameObject* screen = engine::Instantiate(prefab);
        ASSERT_NE(screen, nullptr) << name;
        auto* menu = screen->GetComponent<AMenu>();
        ASSERT_NE(menu, nullptr) << name;
        menu->Display();
        StepFrames(2);
        // Presses the buttons that are active once the menu is displayed; each handler has to cope
        // with the missing game.
        for (engine::Button* button : screen->GetComponentsInChildren<engine::Button>(false)) button->Press();
        StepFrames(2);
        // Showing the menu a second time covers the path back from a hidden screen as well as the
        // first display.
        menu->Hide();
        menu->Display();
        StepFrames(1);
    }
    // what is absent (the hub, the Game, the progression panels) is skipped without a word
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    QVBehaviour::ClearSceneReferences();
}

}  // namespace
}  // namespace game::testing
