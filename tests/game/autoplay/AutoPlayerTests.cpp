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
#include "tests/support/GameTestContext.h"
#include "tests/support/Sanitizers.h"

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
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int status = ::pclose(pipe);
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

// One run of the executable on a fresh data directory: its output (stdout and stderr), its exit
// status and its "autoplay:" lines.
struct Run {
    std::string out;
    int status = -1;
    std::vector<std::string> lines;
};

Run RunAutoplay(const std::filesystem::path& dir, int levels, int seed) {
    std::filesystem::remove_all(dir);
    const std::string command = std::string(TVREMOTE_PATH) + " --headless --autoplay " +
                                std::to_string(levels) + " --seed " + std::to_string(seed) +
                                " --frames 600000 --data-dir " + dir.string() + " 2>&1";
    Run run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    run.status = ::pclose(pipe);
    std::istringstream stream(run.out);
    for (std::string line; std::getline(stream, line);)
        if (line.rfind("autoplay:", 0) == 0) run.lines.push_back(line);
    return run;
}

// Twelve levels pass the eighth won level, so the boss map comes up and has to be won (a lost
// boss map is played again and would take the run's levels). The stored progress must be
// what the lines say was played: each won normal level advances "LEVEL" and the count
// towards the next boss, eight of them arm "BossReady", and the boss's win counts in
// "LevelBoss" and disarms it without advancing "LEVEL".
void ExpectTwelveLevelsThroughTheBoss(int seed) {
    if (tvr::testing::kSanitizedBuild) GTEST_SKIP() << "a dozen levels take minutes in the sanitizer build";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("tvr-autoplay-boss-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    const Run run = RunAutoplay(dir, 12, seed);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("ERROR"), std::string::npos) << run.out;
    ASSERT_EQ(run.lines.size(), 12u) << run.out;

    const std::regex format(R"(autoplay: level (\d+) (\S+) (won|lost) in \d+\.\d s)");
    int level = 1, nextBoss = 0, levelBoss = 0;
    bool bossReady = false;
    int bossWins = 0;
    for (const std::string& line : run.lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, format)) << line;
        EXPECT_EQ(std::stoi(m[1]), level) << line;
        const bool bossMap = m[2].str().rfind("MapBoss", 0) == 0;
        EXPECT_EQ(bossMap, bossReady) << "the boss map comes exactly when it is armed: " << line;
        if (m[3] != "won") continue;
        if (bossMap) {
            ++levelBoss;
            ++bossWins;
            bossReady = false;
        } else {
            ++level;
            if (++nextBoss > 7) {
                bossReady = true;
                nextBoss = 0;
            }
        }
    }
    EXPECT_EQ(bossWins, 1) << run.out;

    engine::SqliteKeyValueStore store(dir);
    EXPECT_EQ(store.GetInt("LEVEL1", 1), level);
    EXPECT_EQ(store.GetInt("LevelBoss1", 0), levelBoss);
    EXPECT_EQ(store.GetInt("NextBoss1", 0), nextBoss);
    EXPECT_EQ(store.GetInt("BossReady1", 0), bossReady ? 1 : 0);
    std::filesystem::remove_all(dir);
}

TEST(AutoplayBossRun, TwelveLevelsWinTheBossMapSeed1) {
    ExpectTwelveLevelsThroughTheBoss(1);
}

TEST(AutoplayBossRun, TwelveLevelsWinTheBossMapSeed4) {
    ExpectTwelveLevelsThroughTheBoss(4);
}

}  // namespace
}  // namespace game::testing
