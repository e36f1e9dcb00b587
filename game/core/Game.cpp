/*
 * Drives the game through its states: SetState stores the new state, tells the listeners and then
 * runs that state's steps, and Win and Lose both go through it. Start enters Home, whose steps
 * call Reset to put a fresh map in place, and Playing is refused while there is none. The Win step
 * moves the stored progress on before the win screen is displayed. Start, Win and Lose act on the
 * scene's Game from game(), which need not be the object they are called on.
 */
#include "game/core/Game.h"

#include <string>

#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Prefab.h"
#include "engine/vendor/InGameAdsClient.h"
#include "engine/vendor/VendorClients.h"
#include "game/core/DataManager.h"
#include "game/core/ResourcesManager.h"
#include "game/map/Map.h"
#include "game/screens/MenuGame.h"
#include "game/screens/MenuHome.h"
#include "game/screens/MenuLose.h"
#include "game/screens/MenuWin.h"
#include "nexari/ABTestingManager.h"
#include "nexari/QVManager.h"
#include "nexari/RatePopup/QVRatePopup.h"
#include "nexari/Sound/SoundManager.h"

namespace game {

engine::Ref<Game> Game::instance;

const char* StateName(Game::States state) {
    switch (state) {
        case Game::States::None:
            return "None";
        case Game::States::Home:
            return "Home";
        case Game::States::Playing:
            return "Playing";
        case Game::States::Lose:
            return "Lose";
        case Game::States::Win:
            return "Win";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "?";
}

void Game::Describe(engine::TypeInfo<Game>& type) {
    // "Win" is looked up by text, and Reset cancels a pending call under the same text, so a
    // rename has to cover both places.
    type.Name("Game")
        .Base<QVBehaviour>()
        .Field("ratePopup", &Game::ratePopup)
        .Field("menuHome", &Game::menuHome)
        .Field("menuGame", &Game::menuGame)
        .Field("menuLose", &Game::menuLose)
        .Field("menuWin", &Game::menuWin)
        .Callable("Win", &Game::Win);
}

void Game::Awake() {
    QVBehaviour::Awake();
    instance = engine::Ref<Game>(this);
}

void Game::OnDestroy() {
    QVBehaviour::OnDestroy();
    // Another Game may have taken the slot in its own Awake; its reference must survive the
    // destruction of this one.
    if (instance.get() == this) instance.reset();
}

void Game::ReportMissingSingletons() {
    // Each singleton is tested separately, so one start lists all the gaps. Nothing is stopped
    // here: Start carries on, and later code checks its pointers for null.
    auto missing = [](bool found, const char* what) {
        if (!found)
            engine::Log::Error(engine::Str("[Game] the scene has no ", what,
                                           " in or before the Game's root; the game cannot run without it"));
    };
    missing(game() != nullptr, "Game");
    missing(dataManager() != nullptr, "DataManager");
    missing(resourcesManager() != nullptr, "ResourcesManager");
    missing(player() != nullptr, "Player");
    missing(cam() != nullptr, "Cam");
}

void Game::Start() {
    ReportMissingSingletons();
    // Entering Home runs Reset, so the first map is in place, if one can be loaded, before Playing
    // is requested.
    if (Game* scene = game()) scene->SetState(States::Home);
    if (nexari::QVRatePopup* popup = ratePopup.get()) {
        popup->onComplete.AddListener(
            [this](bool complete) {
                if (!complete) return;
                // The skin menu grants a random skin when this build has one that can.
                MenuHome* home = menuHome.get();
                AMenu* skins = home ? home->menuSkin.get() : nullptr;
                if (!skins) return;
                // The unlock is found by its callable name, so this code needs no concrete menu
                // type. The first component that offers it is called and the search ends, which
                // keeps it to one call per completed popup.
                for (const auto& c : skins->gameObject().components()) {
                    if (const engine::CallableDesc* call = c->type().FindCallable("UnlockRandomSkin")) {
                        call->call(*c);
                        return;
                    }
                }
            },
            this);
    }
}

bool Game::AbGadsme() const {
    // Without a hub or a testing manager the player counts as outside the sample.
    nexari::QVManager* hub = qvManager();
    nexari::ABTestingManager* ab = hub ? hub->abTestingManager() : nullptr;
    return ab && ab->IsPlayerSample("gadsme");
}

void Game::HideAllMenus() {
    if (MenuHome* m = menuHome.get()) m->Hide();
    if (MenuGame* m = menuGame.get()) m->Hide();
    if (MenuLose* m = menuLose.get()) m->Hide();
    if (MenuWin* m = menuWin.get()) m->Hide();
}

void Game::SetState(States value) {
    // A repeated value would run the steps again: a second Win in a row would move the stored
    // level on twice.
    if (value == _state) return;
    if (value == States::Playing && !_map) {
        // Only a scene without a playable map gets here (its templates failed to load).
        engine::Log::Error("[Game] there is no map to play; the game stays where it is");
        return;
    }
    const States previous = _state;
    // Stored before the event, because a listener may call SetState itself. If Playing is being
    // entered and a listener calls Win, the nested call runs all the Win steps and leaves _state
    // at Win; this outer call then sees the difference and returns without its Playing steps.
    _state = value;
    _onStateChange.Invoke(value);
    // A listener that already moved the state on (a map with no station wins at once) has
    // run the newer state's steps; the older ones would undo them.
    if (_state != value) return;

    Game* scene = game();
    // Clicks on in-game ads are enabled only during play, and the setting is touched only for
    // players in the sample.
    if (scene && scene->AbGadsme())
        engine::VendorClients::InGameAds().SetClicksEnabled(value == States::Playing);

    nexari::QVManager* hub = qvManager();
    nexari::SoundManager* sound = hub ? hub->soundManager() : nullptr;
    // The drum loop belongs to play; no other state keeps it running.
    if (previous == States::Playing && value != States::Lose && sound) sound->PauseEffect("RythmDrums");

    DataManager* data = dataManager();
    ResourcesManager* resources = resourcesManager();
    switch (value) {
        case States::Home:
            HideAllMenus();
            // Display runs before Reset, so during it map() still gives the old level's map, or
            // null at the first Home.
            if (MenuHome* m = menuHome.get()) m->Display();
            Reset();
            break;
        case States::Playing:
            if (hub) hub->OnGameStarted(data ? data->GetLevel() : DataManager::DEFAULT_LEVEL);
            HideAllMenus();
            if (MenuGame* m = menuGame.get()) m->Display();
            break;
        case States::Lose:
            if (hub) hub->OnGameFinished(false);
            HideAllMenus();
            if (sound) {
                // The drum stop above leaves Lose out, so it happens here, just before the Lose
                // sound starts.
                sound->PauseEffect("RythmDrums");
                sound->PlayEffect("Lose", 1.f, "", nexari::SoundManager::kDefaultDelta);
            }
            if (MenuLose* m = menuLose.get()) m->Display();
            break;
        case States::Win:
            if (resources) {
                // Both last-map slots are emptied on a win only; a loss leaves them as they are.
                resources->SetMapLast(nullptr);
                resources->SetMapLastBoss(nullptr);
            }
            if (hub) hub->OnGameFinished(true);
            // The order matters: the hub hears of the win while the store still holds the level
            // just played, and MenuWin is displayed once it has moved on. After winning normal
            // level 5, the win screen finds 6 in the store.
            if (data) data->NextLevel();
            if (sound) sound->PlayEffect("Win", 1.f, "", nexari::SoundManager::kDefaultDelta);
            HideAllMenus();
            if (data) data->AddLastUnlock();
            if (MenuWin* m = menuWin.get()) m->Display();
            break;
        case States::None:
            break;
    }
}

void Game::SetMap(Map* value) {
    _map = engine::Ref<Map>(value);
}

void Game::Win() {
    Game* scene = game();
    if (scene && scene->state() == States::Playing) scene->SetState(States::Win);
}

void Game::Lose() {
    Game* scene = game();
    // The first result stands: a Lose that arrives after Win finds the state no longer Playing and
    // is dropped.
    if (scene && scene->state() == States::Playing) scene->SetState(States::Lose);
}

void Game::Reset() {
    DataManager* data = dataManager();
    // Level 5 does not ask for the popup; level 6 is the first that does, and it is asked for
    // again on each Reset.
    if (data && data->GetLevel() > 5) {
        if (nexari::QVRatePopup* popup = ratePopup.get()) popup->Show(-1);
    }
    if (Map* old = _map.get()) {
        // Switched off first, so that nothing of the old level acts in the frame before it is gone.
        old->gameObject().SetActive(false);
        engine::Destroy(&old->gameObject());
    }
    // Cleared by hand because the destroyed object lingers for a while. If no new map can be made
    // below, _map has to be null, or SetState would accept Playing on the old one.
    _map.reset();
    engine::Tweens::Kill(*this);
    StopAllCoroutines();
    // A boss killed just before Home must not win the next level.
    CancelInvoke("Win");

    ResourcesManager* resources = resourcesManager();
    if (!resources) return;
    std::shared_ptr<const engine::Prefab> prefab = resources->GetMap();
    // At most two tries: the chosen template, then the fallback. If the chosen one already is the
    // fallback, a second try would fail the same way, so the loop ends. When no try yields a Map,
    // _map stays null and Playing is refused.
    for (int attempt = 0; attempt < 2 && prefab; ++attempt) {
        engine::GameObject* copy = engine::Instantiate(prefab, &gameObject().transform());
        Map* map = copy ? copy->GetComponent<Map>() : nullptr;
        if (map) {
            _map = engine::Ref<Map>(map);
            engine::Log::Info(engine::Str("[Game] ", StateName(_state), ": level ",
                                          data ? data->GetLevel() : DataManager::DEFAULT_LEVEL, ", map \"",
                                          prefab->path(), "\""));
            return;
        }
        engine::Log::Error(engine::Str("[Game] map template \"", prefab->path(),
                                       "\" has no Map component; playing \"Maps/Map0\" instead"));
        // Removed at once, so the unusable copy is gone before the fallback is instantiated under
        // the same parent.
        if (copy) engine::DestroyImmediate(copy);
        std::shared_ptr<const engine::Prefab> fallback = resources->FallbackMap();
        if (fallback == prefab) break;
        prefab = fallback;
    }
}

}  // namespace game
