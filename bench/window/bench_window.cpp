// Windowed frames of the largest level in play: the Game scene as the app runs it, drawn by
// the OpenGL renderer into a real window (no vsync, no frame pacing), played by the autoplay
// driver (it aims, taps the remote's buttons, fires powers; its lasers, particles and the UI
// are drawn). Each frame is timed as the app's window loop runs it: window events, the engine
// step (render included) and the buffer swap. Frames advance the game by a fixed 1/60 s so
// that every run plays the same game whatever the machine's speed. Only frames while the
// chosen level plays are timed; before each play the stored level is set back to it, so a win
// or a loss leads to the same map again.
//
// Prints frames per second (median, the 1st percentile frame and the worst frame) and the
// frame's split (engine step without render, render, swap) and its CPU time; fails (exit 1) when the run did
// not do what it measures: a play of another map, robots that never moved, nothing drawn, an
// error line. Needs a display (run it with `make bench-window`: Xvfb at 624 x 1344 with Mesa's
// software rasteriser); without one it says so and exits 0.
//
//   bench_window [--frames N] [--map INDEX | --boss] [--size WxH] [--seed S]
//   (N = 1000; INDEX = the normal map with the most robots; size 624x1344)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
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
#include "engine/platform/PlatformInput.h"
#include "engine/render/RenderService.h"
#include "engine/render_gl/GlRenderer.h"
#include "engine/resources/DataScenes.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/vendor/ScriptedVendorClients.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/QVBehaviour.h"
#include "game/map/Map.h"
#include "game/robots/Enemy.h"
#include "nexari/QVBootstrapper.h"

namespace {

using bench::Clock;
using bench::Millis;
using bench::Percentile;
constexpr double kFrameSeconds = 1.0 / 60;

// CPU time of the calling thread or of the whole process (the rasteriser's threads included), in ms.
double CpuMillis(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Median(const std::vector<double>& values) {
    return Percentile(values, 0.5);
}

std::string WithoutClone(std::string name) {
    const std::string suffix = "(Clone)";
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.erase(name.size() - suffix.size());
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 1000;
    int mapIndex = -1;
    bool boss = false;
    int width = 624, height = 1344;
    unsigned long long seed = 1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--map") && i + 1 < argc)
            mapIndex = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--boss"))
            boss = true;
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--size") && i + 1 < argc &&
                 std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2)
            ++i;
        // other arguments (the benchmark library's flags `make bench` passes on) are not ours
    }
    // Without a display SDL would fall back to an offscreen driver and time frames that show
    // nothing: leave the figure out.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::printf("bench_window: skipped, no display (make bench-window runs it under Xvfb)\n");
        return 0;
    }

    auto log = std::make_shared<engine::CapturingSink>();
    engine::Log::AddSink(log);
    engine::Log::SetStderrEnabled(false);

    auto engine = std::make_unique<engine::Engine>();
    bench::GameWorld world = bench::PrepareGameWorld();
    const std::shared_ptr<engine::MemoryKeyValueStore>& store = world.store;

    mapIndex = bench::ChooseMap(mapIndex, boss, "bench_window");
    if (mapIndex < 0 && !boss) return 1;
    const std::string mapName = boss ? "MapBoss0" : "Map" + std::to_string(mapIndex);
    const auto chooseLevel = [&] { bench::StoreLevelFor(*store, mapIndex, boss); };
    chooseLevel();

    engine::GlWindowOptions windowOptions;
    windowOptions.width = width;
    windowOptions.height = height;
    windowOptions.vsync = false;  // the renderer's pace, not the display's
    windowOptions.resizable = false;
    std::string error;
    std::shared_ptr<engine::GlRenderer> renderer = engine::GlRenderer::Create(windowOptions, error);
    if (!renderer) {
        std::fprintf(stderr, "bench_window: no window: %s\n", error.c_str());
        return 1;
    }
    std::string glName = "?";
    for (const engine::LogRecord& r : log->Records())
        if (r.message.rfind("GlRenderer: ", 0) == 0) glName = r.message.substr(12);
    engine::PlatformInput::SetScreenSize(renderer->width(), renderer->height());

    engine->Start("Game");
    engine::RenderService::Get().SetRenderer(renderer);
    engine::PlatformInput input(*engine);
    game::AutoPlayer::Launch(1 << 20, seed);

    Clock::time_point renderStart{}, renderEnd{};
    engine->SetFramePartHook([&](engine::FramePart part) {
        if (part == engine::FramePart::LateUpdate) renderStart = Clock::now();
        if (part == engine::FramePart::Render) renderEnd = Clock::now();
    });

    std::vector<double> frameMs, stepMs, renderMs, swapMs, mainCpuMs, allCpuMs;
    frameMs.reserve(static_cast<size_t>(frames));
    double walked = 0;  // metres the robots covered during timed frames
    std::map<const game::Enemy*, engine::Vector3> last;
    int plays = 0;
    int untimed = 0;
    int meshesMax = 0, uiMax = 0, drawCallsMax = 0;
    std::string wrongMap;
    bool playing = false;
    const auto frame = [&] {
        for (const engine::WindowEvent& event : renderer->window().PollEvents()) input.Apply(event);
        engine->Step(kFrameSeconds);
        renderer->window().SwapBuffers();
    };
    while (static_cast<int>(frameMs.size()) < frames && !engine::Application::quitRequested()) {
        if (bench::GameState() != game::Game::States::Playing) {
            // the home screen, the end screens and their ads: untimed, the next play on the same map
            playing = false;
            chooseLevel();
            frame();
            last.clear();
            if (++untimed > 60 * 600) {
                std::fprintf(stderr, "bench_window: the level does not start again (state %s)\n",
                             game::StateName(bench::GameState()));
                return 1;
            }
            continue;
        }
        if (!playing) {
            playing = true;
            ++plays;
            game::Map* map = game::Game::instance->map();
            const std::string played = map ? WithoutClone(map->gameObject().name) : "?";
            if (played != mapName) wrongMap = played;
        }
        const double mainCpu = CpuMillis(CLOCK_THREAD_CPUTIME_ID),
                     allCpu = CpuMillis(CLOCK_PROCESS_CPUTIME_ID);
        const Clock::time_point start = Clock::now();
        for (const engine::WindowEvent& event : renderer->window().PollEvents()) input.Apply(event);
        engine->Step(kFrameSeconds);
        const Clock::time_point stepped = Clock::now();
        renderer->window().SwapBuffers();
        const Clock::time_point end = Clock::now();
        frameMs.push_back(Millis(end - start));
        mainCpuMs.push_back(CpuMillis(CLOCK_THREAD_CPUTIME_ID) - mainCpu);
        allCpuMs.push_back(CpuMillis(CLOCK_PROCESS_CPUTIME_ID) - allCpu);
        renderMs.push_back(Millis(renderEnd - renderStart));
        stepMs.push_back(Millis(stepped - start) - renderMs.back());
        swapMs.push_back(Millis(end - stepped));
        const engine::RenderStats& stats = renderer->stats();
        meshesMax = std::max(meshesMax, stats.meshes);
        uiMax = std::max(uiMax, stats.uiImages + stats.uiTexts);
        drawCallsMax = std::max(drawCallsMax, stats.drawCalls);
        for (game::Enemy* robot : engine::FindObjectsOfType<game::Enemy>()) {
            const engine::Vector3 here = robot->transform().position();
            auto it = last.find(robot);
            if (it != last.end()) walked += glm::distance(it->second, here);
            last[robot] = here;
        }
    }
    engine->SetFramePartHook({});

    int status = 0;
    if (frameMs.empty()) {
        std::fprintf(stderr, "bench_window: no frame of the level was played\n");
        status = 1;
    } else {
        const double median = Median(frameMs), slow = Percentile(frameMs, 0.99);
        const double worst = *std::max_element(frameMs.begin(), frameMs.end());
        std::printf("bench_window: %s, %dx%d, %s\n", mapName.c_str(), renderer->width(), renderer->height(),
                    glName.c_str());
        std::printf(
            "  %zu timed frames over %d plays, robots walked %.1f m; up to %d meshes, %d UI graphics, "
            "%d draws a frame\n",
            frameMs.size(), plays, walked, meshesMax, uiMax, drawCallsMax);
        std::printf("  frames per second  median %.1f   1%% low %.1f   worst %.1f\n", 1000.0 / median,
                    1000.0 / slow, 1000.0 / worst);
        std::printf("  frame ms           median %.3f   p99 %.3f   worst %.3f\n", median, slow, worst);
        std::printf("  median ms by part  step %.3f   render %.3f   swap %.3f\n", Median(stepMs),
                    Median(renderMs), Median(swapMs));
        // On a busy machine the rasteriser's threads wait for processors and the frame stretches;
        // the CPU a frame takes says what it costs whatever else runs.
        std::printf("  median CPU ms      main thread %.3f   all threads %.3f\n", Median(mainCpuMs),
                    Median(allCpuMs));
    }
    if (!wrongMap.empty()) {
        std::fprintf(stderr, "bench_window: a play was on %s instead of %s\n", wrongMap.c_str(),
                     mapName.c_str());
        status = 1;
    }
    if (walked < 1.0) {
        std::fprintf(stderr, "bench_window: the robots did not walk (%.2f m)\n", walked);
        status = 1;
    }
    if (meshesMax == 0 || uiMax == 0) {
        std::fprintf(stderr, "bench_window: nothing was drawn (%d meshes, %d UI graphics)\n", meshesMax,
                     uiMax);
        status = 1;
    }
    for (const auto& r : log->Records())
        if (r.level >= engine::LogLevel::Error) {
            std::fprintf(stderr, "bench_window: error line: %s\n", r.message.c_str());
            status = 1;
        }
    engine::RenderService::Get().SetRenderer(nullptr);
    engine->Shutdown();
    engine.reset();
    renderer.reset();
    world.vendors.reset();
    game::QVBehaviour::ClearSceneReferences();
    engine::Log::RemoveSink(log);
    return status;
}
