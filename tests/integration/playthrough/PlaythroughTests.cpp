// Self-played runs of the whole executable: a dozen levels headless on a fresh data directory,
// posting the session to the loopback collector, checked against what the run's own lines say
// was played.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/SqliteKeyValueStore.h"
#include "tests/integration/collector/CollectorProcesses.h"
#include "tests/support/Sanitizers.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace tvr::collector_testing;

// The remote a new player holds: Swap, Power, Plus, Minus, One and Bonus.
constexpr int kFirstButtons = 2 | 4 | 8 | 16 | 64 | 65536;
// Normal wins that make the boss ready; the win screen's power bar fills every second level.
constexpr int kWinsBeforeBoss = 8;
constexpr int kLevelsPerOffer = 2;

int Bits(int v) {
    int n = 0;
    for (; v; v &= v - 1) ++n;
    return n;
}

// One level line, "autoplay: level <L> <map> won|lost in <s> s".
struct Played {
    int level = 0;
    std::string map;
    bool won = false;
};

// What the lines say the game must have stored and counted, followed through the rules a
// player sees: a won normal level advances the level and the count towards the boss, the
// eighth arms the boss, which comes next; the boss's win counts as a boss and disarms it,
// without advancing the level; a win screen offers a power when the level reached is odd.
// `offers` counts the offers the run stayed on screen to answer.
struct Expected {
    int level = 1;
    int nextBoss = 0;
    bool bossReady = false;
    int levelBoss = 0;
    int offers = 0;
    int wins = 0;
    int losses = 0;
};

// A run: its seed and how many levels it plays.
struct Run {
    const char* label;
    int seed;
    int levels;
};

void PrintTo(const Run& run, std::ostream* out) {
    *out << run.label;
}

class PlaythroughTests : public ::testing::TestWithParam<Run> {
protected:
    void SetUp() override {
        if (tvr::testing::kSanitizedBuild && GetParam().levels > 2)
            GTEST_SKIP() << "a dozen levels of the whole game take minutes in the sanitizer build; the "
                            "two-level run covers its code there";
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        if (!dir.empty() && !HasFailure()) fs::remove_all(dir);
    }

    fs::path dir = MakeTempDirectory("tvr-playthrough");
};

// Self-played levels (a dozen pass the first boss): the run ends cleanly, every level line
// follows from the ones before it, the stored progress is what the lines played, and the one
// session the run posts holds a game per level with its result and every ad the run showed.
TEST_P(PlaythroughTests, SelfPlayedLevelsStoreAndPostWhatWasPlayed) {
    LoopbackCollector collector(TVR_SESSION_COLLECTOR, dir);
    const std::string base = collector.Start();
    ASSERT_FALSE(base.empty()) << collector.output();
    const pid_t app = Spawn({TVREMOTE_PATH, "--headless", "--autoplay", std::to_string(GetParam().levels),
                             "--seed", std::to_string(GetParam().seed), "--frames", "600000", "--data-dir",
                             (dir / "data").string(), "--set", "URL_PROD=" + base},
                            dir / "app.out");
    ASSERT_GT(app, 0);
    // far above a release run's few seconds: only a hung run reaches it
    const int status = Wait(app, 90);
    const std::string out = ReadFile(dir / "app.out");
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(collector.Stop(), 0);

    std::vector<Played> played;
    const std::regex format(R"(autoplay: level (\d+) (\S+) (won|lost) in \d+\.\d s)");
    std::istringstream stream(out);
    std::string stalls;
    for (std::string line; std::getline(stream, line);) {
        EXPECT_NE(line.rfind("ERROR", 0), 0u) << line;
        if (line.find("made no progress") != std::string::npos) stalls += line + "\n";
        std::smatch m;
        if (line.rfind("autoplay:", 0) != 0) continue;
        ASSERT_TRUE(std::regex_match(line, m, format)) << line;
        played.push_back({std::stoi(m[1]), m[2], m[3] == "won"});
    }
    ASSERT_EQ(played.size(), static_cast<size_t>(GetParam().levels)) << out;
    // the driver leaves a level that made no progress for long (robots out of reach): that
    // level was not played through, and its game stays open in the session
    ASSERT_EQ(stalls, "") << "a level was left unfinished";

    Expected e;
    int bossWins = 0;
    for (const Played& p : played) {
        SCOPED_TRACE("level " + std::to_string(p.level) + " " + p.map);
        EXPECT_EQ(p.level, e.level) << "a level is played again until won";
        const bool boss = p.map.rfind("MapBoss", 0) == 0;
        EXPECT_EQ(boss, e.bossReady) << "the boss map comes exactly when armed";
        if (!p.won) {
            ++e.losses;
            continue;
        }
        ++e.wins;
        if (boss) {
            ++e.levelBoss;
            ++bossWins;
            e.bossReady = false;
        } else {
            ++e.level;
            if (++e.nextBoss == kWinsBeforeBoss) {
                e.bossReady = true;
                e.nextBoss = 0;
            }
        }
        // the run ends on its last win screen, before anything there is tapped
        if ((e.level - 1) % kLevelsPerOffer == 0 && &p != &played.back()) ++e.offers;
    }
    // a dozen levels pass the eighth normal win with a few to spare for a lost one
    EXPECT_EQ(bossWins, GetParam().levels > kWinsBeforeBoss ? 1 : 0) << "the boss map was reached and won\n"
                                                                     << out;

    // the ads the run showed, as the simulated analytics client recorded their impressions
    std::map<std::string, std::vector<std::string>> shown;  // format -> ad units in order
    {
        std::istringstream records(ReadFile(dir / "data" / "analytics.jsonl"));
        for (std::string line; std::getline(records, line);) {
            const Json record = Json::parse(line);
            if (record["event"] != "ad_impression") continue;
            shown[record["parameters"]["ad_format"].get<std::string>()].push_back(
                record["parameters"]["ad_unit_name"].get<std::string>());
        }
    }
    const size_t rewarded = shown["REWARDED"].size();
    EXPECT_EQ(rewarded, static_cast<size_t>(e.offers)) << "the driver claims every power offered, "
                                                          "each through a rewarded ad";

    {
        SCOPED_TRACE("stored progress");
        engine::SqliteKeyValueStore store(dir / "data");
        EXPECT_EQ(store.GetInt("LEVEL1", 1), e.level);
        EXPECT_EQ(store.GetInt("LevelBoss1", 0), e.levelBoss);
        EXPECT_EQ(store.GetInt("NextBoss1", 0), e.nextBoss);
        EXPECT_EQ(store.GetInt("BossReady1", 0), e.bossReady ? 1 : 0);
        // the button set is kept as the text of its integer, once it has changed
        const int buttons = std::stoi(store.GetString("BUTTONUNLOCK1", std::to_string(kFirstButtons)));
        EXPECT_EQ(buttons & kFirstButtons, kFirstButtons) << "the first remote's buttons stay";
        // each claimed offer adds the button it showed; a map may give one more (a drum
        // carrier's silencer), which the offers' index then steps over
        const int claimed = static_cast<int>(rewarded);
        const int otherwise = Bits(buttons & ~kFirstButtons) - claimed;
        EXPECT_GE(otherwise, 0) << "a claimed offer added no button: " << buttons;
        const int index = store.GetInt("LASTINDEXPOWER1", 0);
        EXPECT_GE(index, e.offers) << "every offer moves the index on";
        EXPECT_LE(index, e.offers + otherwise) << "the index skips only buttons gained otherwise";
    }

    SCOPED_TRACE("posted session");
    const auto bodies = Bodies(collector.db());
    ASSERT_EQ(bodies.size(), 1u) << collector.output();
    const Json session = Json::parse(bodies[0])["session"];
    ASSERT_EQ(session["games"].size(), played.size()) << session["games"].dump();
    for (size_t i = 0; i < played.size(); ++i) {
        const Json& game = session["games"][i];
        EXPECT_EQ(game["level"], played[i].level) << "game " << i;
        EXPECT_EQ(game["status"], played[i].won ? "WIN" : "LOSE") << "game " << i;
        EXPECT_GT(game["playtime"].get<int>(), 0) << "game " << i;
    }
    EXPECT_EQ(session["nb_win"], e.wins);
    EXPECT_EQ(session["nb_lose"], e.losses);
    EXPECT_EQ(session["nb_start"], 0) << "every game started was finished";
    const struct {
        const char* format;
        const char* list;
        const char* event;
    } kinds[] = {{"INTER", "ads_interstitial", "interstitial_show"},
                 {"REWARDED", "ads_rewarded", "rewarded_show"},
                 {"BANNER", "ads_banner", "banner_show"}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.list);
        const std::vector<std::string>& units = shown[kind.format];
        EXPECT_EQ(session["events"].value(kind.event, 0), static_cast<int>(units.size()));
        ASSERT_EQ(session[kind.list].size(), units.size()) << session[kind.list].dump();
        for (size_t i = 0; i < units.size(); ++i) {
            EXPECT_EQ(session[kind.list][i]["ad_unit_id"], units[i]) << i;
            EXPECT_EQ(session[kind.list][i]["network_name"], "Simulated") << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, PlaythroughTests,
                         ::testing::Values(Run{"TwoLevelsSeed5", 5, 2}, Run{"DozenLevelsSeed1", 1, 12},
                                           Run{"DozenLevelsSeed3", 3, 12}, Run{"DozenLevelsSeed4", 4, 12},
                                           Run{"DozenLevelsSeed7", 7, 12}),
                         [](const auto& row) { return std::string(row.param.label); });

}  // namespace
