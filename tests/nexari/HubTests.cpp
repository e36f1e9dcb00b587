/*
 * Builds hubs in code, plays them frame by frame and checks what they count, send and log. A test
 * creates a hub, steps the frames in which its start-up work happens, then reads the outcome
 * through the hub's managers, the static list of RecordingMmp or the captured log. NextRun stands
 * for closing and reopening the app: the engine restarts but the in-memory store stays, so stored
 * counts carry over.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/nexari/FrameworkTestContext.h"

namespace nexari::testing {
namespace {

using engine::Application;
using engine::ApplicationInstallMode;

class HubTests : public FrameworkTestContext {};

// No hub built here carries this manager. The name given in Describe is the text that the
// missing-manager error prints.
struct VibrationProbe : BaseManager {
    static void Describe(engine::TypeInfo<VibrationProbe>& type) {
        type.Name("VibrationProbe").Base<BaseManager>();
    }
};

TEST_F(HubTests, LaunchIsCountedOnTheFirstFrameOfEachRun) {
    QVManager* hub = CreateHub();
    EXPECT_EQ(hub->GetPlayerLaunchCount(), 0) << "until the first frame the count is the previous run's";
    StepFrames(1);
    EXPECT_EQ(hub->GetPlayerLaunchCount(), 1);
    EXPECT_TRUE(hub->IsFirstTimeAppLaunched());
    // The restart ends the old hub, so the pointer has to be replaced before further use.
    hub = NextRun();
    StepFrames(1);
    EXPECT_EQ(hub->GetPlayerLaunchCount(), 2);
    EXPECT_FALSE(hub->IsFirstTimeAppLaunched());
}

TEST_F(HubTests, TwentiethRunSendsLaunchEventOnceWhenAttributionIsReady) {
    struct Case {
        int previousLaunches;
        bool attributionReadyFirst;
        int expectedSends;
    };
    // The first frame adds one to the stored count, so 19 previous launches make this the 20th
    // run, while 18 gives 19 and 20 gives 21, which send nothing.
    const Case cases[] = {{18, false, 0}, {19, false, 1}, {19, true, 1}, {20, false, 0}, {20, true, 0}};
    for (const auto& c : cases) {
        // The list is static and still holds the events of the previous row.
        RecordingMmp::Sent().clear();
        QVManager* hub = NextRun();
        hub->dataManager()->SetPlayerLaunchCount(c.previousLaunches);
        if (c.attributionReadyFirst) hub->mmpManager()->Init();
        StepFrames(1);
        if (!c.attributionReadyFirst) hub->mmpManager()->Init();
        // With attribution ready late, the launch is already counted when Init comes; this extra
        // frame lets a late or repeated event show up in the count.
        StepFrames(1);
        EXPECT_EQ(std::count(RecordingMmp::Sent().begin(), RecordingMmp::Sent().end(), "20_game_launch"),
                  c.expectedSends)
            << "after " << c.previousLaunches << " launches, ready first: " << c.attributionReadyFirst;
    }
}

TEST_F(HubTests, DuplicateHubDestroysItsOwnObjectSilently) {
    QVManager* first = CreateHub();
    // Drops the first hub's own start-up line, so the check below sees what the second one logs.
    log.Clear();
    QVManager* second = CreateHub();
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(QVManager::instance.get(), first);
    EXPECT_EQ(BaseManager::QVMANAGER.get(), first);
    EXPECT_FALSE(log.Contains("Initialize"));
    EXPECT_EQ(first->dataManager()->gameObject().GetComponent<QVManager>(), first);
}

TEST_F(HubTests, ReleaseBuildLowersLogSwitchesBeforeOtherManagersWake) {
    // Copies the switches in its own Awake, so it keeps what another manager would see at that
    // moment. This needs the hub to wake before a component of order -15.
    struct Probe : BaseManager {
        static uint32_t& SeenLogs() {
            static uint32_t v = 99;
            // Neither 99 here nor true below fits the first row, which expects 0 and false, so a
            // probe that never woke fails there.
            return v;
        }
        static bool& SeenAbLog() {
            static bool v = true;
            return v;
        }
        static void Describe(engine::TypeInfo<Probe>& type) { type.Base<BaseManager>().WakeOrder(-15); }
        void Awake() override {
            SeenLogs() = qvManager()->qvConfig->activeLogs;
            SeenAbLog() = qvManager()->qvConfig->ABDebugLog;
        }
    };
    struct Row {
        ApplicationInstallMode mode;
        bool debugFlag;
        bool lowered;
    };
    const Row rows[] = {{ApplicationInstallMode::Store, false, true},
                        {ApplicationInstallMode::Store, true, false},
                        {ApplicationInstallMode::DeveloperBuild, false, false},
                        {ApplicationInstallMode::Editor, false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(
            engine::Str("install mode ", static_cast<int>(row.mode), ", debug flag ", row.debugFlag));
        RestartEngine();
        Application::SetInstallMode(row.mode);
        Application::SetDebugBuild(row.debugFlag);
        // A new config per row keeps switches lowered by one row out of the next.
        config = engine::ScriptableObject::CreateInstance<QVConfig>();
        config->activeLogs = 7;
        config->ABDebugLog = true;
        CreateHub([](engine::GameObject& hub) { hub.AddComponent<Probe>(); });
        EXPECT_EQ(Probe::SeenLogs(), row.lowered ? 0u : 7u);
        EXPECT_EQ(Probe::SeenAbLog(), !row.lowered);
        // The start-up line is expected once even in the row that lowers activeLogs to 0.
        EXPECT_EQ(log.Count(engine::LogLevel::Info, "[Nexari] QVManager : Initialize !"), 1u);
        log.Clear();
    }
}

TEST_F(HubTests, GameStartAndFinishAreReportedOncePerGame) {
    QVManager* hub = CreateHub();
    StepFrames(1);
    hub->OnGameFinished(true);  // no game running: nothing
    EXPECT_EQ(hub->dataManager()->GetPlayerGameCount(), 0);
    hub->OnGameStarted(3);
    // A start during a running game is ignored: the level stays 3 and the game count stays 1.
    hub->OnGameStarted(4);
    EXPECT_EQ(hub->currentLevel(), 3);
    EXPECT_EQ(hub->dataManager()->GetPlayerGameCount(), 1);
    hub->OnGameFinished(true);
    EXPECT_FALSE(hub->HasGameStarted());
    EXPECT_EQ(RecordingMmp::Sent(), (std::vector<std::string>{"3_level_reached"}));
}

TEST_F(HubTests, MissingManagerIsReportedAtStartUp) {
    // The data manager is on the hub and so goes unreported; the probe is absent and must be
    // named.
    QVManager::ExpectedManagers() = {&engine::TypeRegistry::Of<QVDataManager>(),
                                     &engine::TypeRegistry::Of<VibrationProbe>()};
    CreateHub();
    log.ExpectError("manager missing from the hub template: VibrationProbe");
    StepFrames(1);
    QVManager::ExpectedManagers().clear();
}

}  // namespace
}  // namespace nexari::testing
