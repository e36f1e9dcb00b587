#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/TypeRegistrations.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/graphics/Screen.h"
#include "engine/resources/DataScenes.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiTestDriver.h"
#include "engine/vendor/ScriptedVendorClients.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/QVBehaviour.h"
#include "game/core/ResourcesManager.h"
#include "game/map/Map.h"
#include "nexari/QVBootstrapper.h"
#include "nexari/QVConfig.h"
#include "nexari/QVManager.h"
#include "tests/support/EngineTestContext.h"

namespace game::testing {

// The game as the app runs it, on the null platform: every type registered, the shipped hub
// template started before the first scene, an in-memory store, scripted vendor clients (ads
// never ready unless a test says so, so interstitial flows end at once), and the data scene
// "Game" from resources/. Tests step frames by hand and tap widgets by object path.
//
//   StartGame();                                  // hub, then the Game scene; state Home
//   ASSERT_TRUE(Tap("Canvas/Home/bPlay"));        // the home screen's play button
//   ASSERT_TRUE(StepUntilState(Game::States::Playing));
class GameTestContext : public engine::testing::EngineTestContext {
protected:
    GameTestContext() : store(std::make_shared<engine::MemoryKeyValueStore>()) {
        engine::PlayerPrefs::SetStore(store);
        engine::Application::SetInstallMode(engine::ApplicationInstallMode::DeveloperBuild);
        engine::Application::SetDebugBuild(false);
        engine::Screen::ResetResolution();
        for (const TypeRegistration& registration : TypeRegistrations()) registration.run();
        engine::Resources::ClearCache();
        PrepareRun();
    }
    ~GameTestContext() override {
        engine().Shutdown();  // while this test's vendor clients are still installed
        vendors.reset();
        engine::SceneManager::ClearBeforeFirstSceneLoad();
        nexari::QVConfig::SetOverrides({});
        engine::Application::SetInstallMode(engine::ApplicationInstallMode::Store);
        engine::Application::SetDebugBuild(false);
        engine::Resources::SetRoot(std::getenv("TVR_RESOURCES") ? std::getenv("TVR_RESOURCES") : "");
        engine::Resources::ClearCache();
        QVBehaviour::ClearSceneReferences();
    }

    // Starts the engine: the hub, then the scene `sceneName`, then `frames` frames (the first
    // frame runs Game's Start, which enters Home and instantiates the level's map; the second
    // runs the map's own first frame: stations take their robots).
    Game* StartGame(int frames = 2, std::string_view sceneName = "Game") {
        engine().Start(sceneName);
        if (frames > 0) StepFrames(frames);
        return game();
    }
    // A second run on the same store (the old engine, hub and scene are gone), started again.
    Game* NextRun(int frames = 2) {
        RestartEngine();
        PrepareRun();
        return StartGame(frames);
    }

    // The scene's singletons (null when absent).
    Game* game() const { return Game::instance.get(); }
    Map* map() const { return game() ? game()->map() : nullptr; }
    Game::States state() const { return game() ? game()->state() : Game::States::None; }
    DataManager* data() const { return FindInGame<DataManager>(); }
    ResourcesManager* resources() const { return FindInGame<ResourcesManager>(); }
    nexari::QVManager* hub() const { return nexari::QVManager::instance.get(); }

    // Steps until the game is in `wanted` (at most maxFrames); true when it got there.
    bool StepUntilState(Game::States wanted, int maxFrames = 60 * 30) {
        return StepUntil(maxFrames, [&] { return state() == wanted; });
    }
    // Sets the state directly on the scene's Game, as the screens' buttons do.
    void SetState(Game::States value) {
        if (Game* g = game()) g->SetState(value);
    }
    // Presses and releases on the centre of the active widget at `path` ("Canvas/Home/bPlay"),
    // then steps `frames` frames so the click is delivered. False when there is no such widget.
    bool Tap(std::string_view path, int frames = 1) {
        if (!engine::UiTestDriver::Click(path)) return false;
        StepFrames(frames);
        return true;
    }
    bool WidgetActive(std::string_view path) const {
        return engine::UiTestDriver::FindByPath(path) != nullptr;
    }

    std::shared_ptr<engine::MemoryKeyValueStore> store;
    std::unique_ptr<engine::ScriptedVendorClients> vendors;

private:
    void PrepareRun() {
        QVBehaviour::ClearSceneReferences();
        vendors.reset();
        vendors = std::make_unique<engine::ScriptedVendorClients>();
        engine::SceneManager::ClearBeforeFirstSceneLoad();
        nexari::QVBootstrapper::Register();
        engine::DataScenes::Install();
    }
    template <class T>
    T* FindInGame() const {
        Game* g = game();
        return g ? g->gameObject().GetComponent<T>() : nullptr;
    }
};

}  // namespace game::testing
