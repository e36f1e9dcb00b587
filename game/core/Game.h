#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"

namespace nexari {
class QVRatePopup;
}

namespace game {

class Map;
class MenuHome;
class MenuGame;
class MenuLose;
class MenuWin;

// The scene's game controller: owns the game state, raises the state-change event, switches
// the four screens, instantiates the map of the next level and reports game start and end
// to the hub.
class Game : public QVBehaviour {
public:
    enum class States : int { None = 0, Home = 1, Playing = 2, Lose = 3, Win = 4 };
    // Carries the new state; raised after it is stored and before the state's own steps.
    class StateEvent : public engine::Event<States> {};

    // Won normal levels counted before a boss map is due; also the number of boss pips.
    static constexpr int STEP_BEFORE_BOSS = 7;
    static engine::Ref<Game> instance;

    engine::Ref<nexari::QVRatePopup> ratePopup;
    engine::Ref<MenuHome> menuHome;
    engine::Ref<MenuGame> menuGame;
    engine::Ref<MenuLose> menuLose;
    engine::Ref<MenuWin> menuWin;

    static void Describe(engine::TypeInfo<Game>& type);

    States state() const { return _state; }
    // The state machine: a new value is stored, onStateChange raised, then that state's
    // steps run (Home: screens and the next map; Playing: game start; Lose/Win: game end).
    // Setting the current state again does nothing.
    void SetState(States value);
    StateEvent& onStateChange() { return _onStateChange; }

    // The map instance of the current level (null before the first Home).
    Map* map() const { return _map.get(); }
    void SetMap(Map* value);

    // Win/Lose of the scene's Game, only while it is Playing. Win is callable by name.
    void Win();
    void Lose();
    // Prepares the next level: the rate popup above level 5, the old map destroyed, this
    // component's tweens and routines and its pending "Win" dropped, the next map instantiated.
    void Reset();
    // Whether the player belongs to the in-game advertising sample "gadsme".
    bool AbGadsme() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HideAllMenus();
    void ReportMissingSingletons();

    States _state = States::None;
    StateEvent _onStateChange;
    engine::Ref<Map> _map;
};

const char* StateName(Game::States state);

}  // namespace game
