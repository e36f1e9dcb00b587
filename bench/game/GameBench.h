#pragma once
// What the game's frame benchmarks (headless and windowed) share: the set-up the app does
// before it starts the Game scene, the choice of the largest level, and the figures' maths.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/TypeRegistrations.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/graphics/Screen.h"
#include "engine/resources/DataScenes.h"
#include "engine/resources/Resources.h"
#include "engine/vendor/ScriptedVendorClients.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "nexari/QVBootstrapper.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

inline double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t i =
        std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5));
    return values[i];
}

inline game::Game::States GameState() {
    game::Game* g = game::Game::instance.get();
    return g ? g->state() : game::Game::States::None;
}

// Robot instances a level template holds (its stations' robots, allies and spawners' carriers).
inline int RobotsIn(const std::string& path) {
    std::string error;
    const std::filesystem::path file = engine::Resources::ResolveFile(path, ".json", error);
    std::ifstream in(file);
    if (file.empty() || !in) return -1;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int n = 0;
    for (size_t at = text.find("\"Robots/"); at != std::string::npos; at = text.find("\"Robots/", at + 1))
        ++n;
    return n;
}

// The largest normal level: the index of the Maps/ template holding the most robots; -1 when
// there is none.
inline int LargestMapIndex() {
    int best = -1, index = -1;
    std::string error;
    const std::vector<std::string> maps = engine::Resources::List("Maps", {".json"}, error);
    for (int i = 0; i < static_cast<int>(maps.size()); ++i) {
        const int n = RobotsIn("Maps/Map" + std::to_string(i));
        if (n > best) best = n, index = i;
    }
    return index;
}

// The map a benchmark plays: the one asked for, else the largest normal level (none for the
// boss map). Says why on stderr and gives -1 when there is no map to play.
inline int ChooseMap(int asked, bool boss, const char* tool) {
    if (asked >= 0 || boss) return asked;
    const int index = LargestMapIndex();
    if (index < 0) std::fprintf(stderr, "%s: no map under Maps/\n", tool);
    return index;
}

// Stores the progress that makes the next play the chosen map: level L plays Maps/Map(L-1)
// while L is within the catalogue; the boss map comes once eight levels are won and the boss
// is made ready.
inline void StoreLevelFor(engine::MemoryKeyValueStore& store, int mapIndex, bool boss) {
    store.SetInt(std::string(game::DataManager::LEVEL) + "1", boss ? 9 : mapIndex + 1);
    if (boss) store.SetInt(std::string(game::DataManager::BOSS_READY) + "1", 1);
}

// What the app sets up before it starts the Game scene, with an in-memory store and the
// scripted vendor clients; keep it alive while the engine runs.
struct GameWorld {
    std::shared_ptr<engine::MemoryKeyValueStore> store;
    std::unique_ptr<engine::ScriptedVendorClients> vendors;
};

inline GameWorld PrepareGameWorld() {
    GameWorld world;
    world.store = std::make_shared<engine::MemoryKeyValueStore>();
    engine::PlayerPrefs::SetStore(world.store);
    engine::Application::SetInstallMode(engine::ApplicationInstallMode::DeveloperBuild);
    engine::Screen::ResetResolution();
    for (const TypeRegistration& registration : TypeRegistrations()) registration.run();
    world.vendors = std::make_unique<engine::ScriptedVendorClients>();
    engine::SceneManager::ClearBeforeFirstSceneLoad();
    nexari::QVBootstrapper::Register();
    engine::DataScenes::Install();
    return world;
}

}  // namespace bench
