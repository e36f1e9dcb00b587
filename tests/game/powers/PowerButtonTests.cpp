#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/data/SqliteKeyValueStore.h"
#include "game/actions/ButtonAction.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/DataManager.h"
#include "game/powers/BlackHole.h"
#include "game/powers/CatPower.h"
#include "game/powers/DiscoPower.h"
#include "game/powers/ImpalePower.h"
#include "game/powers/OrbitalPower.h"
#include "game/powers/PortalPower.h"
#include "game/powers/TornadoPower.h"
#include "nexari/abstracts/ADataManager.h"
#include "tests/game/powers/PowerTestContext.h"
#include "tests/support/CommandOutput.h"

namespace game::testing {
namespace {

using B = TypeRemoteButton;

TypeRemoteButton EveryButton() {
    TypeRemoteButton all = B::None;
    for (B b : kAllRemoteButtons) all |= b;
    return all;
}

template <class T>
bool Exists() {
    return !engine::FindObjectsOfType<T>().empty();
}

// Each power button, pressed on a hostile robot of the station the avatar stands on, makes
// its power and the power does its work: the templates the Player carries are wired end to end.
class PowerButtonTests : public PowerTestContext {};

struct ButtonRow {
    const char* label;
    void (*press)(Player&);
    bool (*made)();
    double seconds;         // until the power has acted
    bool (*acted)(Enemy*);  // on the robot, null once destroyed
};

void PrintTo(const ButtonRow& row, std::ostream* os) {
    *os << row.label;
}

void SatelliteBonus(Player& p) {
    p.ActivateBonus(Bonus::Satellite);
    ButtonAction::BonusButton(p);
}

class PowerButtonRowTests : public PowerTestContext, public ::testing::WithParamInterface<ButtonRow> {};

TEST_P(PowerButtonRowTests, ThePressStartsThePowerOnTheAimedRobot) {
    const ButtonRow& row = GetParam();
    ASSERT_NE(StartWithMap({Robot("T", 0, 10)}), nullptr);
    Player* player = PlayerOf();
    for (B b : kAllRemoteButtons) player->AddButton(b);
    StepFrames(2);
    engine::Ref<Enemy> t = Held("T");
    ASSERT_EQ(player->target(), t.get()) << "the avatar aims down the station at the robot";
    row.press(*player);
    EXPECT_TRUE(row.made());
    StepSeconds(row.seconds);
    EXPECT_TRUE(row.acted(t.get()));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PowerButtonRowTests,
    ::testing::Values(ButtonRow{"ThreeBlackHole", ButtonAction::ThreeButton, [] { return true; }, 2.3,
                                [](Enemy*) { return Exists<BlackHole>(); }},
                      ButtonRow{"FourCat", ButtonAction::FourButton, Exists<CatPower>, 1.75,
                                [](Enemy* e) { return e && e->rb()->velocity().y > 5; }},
                      ButtonRow{"FiveOrbitalStrike", ButtonAction::FiveButton, Exists<OrbitalPower>, 2.1,
                                [](Enemy* e) { return !e; }},
                      ButtonRow{"SixTornado", ButtonAction::SixButton, Exists<TornadoPower>, 2.2,
                                [](Enemy* e) { return !e; }},
                      ButtonRow{"SevenIceSpikes", ButtonAction::SevenButton, Exists<ImpalePower>, 0.2,
                                [](Enemy* e) { return !e; }},
                      ButtonRow{"EightPortal", ButtonAction::EightButton, Exists<PortalPower>, 1.3,
                                [](Enemy* e) { return !e; }},
                      ButtonRow{"NineDisco", ButtonAction::NineButton, Exists<DiscoPower>, 4.4,
                                [](Enemy* e) { return e && e->lastState() == Enemy::kDisco && !e->isEnemy; }},
                      ButtonRow{"BonusSatellite", SatelliteBonus, Exists<OrbitalPower>, 2.1,
                                [](Enemy* e) { return !e; }}),
    [](const ::testing::TestParamInfo<ButtonRow>& testInfo) { return std::string(testInfo.param.label); });

TEST_F(PowerButtonTests, TheCatStillLandsAndSitsWhenItsRobotDiesInFlight) {
    ASSERT_NE(StartWithMap({Robot("T", 0, 10)}), nullptr);
    Player* player = PlayerOf();
    player->AddButton(B::Four);
    StepFrames(2);
    engine::Ref<Enemy> t = Held("T");
    ASSERT_EQ(player->target(), t.get());
    ButtonAction::FourButton(*player);
    StepSeconds(0.3);
    t->DestroyEnemy();
    const float since = Now();
    StepSeconds(1.6);
    auto cats = engine::FindObjectsOfType<CatPower>();
    ASSERT_EQ(cats.size(), 1u);
    EXPECT_EQ(cats[0]->GetComponentInChildren<engine::Animator>(true)->currentStateName(), "Sit");
    EXPECT_FALSE(PlayedSince(Numbered("DeathRobot", 1, 12), since).empty());
}

// The self-playing driver with every button unlocked: each power is used within a few levels,
// with no error line (the fixture's log capture fails the test on any).
class PowerAutoplayTests : public PowerTestContext {
protected:
    ~PowerAutoplayTests() override { engine::Application::ResetQuitRequest(); }
};

TEST_F(PowerAutoplayTests, EveryPowerIsUsedWithinAFewLevels) {
    // A robot may be taken by another power before its black hole opens (the pulse before the
    // hole lasts two seconds): enough levels give every power its turn. The loop ends as soon
    // as every power was seen, so the margin costs nothing when the powers come early.
    constexpr size_t kLevels = 10;
    // The game's generator seeded as --seed does in the app: the same play on every run.
    constexpr uint64_t kSeed = 11;
    engine::Random::InitState(kSeed);
    StartGame();
    Player* player = PlayerOf();
    ASSERT_NE(player, nullptr);
    for (B b : kAllRemoteButtons) player->AddButton(b);
    AutoPlayer* driver = AutoPlayer::Launch(kLevels, kSeed);
    struct Seen {
        const char* label;
        std::function<bool()> exists;
        bool seen = false;
    };
    Seen seen[] = {{"black hole", Exists<BlackHole>},
                   {"cat", Exists<CatPower>},
                   {"orbital strike", Exists<OrbitalPower>},
                   {"tornado", Exists<TornadoPower>},
                   {"ice spikes", Exists<ImpalePower>},
                   {"portal", Exists<PortalPower>},
                   {"disco", Exists<DiscoPower>}};
    auto allSeen = [&] {
        for (const Seen& s : seen)
            if (!s.seen) return false;
        return true;
    };
    for (int frame = 0; frame < 60 * 600 && driver->lines().size() < kLevels && !allSeen(); ++frame) {
        StepFrames(1);
        for (Seen& s : seen) s.seen = s.seen || s.exists();
    }
    for (const Seen& s : seen) EXPECT_TRUE(s.seen) << s.label;
    for (B b : {B::Three, B::Four, B::Five, B::Six, B::Seven, B::Eight, B::Nine})
        EXPECT_TRUE(ContainsButton(driver->usedButtons(), b)) << TypeRemoteButtonName(b);
}

#ifdef TVREMOTE_PATH
// The executable on a data directory whose stored button set holds every button: three
// levels, exit 0, and not one error line.
TEST(PowerAutoplayRun, PlaysThreeLevelsWithEveryButtonWithoutAnErrorLine) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tvr-powers-autoplay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        engine::SqliteKeyValueStore store(dir);
        ASSERT_TRUE(store.SetString(nexari::ADataManager::GetKey(DataManager::BUTTONUNLOCK),
                                    std::to_string(static_cast<int>(EveryButton()))));
        ASSERT_TRUE(store.Save());
    }
    const std::string command = std::string(TVREMOTE_PATH) +
                                " --headless --autoplay 3 --seed 3 --frames 200000" + " --data-dir " +
                                dir.string() + " 2>&1";
    const auto [out, status] = tvr::testing::RunCommand(command);
    EXPECT_EQ(status, 0) << out;
    int levels = 0;
    std::istringstream stream(out);
    for (std::string line; std::getline(stream, line);) {
        if (line.rfind("autoplay:", 0) == 0) ++levels;
        EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    }
    EXPECT_EQ(levels, 3) << out;
    std::filesystem::remove_all(dir);
}
#endif

}  // namespace
}  // namespace game::testing
