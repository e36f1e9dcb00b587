#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/player/TypeRemoteButton.h"

namespace engine {
class GameObject;
}

namespace game {

class Enemy;
class Game;
class Map;
class Step;
class Player;

// A test driver that plays levels by itself the way a player would: it reads the scene to
// decide, and acts only through engine input (pan drags to turn the avatar onto a hostile
// robot of the current station, taps on the remote's button widgets and on the screens'
// buttons). It never sets game state. Each finished level prints one line to stdout,
// "autoplay: level <L> <map name> won|lost in <seconds> s" (a level that stops making progress
// is left with the back button and counts as lost, after a warning line naming the station's
// hostile robots and where they are); after `levels` of them the
// application quits with exit code 0. Its own choices come from `seed`.
class AutoPlayer : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<AutoPlayer>& type);

    // A persistent object carrying the driver, for the app's --autoplay.
    static AutoPlayer* Launch(int levels, uint64_t seed);

    // Levels to play before quitting (1 and up).
    int levels = 1;
    // Buttons tapped so far, as a set (what the rotation has covered).
    TypeRemoteButton usedButtons() const { return _used; }
    // The lines printed so far.
    const std::vector<std::string>& lines() const { return _lines; }

    void SetSeed(uint64_t seed) { _random.seed(seed); }
    void Update() override;

private:
    enum class Pan { Idle, Dragging };

    void OnStateEntered(Game& game, int state);
    void PlayHome();
    void PlayLevel(Game& game);
    void PlayEnd(Game& game);
    bool CloseFinishedAd();
    bool CloseRatePopup();
    Enemy* ChooseRobot(Game& game);
    void TurnTowards(Player& player, const engine::Vector3& point);
    void ReleasePan();
    bool TapButtonOn(Player& player, Enemy& robot);
    bool TapWidget(const std::string& path);
    bool TapObject(engine::GameObject& object);
    bool Usable(Player& player, Enemy& robot, TypeRemoteButton button) const;
    // True once the level has made no progress for a long while (robots out of reach).
    bool Stalled(Map& map, Step& step);
    // A warning line naming the level, the station and its hostile robots, for a stall.
    void ReportStall(Map& map, Step& step) const;
    // A robot just swapped, whose new channel has not shown yet.
    bool Settling(const Enemy* robot) const;
    // On a boss map: turns onto an idle ally and wakes it with the Power button. False when
    // there is none to wake, no charge left, or a hostile robot is too close for it.
    bool WakeIdleAlly(Player& player, Map& map, Step& step);

    std::mt19937_64 _random{0};
    int _lastState = -1;
    int _played = 0;
    int _level = 0;
    std::string _mapName;
    float _levelStart = 0;
    float _waitSeconds = 0;    // game time before the next tap
    float _waitReal = 0;       // real time before the next tap on a screen
    bool _claimTried = false;  // the win screen's power offer was tapped (or was not there)
    bool _gaveUp = false;      // the level was left with the back button (counted as lost)
    float _progressAt = 0;     // game time of the level's last progress
    int _progressStep = -2;
    int _progressFighting = 0;
    float _progressBossHp = 0;
    engine::Ref<Enemy> _chosen;
    engine::Ref<Enemy> _swapped;
    float _swapSettledAt = 0;
    Pan _pan = Pan::Idle;
    engine::Vector2 _finger{0, 0};
    size_t _rotation = 0;
    TypeRemoteButton _used = TypeRemoteButton::None;
    std::vector<std::string> _lines;
};

}  // namespace game
