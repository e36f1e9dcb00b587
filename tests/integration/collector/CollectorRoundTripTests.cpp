#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Starts `argv` with stdout and stderr going to `outFile`; returns the child's pid.
pid_t Spawn(const std::vector<std::string>& argv, const fs::path& outFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Milliseconds left until `deadline`, never negative.
int MsLeft(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

// Waits for the child, at most `maxSeconds`, woken by its exit (a pid descriptor becomes
// readable); its exit status, or -1 (then it is killed).
int Wait(pid_t pid, double maxSeconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(maxSeconds));
    const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidFd >= 0) {
        pollfd entry{pidFd, POLLIN, 0};
        poll(&entry, 1, MsLeft(deadline));
        close(pidFd);
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Waits (at most `maxMs`) until `name` appears in `dir`, woken by the directory's change
// notifications; true when it is there.
bool WaitForFile(const fs::path& dir, const std::string& name, int maxMs) {
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0) return fs::exists(dir / name);
    inotify_add_watch(watch, dir.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE | IN_CREATE);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    // watching before this first look, so an arrival in between is not missed
    while (!fs::exists(dir / name)) {
        pollfd entry{watch, POLLIN, 0};
        if (poll(&entry, 1, MsLeft(deadline)) <= 0) break;
        alignas(inotify_event) char events[4096];
        if (read(watch, events, sizeof(events)) <= 0) break;
    }
    close(watch);
    return fs::exists(dir / name);
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Bodies(const fs::path& db) {
    std::vector<std::string> bodies;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return bodies;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT body FROM sessions ORDER BY id", -1, &query, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(query) == SQLITE_ROW)
            bodies.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    }
    sqlite3_finalize(query);
    sqlite3_close(handle);
    return bodies;
}

std::vector<std::string> Names(const Json& object) {
    std::vector<std::string> names;
    for (auto it = object.begin(); it != object.end(); ++it) names.push_back(it.key());
    return names;
}

class CollectorRoundTripTests : public ::testing::Test {
protected:
    CollectorRoundTripTests() {
        char pattern[] = "/tmp/tvr-collector-XXXXXX";
        dir = mkdtemp(pattern);
    }
    ~CollectorRoundTripTests() override {
        if (collector > 0) {
            kill(collector, SIGKILL);
            waitpid(collector, nullptr, 0);
        }
        fs::remove_all(dir);
    }

    // Starts the collector on a free port and gives the base address a run posts to (empty
    // when it did not start).
    std::string StartCollector() {
        collector = Spawn({TVR_SESSION_COLLECTOR, "--db", (dir / "sessions.sqlite").string(), "--port-file",
                           (dir / "port").string()},
                          dir / "collector.out");
        if (collector <= 0) return {};
        WaitForFile(dir, "port", 5000);
        const std::string port = ReadFile(dir / "port");
        if (port.empty()) return {};
        return "http://127.0.0.1:" + std::to_string(std::stoi(port)) + "/v";
    }

    fs::path dir;
    pid_t collector = -1;
};

TEST_F(CollectorRoundTripTests, AHeadlessRunPostsExactlyOneSessionInTheRecordsForm) {
    const std::string base = StartCollector();
    ASSERT_FALSE(base.empty()) << ReadFile(dir / "collector.out");

    const pid_t app =
        Spawn({TVR_TVREMOTE, "--headless", "--frames", "600", "--seed", "7", "--data-dir",
               (dir / "data").string(), "--resources", TVR_RESOURCES_DIR, "--set", "URL_PROD=" + base},
              dir / "app.out");
    ASSERT_GT(app, 0);
    ASSERT_EQ(Wait(app, 60), 0) << ReadFile(dir / "app.out");
    kill(collector, SIGTERM);
    EXPECT_EQ(Wait(collector, 10), 0);
    collector = -1;

    const auto bodies = Bodies(dir / "sessions.sqlite");
    ASSERT_EQ(bodies.size(), 1u) << ReadFile(dir / "collector.out");
    const Json root = Json::parse(bodies[0]);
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
    const std::regex uuid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    EXPECT_TRUE(std::regex_match(session["key"].get<std::string>(), uuid));
    EXPECT_EQ(session["is_first"], true) << "a fresh data directory";
    EXPECT_EQ(session["nb_start"], 0);
    EXPECT_EQ(session["mmp"], "TENJIN");
    EXPECT_EQ(session["mediation"], "APPLOVIN");
    EXPECT_EQ(session["subplatform"], "Google");
    EXPECT_EQ(session["inApps"], Json::array());
    EXPECT_TRUE(session["events"].is_object());
    EXPECT_NEAR(session["playtime"].get<int>(), 10000, 100) << "600 frames of 1/60 s";
    EXPECT_EQ(session["time_load"], 0);
    EXPECT_EQ(session["fps"], 60);
    for (const char* list : {"ads_interstitial", "ads_rewarded", "ads_banner", "ads_inapp"}) {
        ASSERT_TRUE(session[list].is_array()) << list;
        for (const Json& ad : session[list]) EXPECT_EQ(ad.size(), 8u) << list;
    }
    EXPECT_NE(ReadFile(dir / "collector.out").find("session " + session["key"].get<std::string>()),
              std::string::npos);
}

TEST_F(CollectorRoundTripTests, AScriptedGameAndTwoAdsArriveInTheOneSessionRecord) {
    const std::string base = StartCollector();
    ASSERT_FALSE(base.empty()) << ReadFile(dir / "collector.out");

    // start, one won game, an interstitial, a rewarded ad, quit
    const pid_t app = Spawn(
        {TVR_TVREMOTE, "--headless", "--test-scene", "framework-flows", "--frames", "3000", "--data-dir",
         (dir / "data").string(), "--resources", TVR_RESOURCES_DIR, "--set", "URL_PROD=" + base},
        dir / "app.out");
    ASSERT_GT(app, 0);
    ASSERT_EQ(Wait(app, 60), 0) << ReadFile(dir / "app.out");
    ASSERT_NE(ReadFile(dir / "app.out").find("framework-flows: done interstitial=1 rewarded=1"),
              std::string::npos)
        << ReadFile(dir / "app.out");
    kill(collector, SIGTERM);
    EXPECT_EQ(Wait(collector, 10), 0);
    collector = -1;

    const auto bodies = Bodies(dir / "sessions.sqlite");
    ASSERT_EQ(bodies.size(), 1u) << ReadFile(dir / "collector.out");
    const Json session = Json::parse(bodies[0])["session"];
    EXPECT_EQ(session["nb_win"], 1);
    EXPECT_EQ(session["nb_lose"], 0);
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
    ASSERT_FALSE(base.empty()) << ReadFile(dir / "collector.out");

    // At the phone reference size the first map's board stands over the track at (620, 1748), once the
    // avatar has landed from its jump onto the first station (the view rises and falls meanwhile).
    {
        std::ofstream script(dir / "touch.txt");
        script
            << "wait 0.5\ntap Canvas/Home/bPlay\nwait 2\npress 620 1748\nrelease 620 1748\nwait 19\nquit\n";
    }
    const pid_t app =
        Spawn({TVR_TVREMOTE, "--headless", "--dev", "--size", "1242x2688", "--seed", "3", "--data-dir",
               (dir / "data").string(), "--resources", TVR_RESOURCES_DIR, "--script",
               (dir / "touch.txt").string(), "--set", "ABForcedSample=gadsme", "--set", "URL_PROD=" + base},
              dir / "app.out");
    ASSERT_GT(app, 0);
    ASSERT_EQ(Wait(app, 60), 0) << ReadFile(dir / "app.out");
    kill(collector, SIGTERM);
    EXPECT_EQ(Wait(collector, 10), 0);
    collector = -1;

    const auto bodies = Bodies(dir / "sessions.sqlite");
    ASSERT_EQ(bodies.size(), 1u) << ReadFile(dir / "collector.out");
    const Json session = Json::parse(bodies[0])["session"];
    // Two boards in view, one impression each per 10 s.
    ASSERT_GE(session["ads_inapp"].size(), 2u) << bodies[0];
    for (const Json& ad : session["ads_inapp"]) {
        EXPECT_GT(ad["revenue"].get<double>(), 0);
        EXPECT_EQ(ad["country_code"], "US");
        EXPECT_EQ(ad["currency"], "USD");
    }
    EXPECT_EQ(session["events"]["inapp_show"], session["ads_inapp"].size());
    EXPECT_EQ(session["events"]["inapp_click"], 1) << ReadFile(dir / "app.out");
}
