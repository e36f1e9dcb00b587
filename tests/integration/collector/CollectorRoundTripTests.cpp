/*
 * Runs the whole executable as a child process against a real collector on the loopback interface
 * and checks the session record that arrives. Each test starts the collector first, because its
 * port is known only then and goes to the app as URL_PROD. The app must then exit by itself, the
 * collector is stopped, and only after that is its database read and the JSON compared. The
 * fixture's temporary directory holds the database, the app's data and both output files.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/integration/collector/CollectorProcesses.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

using tvr::collector_testing::Bodies;
using tvr::collector_testing::ReadFile;
using tvr::collector_testing::Spawn;
using tvr::collector_testing::Wait;

// The keys of an object in the order they stand in the text. This works because ordered_json keeps
// insertion order; the default nlohmann::json would sort them, and the comparisons with the
// expected lists would no longer check the order of the fields.
std::vector<std::string> Names(const Json& object) {
    std::vector<std::string> names;
    for (auto it = object.begin(); it != object.end(); ++it) names.push_back(it.key());
    return names;
}

class CollectorRoundTripTests : public ::testing::Test {
protected:
    // The collector is killed in the body because members are destroyed only after it; otherwise
    // the process could still be writing into the directory while it is removed. Kill clears the
    // pid, so the second call from the member's own destructor does nothing.
    ~CollectorRoundTripTests() override {
        collector.Kill();
        fs::remove_all(dir);
    }

    // Starts the collector on a free port and gives the base address a run posts to (empty
    // when it did not start).
    std::string StartCollector() { return collector.Start(); }

    // Must stay declared before the collector, whose initialiser reads it. GoogleTest builds a new
    // fixture for each test, so each one gets its own directory and starts with no stored
    // sessions.
    fs::path dir = tvr::collector_testing::MakeTempDirectory("tvr-collector");
    tvr::collector_testing::LoopbackCollector collector{TVR_SESSION_COLLECTOR, dir};
};

TEST_F(CollectorRoundTripTests, AHeadlessRunPostsExactlyOneSessionInTheRecordsForm) {
    const std::string base = StartCollector();
    ASSERT_FALSE(base.empty()) << collector.output();

    const pid_t app =
        Spawn({TVR_TVREMOTE, "--headless", "--frames", "600", "--seed", "7", "--data-dir",
               (dir / "data").string(), "--resources", TVR_RESOURCES_DIR, "--set", "URL_PROD=" + base},
              dir / "app.out");
    ASSERT_GT(app, 0);
    // Wait gives -1 for a run that was killed by a signal or outlasted the 60 seconds, so 0 means
    // the app ended by itself. On failure its captured output is printed.
    ASSERT_EQ(Wait(app, 60), 0) << ReadFile(dir / "app.out");
    // Stopping comes before reading: the collector has exited by the time Bodies opens the
    // database, and its output file is complete for the search at the end. A status of 0 also
    // shows that it handles SIGTERM instead of dying from it.
    EXPECT_EQ(collector.Stop(), 0);

    const auto bodies = Bodies(collector.db());
    ASSERT_EQ(bodies.size(), 1u) << collector.output();
    const Json root = Json::parse(bodies[0]);
    // dump() without arguments adds no whitespace, and the keys come back in the order they were
    // read, so any extra space or differently written value in the posted text makes the two
    // differ.
    EXPECT_EQ(bodies[0], root.dump()) << "compact, as the writer of the record writes it";
    EXPECT_EQ(Names(root), (std::vector<std::string>{
                               "device_key", "device_platform", "device_advertising_id", "device_model",
                               "device_os_version", "device_memory_size", "device_processor_count",
                               "device_processor_frequency", "device_processor_type", "game_key",
                               "game_version", "game_ab_testing", "sdk_version", "session"}));
    const Json& session = root["session"];
    EXPECT_EQ(Names(session), (std::vector<std::string>{"key",
                                                        "is_first",
                                                        "is_consent_flow_shown",
                                                        "consent_flow_status",
                                                        "nb_start",
                                                        "nb_win",
                                                        "nb_lose",
                                                        "playtime",
                                                        "time_load",
                                                        "time_no_ads",
                                                        "time_ads",
                                                        "fps",
                                                        "fps_no_ads",
                                                        "fps_ads",
                                                        "app_tracking_status",
                                                        "push_notif_status",
                                                        "tenjin",
                                                        "bundleID",
                                                        "mmp",
                                                        "mediation",
                                                        "installerName",
                                                        "subplatform",
                                                        "events",
                                                        "games",
                                                        "inApps",
                                                        "ads_interstitial",
                                                        "ads_rewarded",
                                                        "ads_banner",
                                                        "ads_inapp"}));
    EXPECT_EQ(Names(session["tenjin"]),
              (std::vector<std::string>{"is_init", "advertising_id", "ad_network", "campaign_id",
                                        "campaign_name", "site_id", "referrer", "deferred_deeplink_url",
                                        "clicked_tenjin_link", "is_first_session"}));
    EXPECT_EQ(root["device_platform"], 2);
    EXPECT_EQ(root["game_key"], "tvremote");
    EXPECT_EQ(root["sdk_version"], "2.12.0");
    // The form of a random (version 4) UUID in lower case: the third group starts with 4 and the
    // fourth with 8, 9, a or b. regex_match has to cover the whole string.
    const std::regex uuid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    EXPECT_TRUE(std::regex_match(session["key"].get<std::string>(), uuid));
    EXPECT_EQ(session["is_first"], true) << "a fresh data directory";
    EXPECT_EQ(session["nb_start"], 0);
    EXPECT_EQ(session["mmp"], "TENJIN");
    EXPECT_EQ(session["mediation"], "APPLOVIN");
    EXPECT_EQ(session["subplatform"], "Google");
    EXPECT_EQ(session["inApps"], Json::array());
    EXPECT_TRUE(session["events"].is_object());
    // In milliseconds: 600 / 60 = 10 s = 10000, and the tolerance of 100 is about six frames.
    EXPECT_NEAR(session["playtime"].get<int>(), 10000, 100) << "600 frames of 1/60 s";
    EXPECT_EQ(session["time_load"], 0);
    EXPECT_EQ(session["fps"], 60);
    // An empty list passes here, since the inner loop then has nothing to check; each entry that
    // is present must have exactly eight fields.
    for (const char* list : {"ads_interstitial", "ads_rewarded", "ads_banner", "ads_inapp"}) {
        ASSERT_TRUE(session[list].is_array()) << list;
        for (const Json& ad : session[list]) EXPECT_EQ(ad.size(), 8u) << list;
    }
    // Ties the line the collector printed to the record it stored, through the session's key.
    EXPECT_NE(collector.output().find("session " + session["key"].get<std::string>()), std::string::npos);
}

TEST_F(CollectorRoundTripTests, AScriptedGameAndTwoAdsArriveInTheOneSessionRecord) {
    const std::string base = StartCollector();
    ASSERT_FALSE(base.empty()) << collector.output();

    // start, one won game, an interstitial, a rewarded ad, quit
    const pid_t app = Spawn(
        {TVR_TVREMOTE, "--headless", "--test-scene", "framework-flows", "--frames", "3000", "--data-dir",
         (dir / "data").string(), "--resources", TVR_RESOURCES_DIR, "--set", "URL_PROD=" + base},
        dir / "app.out");
    ASSERT_GT(app, 0);
    ASSERT_EQ(Wait(app, 60), 0) << ReadFile(dir / "app.out");
    // The exit status is not enough: a run that merely uses up its --frames also ends with 0, as
    // the test above shows. This line proves that the scene got through both ads.
    ASSERT_NE(ReadFile(dir / "app.out").find("framework-flows: done interstitial=1 rewarded=1"),
              std::string::npos)
        << ReadFile(dir / "app.out");
    EXPECT_EQ(collector.Stop(), 0);

    const auto bodies = Bodies(collector.db());
    ASSERT_EQ(bodies.size(), 1u) << collector.output();
    // Held by value on purpose: the parsed document is a temporary, and a reference into it would
    // dangle after this statement.
    const Json session = Json::parse(bodies[0])["session"];
    EXPECT_EQ(session["nb_win"], 1);
    EXPECT_EQ(session["nb_lose"], 0);
    // Has to stop the test on a mismatch, because the next lines index the first game.
    ASSERT_EQ(session["games"].size(), 1u);
    EXPECT_EQ(session["games"][0]["level"], 1);
    EXPECT_EQ(session["games"][0]["status"], "WIN");
    EXPECT_EQ(session["ads_interstitial"].size(), 1u) << "the simulated client pays for each display";
    EXPECT_EQ(session["ads_rewarded"].size(), 1u);
    for (const char* list : {"ads_interstitial", "ads_rewarded"})
        for (const Json& ad : session[list]) EXPECT_EQ(ad["network_name"], "Simulated") << list;
}

}  // namespace

// The in-game advertising sample forced in a developer run: the boards' impressions (with
// their revenue) and a touch on the map's board while playing reach the session record.
TEST_F(CollectorRoundTripTests, InGameAdImpressionsAndClicksArriveForTheForcedSample) {
    const std::string base = StartCollector();
    ASSERT_FALSE(base.empty()) << collector.output();

    // At the phone reference size the first map's board stands over the track at (620, 1748), once the
    // avatar has landed from its jump onto the first station (the view rises and falls meanwhile).
    {
        // The inner scope closes the stream, so the script is fully written to disk before the app
        // is started and reads it.
        std::ofstream script(dir / "touch.txt");
        script
            << "wait 0.5\ntap Canvas/Home/bPlay\nwait 2\npress 620 1748\nrelease 620 1748\nwait 19\nquit\n";
    }
    // The size is fixed because the script presses at pixel coordinates that fit only this
    // resolution. No --frames is given; the script's quit line ends the run.
    const pid_t app =
        Spawn({TVR_TVREMOTE, "--headless", "--dev", "--size", "1242x2688", "--seed", "3", "--data-dir",
               (dir / "data").string(), "--resources", TVR_RESOURCES_DIR, "--script",
               (dir / "touch.txt").string(), "--set", "ABForcedSample=gadsme", "--set", "URL_PROD=" + base},
              dir / "app.out");
    ASSERT_GT(app, 0);
    ASSERT_EQ(Wait(app, 60), 0) << ReadFile(dir / "app.out");
    EXPECT_EQ(collector.Stop(), 0);

    const auto bodies = Bodies(collector.db());
    ASSERT_EQ(bodies.size(), 1u) << collector.output();
    const Json session = Json::parse(bodies[0])["session"];
    // Two boards in view, one impression each per 10 s.
    ASSERT_GE(session["ads_inapp"].size(), 2u) << bodies[0];
    for (const Json& ad : session["ads_inapp"]) {
        EXPECT_GT(ad["revenue"].get<double>(), 0);
        EXPECT_EQ(ad["country_code"], "US");
        EXPECT_EQ(ad["currency"], "USD");
    }
    // The counter and the list must agree, so an impression that is counted but not listed, or
    // listed but not counted, fails here.
    EXPECT_EQ(session["events"]["inapp_show"], session["ads_inapp"].size());
    // The press and release at one point make a single click, and the earlier tap on bPlay must
    // not count as another.
    EXPECT_EQ(session["events"]["inapp_click"], 1) << ReadFile(dir / "app.out");
}
