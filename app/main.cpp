/*
 * Runs the program from its arguments to its exit code. Options and the data directory are checked
 * first, then the process-wide services are set, and the engine object is created only when those
 * checks pass. A scene is started, the platform's loop runs it, and shutdown and saving follow.
 * Exit code 2 means the run was refused or could not start, 1 that steps of it failed; otherwise
 * the application's own code is returned.
 */
#include <cstdio>
#include <string>

#include "app/AppOptions.h"
#include "app/Platform.h"
#include "app/Startup.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/DataDirectory.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/SqliteKeyValueStore.h"
#include "engine/data/SystemInfo.h"
#include "engine/resources/DataScenes.h"
#include "engine/runtime/Engine.h"
#include "game/autoplay/AutoPlayer.h"

int main(int argc, char** argv) {
    app::MarkProcessStart();
    std::string error;
    auto options = app::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "tvremote: %s\n%s", error.c_str(), app::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    // Seeding comes before the engine and scenes exist, so draws made while they are built follow
    // the seed too. The test is for presence, so a seed of 0 counts.
    if (options->seed) engine::Random::InitState(*options->seed);
    if (options->dev) {
        engine::Application::SetDebugBuild(true);
        engine::Application::SetInstallMode(engine::ApplicationInstallMode::DeveloperBuild);
    }

    engine::Application::SetOpenUrlsEnabled(options->openUrls);
    const auto dataDir = engine::DataDirectory::Resolve(options->dataDir);
    if (std::string problem = app::DataDirectoryProblem(dataDir); !problem.empty()) {
        std::fprintf(stderr, "tvremote: %s\n", problem.c_str());
        return 2;
    }
    engine::SystemInfo::SetDataDirectory(dataDir);
    engine::PlayerPrefs::SetStore(std::make_shared<engine::SqliteKeyValueStore>(dataDir));
    app::ConfigureServices(*options, dataDir);
    // bad arguments end the run before the engine starts
    for (const std::string& problem :
         {app::SettingsProblem(*options), app::PlatformArgumentProblem(*options)}) {
        // An empty string means no problem. Both checks have already run by now, but only the
        // first problem is printed, settings ahead of platform arguments.
        if (problem.empty()) continue;
        std::fprintf(stderr, "tvremote: %s\n", problem.c_str());
        return 2;
    }

    engine::Engine engine;
    engine::DataScenes::Install();  // scenes are data: LoadScene("Game") builds Scenes/Game.json
    // After the hub, the game's scene starts, unless a test scene was asked for instead.
    engine.Start(options->testScene.empty() ? "Game" : "");
    if (!app::BuildRequestedTestScene(*options)) {
        engine.Shutdown();
        return 2;
    }
    if (options->autoplay > 0) game::AutoPlayer::Launch(options->autoplay, options->seed.value_or(0));
    int64_t ran = app::RunPlatform(engine, *options);
    if (ran < 0) {  // the platform could not start (the reason is on stderr)
        engine.Shutdown();
        return 2;
    }
    engine.Shutdown();
    // Saved after Shutdown, so preferences written while the engine winds down are included.
    engine::PlayerPrefs::Save();
    engine::Log::Info(engine::Str("tvremote: ran ", ran, " frames"));
    // Failed steps take precedence over the exit code the application set.
    if (int failures = app::RunFailures(); failures > 0) {
        engine::Log::Error(engine::Str("tvremote: ", failures, " step", failures == 1 ? "" : "s",
                                       " of the run failed (see the error lines above)"));
        return 1;
    }
    return engine::Application::exitCode();
}
