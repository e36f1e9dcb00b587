#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/data/SqliteKeyValueStore.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/map/Map.h"
#include "game/player/Player.h"
#include "game/robots/Enemy.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/GameTestContext.h"

namespace game::testing {
namespace {

using B = TypeRemoteButton;

class AutoPlayerTests : public GameTestContext {
protected:
    ~AutoPlayerTests() override { engine::Application::ResetQuitRequest(); }
};

TEST_F(AutoPlayerTests, WinsTheFirstLevelUsingEveryButtonOnTheRemote) {
    StartGame();
    AutoPlayer* driver = AutoPlayer::Launch(1, 7);
    ASSERT_TRUE(StepUntil(60 * 120, [&] { return !driver->lines().empty(); }));
    EXPECT_TRUE(
        std::regex_match(driver->lines()[0], std::regex(R"(autoplay: level 1 Map0 won in \d+\.\d s)")))
        << driver->lines()[0];
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(engine::Application::exitCode(), 0);
    // Every owned button that the remote shows got a tap (the bonus key hides itself).
    Player* player = engine::FindObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
    for (B b : kAllRemoteButtons) {
        if (!player->HaveButton(b) || b == B::Bonus) continue;
        EXPECT_TRUE(ContainsButton(driver->usedButtons(), b)) << TypeRemoteButtonName(b);
    }
    EXPECT_EQ(data()->GetLevel(), 2);
}

// On the boss map only allied robots hurt the boss: the driver wakes the idle allies beside the
// avatar with the Power button (through the remote's widget) and wins with them.
TEST_F(AutoPlayerTests, WakesTheBossMapsIdleAlliesAndWinsIt) {
    store->SetInt("BossReady1", 1);
    StartGame();
    ASSERT_TRUE(map()->isBossMap());
    std::vector<engine::Ref<Enemy>> idle;
    for (Enemy* robot : map()->GetComponentsInChildren<Enemy>(true))
        if (robot->isAlly && !robot->hisStep) idle.emplace_back(robot);
    ASSERT_FALSE(idle.empty());
    AutoPlayer* driver = AutoPlayer::Launch(1, 3);
    ASSERT_TRUE(StepUntil(60 * 5, [&] { return state() == Game::States::Playing; }));
    // every idle ally is woken early in the level, before the boss is beaten
    ASSERT_TRUE(StepUntil(60 * 15, [&] {
        for (const auto& robot : idle)
            if (robot && !robot->activated) return false;
        return true;
    }));
    EXPECT_TRUE(ContainsButton(driver->usedButtons(), B::Power));
    EXPECT_EQ(state(), Game::States::Playing);
    ASSERT_TRUE(StepUntil(60 * 120, [&] { return !driver->lines().empty(); }));
    EXPECT_TRUE(
        std::regex_match(driver->lines()[0], std::regex(R"(autoplay: level 1 MapBoss0 won in \d+\.\d s)")))
        << driver->lines()[0];
    EXPECT_EQ(data()->GetLevelBoss(), 1);
}

// The executable as a test run uses it: a fresh data directory, three levels, headless.
TEST(AutoplayRun, PlaysThreeLevelsAndKeepsTheProgress) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tvr-autoplay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::string command = std::string(TVREMOTE_PATH) +
                                " --headless --autoplay 3 --seed 5 --frames 200000" + " --data-dir " +
                                dir.string() + " 2>/dev/null";
    const auto [out, status] = tvr::testing::RunCommand(command);
    EXPECT_EQ(status, 0) << out;

    std::vector<std::string> lines;
    std::istringstream stream(out);
    for (std::string line; std::getline(stream, line);)
        if (line.rfind("autoplay:", 0) == 0) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << out;
    const std::regex format(R"(autoplay: level \d+ \S+ (won|lost) in \d+\.\d s)");
    for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, format)) << line;
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(autoplay: level 1 \S+ won in .*)"))) << lines[0];

    engine::SqliteKeyValueStore store(dir);
    EXPECT_GE(store.GetInt("LEVEL1", 0), 2);
    std::filesystem::remove_all(dir);
}

// The boss map as a dozen levels leave the player: with the buttons the power offers gave
// (the black hole, the orbital strike, the tornado, the ice spikes among them) the driver
// still wins it. Rows are seeds on which it once lost or never finished it: the area powers
// took the woken allies, and a hostile robot missing from its station's list went unanswered.
struct BossRow {
    const char* label;
    int buttons;
    int seed;
};

class AutoplayBossRun : public ::testing::TestWithParam<BossRow> {};

TEST_P(AutoplayBossRun, TheBossMapIsWonWithTheButtonsOfABossCycle) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("tvr-autoplay-boss-" + std::to_string(::getpid()) + "-" + GetParam().label);
    std::filesystem::remove_all(dir);
    {
        engine::SqliteKeyValueStore store(dir);
        store.SetInt("LEVEL1", 9);
        store.SetInt("BossReady1", 1);
        store.SetString("BUTTONUNLOCK1", std::to_string(GetParam().buttons));
    }
    // two minutes of play at most: a boss map the driver cannot win ends the run without a line
    const std::string command = std::string(TVREMOTE_PATH) + " --headless --autoplay 1 --seed " +
                                std::to_string(GetParam().seed) + " --frames 7200 --data-dir " +
                                dir.string() + " 2>&1";
    const auto [out, status] = tvr::testing::RunCommand(command);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(std::regex_search(out, std::regex(R"((^|\n)autoplay: level 9 MapBoss\S* won in )"))) << out;
    engine::SqliteKeyValueStore store(dir);
    EXPECT_EQ(store.GetInt("LevelBoss1", 0), 1);
    std::filesystem::remove_all(dir);
}

// 69118: the first remote with Two, Three, Sound, Four, Five (eight wins); 81406: also Six and
// Seven (a dozen levels).
INSTANTIATE_TEST_SUITE_P(Rows, AutoplayBossRun,
                         ::testing::Values(BossRow{"EightWinsSeed2", 69118, 2},
                                           BossRow{"EightWinsSeed18", 69118, 18},
                                           BossRow{"DozenLevelsSeed10", 81406, 10},
                                           BossRow{"DozenLevelsSeed23", 81406, 23}),
                         [](const auto& row) { return std::string(row.param.label); });

// The dozen-level run through the boss map is tests/integration/playthrough.

}  // namespace
}  // namespace game::testing
