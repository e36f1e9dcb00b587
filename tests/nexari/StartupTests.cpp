/*
 * Starts the app from its shipped hub template and settings, or from small resource folders
 * written by the test, and checks what the start leaves behind. The constructor registers the
 * types and the hub's start hook, and engine().Start() then runs that hook. Tests that change the
 * resource root, the overrides or the data store must do so before that call. Those settings are
 * static, so the destructor or the test itself puts them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/TypeRegistrations.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/data/SqliteKeyValueStore.h"
#include "engine/resources/Resources.h"
#include "engine/vendor/VendorClients.h"
#include "nexari/QVBootstrapper.h"
#include "tests/nexari/FrameworkTestContext.h"

namespace nexari::testing {
namespace {

// The shipped hub template and settings asset, started the way the app starts them.
class StartupTests : public FrameworkTestContext {
protected:
    StartupTests() {
        for (const TypeRegistration& registration : TypeRegistrations()) registration.run();
        engine::Resources::ClearCache();  // every test loads its own settings copy
        engine::SceneManager::ClearBeforeFirstSceneLoad();
        QVBootstrapper::Register();
    }
    // The root is put back before the cache is cleared, so resources loaded from a test's own
    // folder are not served to the next test.
    ~StartupTests() override {
        engine::SceneManager::ClearBeforeFirstSceneLoad();
        QVConfig::SetOverrides({});
        engine::Resources::SetRoot(std::getenv("TVR_RESOURCES") ? std::getenv("TVR_RESOURCES") : "");
        engine::Resources::ClearCache();
    }
};

TEST_F(StartupTests, HubTemplateStartsEveryManagerAndSurvivesSceneLoads) {
    engine().Start();
    QVManager* hub = QVManager::instance.get();
    ASSERT_NE(hub, nullptr);
    EXPECT_NE(hub->dataManager(), nullptr);
    EXPECT_NE(hub->abTestingManager(), nullptr);
    EXPECT_NE(hub->mmpManager(), nullptr);
    ASSERT_NE(hub->qvConfig, nullptr);
    EXPECT_EQ(hub->qvConfig->InterstitialInterval, 20.f);
    EXPECT_EQ(hub->qvConfig->ABSamples, (std::vector<std::string>{"gadsme"}));
    EXPECT_TRUE(hub->qvConfig->SoundEffect && hub->qvConfig->SoundMusic && hub->qvConfig->Vibration);
    EXPECT_EQ(hub->gameObject().name, "QVManager(Clone)");
    StepFrames(1);
    EXPECT_EQ(hub->GetPlayerLaunchCount(), 1);
    // Registers a builder that makes no objects, so the load has a scene to go to. The unchanged
    // hub pointer then shows that the hub outlives the scene change.
    engine::SceneManager::RegisterSceneBuilder("Empty", [](std::string_view) { return true; });
    engine::SceneManager::LoadScene("Empty");
    StepFrames(1);
    EXPECT_EQ(QVManager::instance.get(), hub);
    // a second start-up hook call finds the hub and does nothing
    QVBootstrapper::ExecuteQVManager();
    EXPECT_EQ(engine::FindObjectsOfType<QVManager>().size(), 1u);
}

TEST_F(StartupTests, LaunchesAreCountedAcrossRunsOnOneDataDirectory) {
    // The process id keeps test processes that run side by side apart. Removing the folder first
    // clears leftovers that would raise the first count.
    const auto dir = std::filesystem::temp_directory_path() / ("tvr-startup-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    for (int run = 1; run <= 2; ++run) {
        // Each run opens a new store on the same folder, so the count of 2 in the second run can
        // come from disk alone and not from memory.
        engine::PlayerPrefs::SetStore(std::make_shared<engine::SqliteKeyValueStore>(dir));
        RestartEngine();
        engine().Start();
        StepFrames(1);
        EXPECT_EQ(QVManager::instance->GetPlayerLaunchCount(), run);
        // Gives up the store before the next run opens the folder again, and before the folder is
        // deleted after the last run.
        engine::PlayerPrefs::SetStore(nullptr);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(StartupTests, CommandLineOverridesApplyToTheRunsSettings) {
    // Set before Start because the overrides are applied as the hub gets its settings. Text is
    // converted to the field's type: \"7.5\" becomes a float and \"red,blue\" is split at the
    // comma into two entries. The unknown field and the unreadable bool are reported and skipped,
    // and the other two still apply.
    QVConfig::SetOverrides({{"InterstitialInterval", "7.5"},
                            {"ABSamples", "red,blue"},
                            {"NoSuchField", "1"},
                            {"Vibration", "maybe"}});
    log.ExpectError("cannot set NoSuchField");
    log.ExpectError("cannot set Vibration");
    engine().Start();
    QVConfig& settings = *QVManager::instance->qvConfig;
    EXPECT_EQ(settings.InterstitialInterval, 7.5f);
    EXPECT_EQ(settings.ABSamples, (std::vector<std::string>{"red", "blue"}));
    EXPECT_TRUE(settings.Vibration) << "a value that does not parse changes nothing";
}

TEST_F(StartupTests, OlderBannerKeysAreReadAndNewerKeysWin) {
    const auto dir = std::filesystem::temp_directory_path() / ("tvr-legacy-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, const char* text) {
        FILE* f = std::fopen((dir / name).c_str(), "w");
        std::fputs(text, f);
        std::fclose(f);
    };
    write("Old.json",
          R"({"type": "QVConfig", "BannerDisplayOnInit": false, "BannerDisplayOnInitEditor": false})");
    // The older key says false and the newer one true, so the value read back shows which of them
    // wins.
    write("Both.json", R"({"type": "QVConfig", "BannerDisplayOnInit": false, "UseBanners": true})");
    engine::Resources::SetRoot(dir.string());
    auto old = engine::Resources::Load<QVConfig>("Old");
    auto both = engine::Resources::Load<QVConfig>("Both");
    ASSERT_TRUE(old && both);
    EXPECT_FALSE(old->UseBanners);
    EXPECT_FALSE(old->UseBannersInEditor);
    EXPECT_TRUE(both->UseBanners);
    std::filesystem::remove_all(dir);
}

// An empty folder as resource root leaves the hub template out of reach. The start then logs an
// error, makes no hub and asks the application to quit with exit code 1. The constructor has
// emptied the cache, so a template from an earlier test cannot step in.
TEST_F(StartupTests, MissingHubTemplateEndsTheRunWithAnError) {
    const auto dir = std::filesystem::temp_directory_path() / ("tvr-empty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Resources::SetRoot(dir.string());
    log.ExpectError("[Nexari] the hub template \"QVManager\" cannot be loaded");
    engine().Start();
    EXPECT_EQ(QVManager::instance.get(), nullptr);
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(engine::Application::exitCode(), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nexari::testing
