// One headless frame of the largest level in play: the Game scene as the app runs it (hub,
// screens, the avatar, physics, the robots' agents and animators, the framework's managers) on
// the null platform, with the level's station robots walking at the avatar. Frames are timed
// one by one while the level is being played; when the robots win (the lose screen), the retry
// and the level's rebuild are stepped untimed and timing resumes once the level plays again.
//
// Prints the median, 99th percentile and worst of the timed frames and the frame's split by
// part (Engine::SetFramePartHook), and fails (exit 1) when the run did not do what it measures:
// fewer frames played than asked, robots that never moved, an error line.
//
//   bench_game [--frames N] [--map INDEX | --boss]
//   (N = 1000; INDEX = the normal map with the most robots; --boss: the first boss map)
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/game/GameBench.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/graphics/Screen.h"
#include "engine/resources/DataScenes.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiTestDriver.h"
#include "engine/vendor/ScriptedVendorClients.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/QVBehaviour.h"
#include "game/core/ResourcesManager.h"
#include "game/map/Map.h"
#include "game/robots/Enemy.h"
#include "nexari/QVBootstrapper.h"

namespace {

using bench::Clock;
using bench::Millis;
using bench::Percentile;
constexpr double kFrameSeconds = engine::HeadlessDriver::kFrameSeconds;

}  // namespace

int main(int argc, char** argv) {
    int frames = 1000;
    int mapIndex = -1;
    bool boss = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--map") && i + 1 < argc)
            mapIndex = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--boss"))
            boss = true;
        // other arguments (the benchmark library's flags `make bench` passes on) are not ours
    }

    auto errors = std::make_shared<engine::CapturingSink>();
    engine::Log::AddSink(errors);
    engine::Log::SetStderrEnabled(false);

    auto engine = std::make_unique<engine::Engine>();
    engine::HeadlessDriver driver(*engine);
    bench::GameWorld world = bench::PrepareGameWorld();
    const std::shared_ptr<engine::MemoryKeyValueStore>& store = world.store;

    mapIndex = bench::ChooseMap(mapIndex, boss, "bench_game");
    if (mapIndex < 0 && !boss) return 1;
    bench::StoreLevelFor(*store, mapIndex, boss);
    errors->Clear();

    engine->Start("Game");
    driver.StepFrames(2);
    if (bench::GameState() != game::Game::States::Home) {
        std::fprintf(stderr, "bench_game: the Game scene did not reach Home\n");
        return 1;
    }
    const std::string mapName = boss ? "MapsBoss/MapBoss0" : "Maps/Map" + std::to_string(mapIndex);
    const size_t robots = engine::FindObjectsOfType<game::Enemy>().size();
    const auto objectCount = [] {
        size_t n = 0;
        engine::World::Get().ForEachObject(true, [&](engine::GameObject&) { ++n; });
        return n;
    };
    const size_t objectsAtStart = objectCount();

    // Time stamps of the parts of the frame being stepped.
    std::array<Clock::time_point, engine::kFramePartCount> partEnd{};
    engine->SetFramePartHook([&](engine::FramePart part) { partEnd[static_cast<int>(part)] = Clock::now(); });

    std::vector<double> frameMs;
    std::array<std::vector<double>, engine::kFramePartCount> partMs;
    frameMs.reserve(static_cast<size_t>(frames));
    double walked = 0;  // metres the robots covered during timed frames
    std::map<const game::Enemy*, engine::Vector3> last;
    int plays = 0;
    int guard = 0;
    while (static_cast<int>(frameMs.size()) < frames) {
        if (bench::GameState() != game::Game::States::Playing) {
            // Back into the level: the home's play button, or the lose screen's retry.
            for (const char* button : {"Canvas/Home/bPlay", "Canvas/Lose/bRetry"})
                if (engine::UiTestDriver::FindByPath(button)) {
                    engine::UiTestDriver::Click(button);
                    break;
                }
            driver.StepFrames(1);
            last.clear();
            if (++guard > 60 * 120) {
                std::fprintf(stderr, "bench_game: the level does not start again (state %s)\n",
                             game::StateName(bench::GameState()));
                return 1;
            }
            if (bench::GameState() == game::Game::States::Playing) ++plays;
            continue;
        }
        guard = 0;
        const Clock::time_point start = Clock::now();
        engine->Step(kFrameSeconds);
        const Clock::time_point end = Clock::now();
        frameMs.push_back(Millis(end - start));
        Clock::time_point previous = start;
        for (int p = 0; p < engine::kFramePartCount; ++p) {
            partMs[p].push_back(Millis(partEnd[p] - previous));
            previous = partEnd[p];
        }
        for (game::Enemy* robot : engine::FindObjectsOfType<game::Enemy>()) {
            const engine::Vector3 here = robot->transform().position();
            auto it = last.find(robot);
            if (it != last.end()) walked += glm::distance(it->second, here);
            last[robot] = here;
        }
    }
    engine->SetFramePartHook({});
    const size_t objectsAtEnd = objectCount();

    std::printf("bench_game: %s (%zu robots), %d timed frames over %d plays, robots walked %.1f m\n",
                mapName.c_str(), robots, static_cast<int>(frameMs.size()), plays, walked);
    std::printf("  objects in the scene: %zu at the start, %zu at the end\n", objectsAtStart, objectsAtEnd);
    std::printf("  frame     median %.4f ms   p99 %.4f ms   worst %.4f ms\n", Percentile(frameMs, 0.5),
                Percentile(frameMs, 0.99), *std::max_element(frameMs.begin(), frameMs.end()));
    std::printf("  %-12s %10s %10s %10s\n", "part", "median ms", "mean ms", "worst ms");
    for (int p = 0; p < engine::kFramePartCount; ++p) {
        double sum = 0;
        for (double v : partMs[p]) sum += v;
        std::printf("  %-12s %10.4f %10.4f %10.4f\n",
                    engine::FramePartName(static_cast<engine::FramePart>(p)), Percentile(partMs[p], 0.5),
                    sum / static_cast<double>(partMs[p].size()),
                    *std::max_element(partMs[p].begin(), partMs[p].end()));
    }

    int status = 0;
    if (walked < 1.0) {
        std::fprintf(stderr, "bench_game: the robots did not walk (%.2f m)\n", walked);
        status = 1;
    }
    const size_t errorLines = errors->Count(engine::LogLevel::Error);
    if (errorLines > 0) {
        for (const auto& r : errors->Records())
            if (r.level >= engine::LogLevel::Error)
                std::fprintf(stderr, "bench_game: error line: %s\n", r.message.c_str());
        status = 1;
    }
    engine->Shutdown();
    engine.reset();
    world.vendors.reset();
    game::QVBehaviour::ClearSceneReferences();
    engine::Log::RemoveSink(errors);
    return status;
}
