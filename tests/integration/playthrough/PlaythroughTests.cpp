#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/SqliteKeyValueStore.h"
#include "tests/support/Sanitizers.h"

namespace {

// The remote a new player holds: Swap, Power, Plus, Minus, One and Bonus.
constexpr int kFirstButtons = 2 | 4 | 8 | 16 | 64 | 65536;

struct Seed {
    const char* label;
    int seed;
};

class PlaythroughTests : public ::testing::TestWithParam<Seed> {};

int Bits(int v) {
    int n = 0;
    for (; v; v &= v - 1) ++n;
    return n;
}

// The eight normal levels before the first boss, self-played headless on a fresh data
// directory: every level reported, no error line, and the stored progress is what was played
// (the level count, the boss made ready after eight wins and not yet played, the remote's
// buttons grown only by what the win screens' power offers could give).
TEST_P(PlaythroughTests, TheNormalLevelsBeforeTheBossStoreWhatWasPlayed) {
    if (tvr::testing::kSanitizedBuild) GTEST_SKIP() << "eight levels take minutes in the sanitizer build";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("tvr-playthrough-" + std::to_string(::getpid()) + "-" + GetParam().label);
    std::filesystem::remove_all(dir);
    const std::string command = std::string(TVREMOTE_PATH) + " --headless --autoplay 8 --seed " +
                                std::to_string(GetParam().seed) + " --frames 400000 --data-dir " +
                                dir.string() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ASSERT_EQ(::pclose(pipe), 0) << out;

    std::vector<std::string> levels;
    int wins = 0;
    std::istringstream stream(out);
    const std::regex level(R"(autoplay: level (\d+) (\S+) (won|lost) in \d+\.\d s)");
    for (std::string line; std::getline(stream, line);) {
        EXPECT_NE(line.rfind("ERROR", 0), 0u) << line;
        std::smatch m;
        if (!std::regex_match(line, m, level)) continue;
        // a level is played again until won, so each line names the level after the wins so far
        EXPECT_EQ(std::stoi(m[1]), wins + 1) << line;
        EXPECT_EQ(m[2].str().rfind("Map", 0), 0u) << "no boss before eight wins: " << line;
        if (m[3] == "won") ++wins;
        levels.push_back(line);
    }
    ASSERT_EQ(levels.size(), 8u) << out;

    engine::SqliteKeyValueStore store(dir);
    EXPECT_EQ(store.GetInt("LEVEL1", 1), 1 + wins);
    EXPECT_EQ(store.GetInt("LevelBoss1", 0), 0) << "no boss was beaten";
    if (wins == 8) {
        EXPECT_EQ(store.GetInt("BossReady1", 0), 1) << "eight wins make the boss ready";
        EXPECT_EQ(store.GetInt("NextBoss1", 0), 0);
    } else {
        EXPECT_EQ(store.GetInt("BossReady1", 0), 0);
    }
    const int buttons = store.GetInt("BUTTONUNLOCK1", kFirstButtons);
    EXPECT_EQ(buttons & kFirstButtons, kFirstButtons) << "the first remote's buttons stay";
    const int index = store.GetInt("LASTINDEXPOWER1", 0);
    // one offer every second win, each taken or passed; a claimed offer adds its button
    EXPECT_LE(index, wins / 2);
    if (wins == 8) {
        EXPECT_EQ(index, 4);
    }
    EXPECT_LE(Bits(buttons & ~kFirstButtons), index);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlaythroughTests,
                         ::testing::Values(Seed{"Seed1", 1}, Seed{"Seed2", 2}, Seed{"Seed7", 7}),
                         [](const auto& row) { return std::string(row.param.label); });

}  // namespace
