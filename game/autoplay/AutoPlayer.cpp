#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/animation/Tween.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTestDriver.h"
#include "engine/vendor/SimulatedAdMediationClient.h"
#include "engine/vendor/VendorClients.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/map/Map.h"
#include "game/map/Step.h"
#include "game/player/Character.h"
#include "game/player/Player.h"
#include "game/robots/Boss.h"
#include "game/robots/Enemy.h"
#include "nexari/RatePopup/QVRatePopup.h"

namespace game {

namespace {

// The drag and the taps use their own pointers, so that a tap never ends a drag.
constexpr int kPanPointer = 1;
constexpr int kTapPointer = 2;
// The avatar turns at most this much per frame, so that a windowed run can be followed.
constexpr float kMaxTurnDegrees = 5.f;
// Game seconds between two remote-button taps.
constexpr float kTapGapSeconds = 0.3f;
// A swapped robot shows its new channel half a second later: it is left alone until then.
constexpr float kSwapSettleSeconds = 0.6f;
// Real seconds a screen is left on show before its button is tapped.
constexpr float kScreenPauseSeconds = 0.8f;
// A walking hostile robot this close (world units) gets a button that stops it at once.
constexpr float kUrgentDistance = 8.f;
// Robots within this much of the nearest one are an equal choice.
constexpr float kNearTie = 2.f;
// Where the finger is put down for a drag: the open view above the remote.
constexpr engine::Vector2 kDragStart{0.5f, 0.6f};
constexpr float kDragMinX = 0.15f, kDragMaxX = 0.85f, kDragMinY = 0.35f, kDragMaxY = 0.8f;
// Game seconds without any progress (a station, a robot out of the fight, a hit on the boss)
// after which the level is given up with the back button, as a stuck player would.
constexpr float kStallSeconds = 40.f;
// What the pan handler turns per screen-scaled pixel.
constexpr float kDegreesPerUnit = 0.1f;
// On a boss map, waking an idle ally waits while a hostile robot walks this close: that one
// is dealt with first.
constexpr float kWakeDangerDistance = 5.5f;

std::string PathOf(engine::GameObject& object) {
    std::string path = object.name;
    for (engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

std::string RemotePath(TypeRemoteButton b) {
    return "Canvas/Game/Remote/" + std::string(TypeRemoteButtonName(b));
}

std::string WithoutClone(std::string name) {
    constexpr std::string_view kClone = "(Clone)";
    if (name.size() >= kClone.size() && name.compare(name.size() - kClone.size(), kClone.size(), kClone) == 0)
        name.erase(name.size() - kClone.size());
    return name;
}

bool Fights(const Enemy* robot, const Step* step) {
    return robot && robot->enabled() && robot->isEnemy && robot->hisStep.get() == step;
}

// The hostile robots of the current station. The station's list drops a robot whose channel
// turns friendly and takes it back when it turns hostile again, unless the list had emptied
// meanwhile; on a normal map the station then ends, but a boss map's station stays open, so
// there its robots are also looked up by the station they belong to.
std::vector<Enemy*> Hostiles(Map& map, Step& step) {
    std::vector<Enemy*> found;
    for (const auto& ref : step.enemies)
        if (Enemy* e = ref.get(); Fights(e, &step)) found.push_back(e);
    if (map.isBossMap()) {
        for (Enemy* e : map.gameObject().GetComponentsInChildren<Enemy>())
            if (Fights(e, &step) && std::find(found.begin(), found.end(), e) == found.end())
                found.push_back(e);
    }
    return found;
}

// What to press on a robot about to hit, best first: out of the fight at once, then pushed
// back, then a channel swap (which takes half a second and may come out hostile again).
constexpr TypeRemoteButton kUrgentOrder[] = {TypeRemoteButton::Power, TypeRemoteButton::Sound,
                                             TypeRemoteButton::Three, TypeRemoteButton::Two,
                                             TypeRemoteButton::One,   TypeRemoteButton::Swap};

// Powers that reach every robot around their target, allies included (the black hole, the
// orbital strike, the tornado, the ice spikes). On a boss map only allies hurt the boss, so
// the driver keeps these for normal maps.
bool ReachesAround(TypeRemoteButton b) {
    return b == TypeRemoteButton::Three || b == TypeRemoteButton::Five || b == TypeRemoteButton::Six ||
           b == TypeRemoteButton::Seven;
}

}  // namespace

void AutoPlayer::Describe(engine::TypeInfo<AutoPlayer>& type) {
    type.Name("AutoPlayer").Field("levels", &AutoPlayer::levels);
}

AutoPlayer* AutoPlayer::Launch(int levelCount, uint64_t seed) {
    engine::GameObject* object = engine::GameObject::Create("Autoplay");
    engine::DontDestroyOnLoad(object);
    auto* driver = object->AddComponent<AutoPlayer>();
    driver->levels = std::max(levelCount, 1);
    driver->SetSeed(seed);
    return driver;
}

void AutoPlayer::Update() {
    Game* g = Game::instance.get();
    if (!g || _played >= levels) return;
    if (CloseFinishedAd()) return;
    const int state = static_cast<int>(g->state());
    if (state != _lastState) {
        OnStateEntered(*g, state);
        _lastState = state;
        if (_played >= levels) return;
    }
    switch (g->state()) {
        case Game::States::Home:
            PlayHome();
            break;
        case Game::States::Playing:
            PlayLevel(*g);
            break;
        case Game::States::Win:
        case Game::States::Lose:
            PlayEnd(*g);
            break;
        default:
            break;
    }
}

void AutoPlayer::OnStateEntered(Game& game, int state) {
    const auto entered = static_cast<Game::States>(state);
    _waitReal = kScreenPauseSeconds;
    _claimTried = false;
    if (entered == Game::States::Playing) {
        _levelStart = engine::Time::time();
        const DataManager* data = game.gameObject().GetComponent<DataManager>();
        _level = data ? data->GetLevel() : 0;
        Map* map = game.map();
        _mapName = map ? WithoutClone(map->gameObject().name) : "?";
        _chosen.reset();
        _waitSeconds = 0;
        _gaveUp = false;
        _progressAt = _levelStart;
        _progressStep = -2;
        _progressFighting = 0;
        _progressBossHp = 0;
        return;
    }
    ReleasePan();
    const bool ended = entered == Game::States::Win || entered == Game::States::Lose ||
                       (entered == Game::States::Home && _gaveUp);
    if (ended && _lastState == static_cast<int>(Game::States::Playing)) {
        char line[256];
        std::snprintf(line, sizeof line, "autoplay: level %d %s %s in %.1f s", _level, _mapName.c_str(),
                      entered == Game::States::Win ? "won" : "lost", engine::Time::time() - _levelStart);
        _lines.emplace_back(line);
        std::printf("%s\n", line);
        std::fflush(stdout);
        if (++_played >= levels) engine::Application::Quit(0);
    }
}

bool AutoPlayer::CloseFinishedAd() {
    auto* ads = dynamic_cast<engine::SimulatedAdMediationClient*>(&engine::VendorClients::Ads());
    if (!ads || !ads->isShowingAd()) return false;
    ReleasePan();
    // As a player does: the close button once the countdown is over.
    if (ads->overlay().secondsLeft <= 0) ads->RequestCloseAd();
    return true;
}

bool AutoPlayer::CloseRatePopup() {
    for (nexari::QVRatePopup* popup : engine::FindObjectsOfType<nexari::QVRatePopup>()) {
        engine::GameObject* window = popup->_starsWindow.get();
        engine::Button* close = popup->_bStarClose.get();
        if (window && close && window->activeInHierarchy()) return TapObject(close->gameObject());
    }
    return false;
}

void AutoPlayer::PlayHome() {
    if (_waitReal > 0) {
        _waitReal -= engine::Time::unscaledDeltaTime();
        return;
    }
    if (CloseRatePopup() || TapWidget("Canvas/Home/bPlay")) _waitReal = kScreenPauseSeconds;
}

void AutoPlayer::PlayEnd(Game& game) {
    if (_waitReal > 0) {
        _waitReal -= engine::Time::unscaledDeltaTime();
        return;
    }
    if (game.state() == Game::States::Lose) {
        if (TapWidget("Canvas/Lose/bRetry")) _waitReal = kScreenPauseSeconds;
        return;
    }
    // A power offered on the win screen is claimed first (a rewarded ad); once tried, the
    // screen's own buttons go on.
    if (!_claimTried) {
        _claimTried = true;
        if (TapWidget("Canvas/Win/PowerMenu/bClaim")) {
            _waitReal = kScreenPauseSeconds;
            return;
        }
    }
    std::vector<std::string> shown;
    for (const char* path : {"Canvas/Win/bNext", "Canvas/Win/bNoThx", "Canvas/Win/bLoseIt"})
        if (engine::UiTestDriver::FindByPath(path)) shown.emplace_back(path);
    if (shown.empty()) return;
    const std::string& pick = shown[std::uniform_int_distribution<size_t>(0, shown.size() - 1)(_random)];
    if (TapWidget(pick)) _waitReal = kScreenPauseSeconds;
}

void AutoPlayer::PlayLevel(Game& game) {
    Player* player = engine::FindObjectOfType<Player>();
    Map* map = game.map();
    Step* step = map ? map->currentStep() : nullptr;
    if (!player || !player->character || !player->aimStartPos() || !step) {
        ReleasePan();
        return;
    }
    if (_waitSeconds > 0) _waitSeconds -= engine::Time::deltaTime();
    if (Stalled(*map, *step)) {
        ReleasePan();
        if (!_gaveUp && TapWidget("Canvas/Game/bBack")) {
            _gaveUp = true;
            ReportStall(*map, *step);
        }
        return;
    }
    // Only allied robots hurt the boss: the idle ones beside the avatar are woken with the
    // Power button first.
    if (map->isBossMap() && WakeIdleAlly(*player, *map, *step)) return;
    Enemy* robot = ChooseRobot(game);
    if (!robot) {
        ReleasePan();
        return;
    }
    // Whatever fighting robot the laser is on when it is as near as the chosen one will do.
    Enemy* aimed = player->target();
    const engine::Vector3 from = player->character->transform().position();
    const auto distance = [&](const Enemy* e) { return glm::length(e->transform().position() - from); };
    if (Fights(aimed, step) && !Settling(aimed) && distance(aimed) <= distance(robot) + kNearTie) {
        ReleasePan();
        if (_waitSeconds <= 0 && TapButtonOn(*player, *aimed)) _waitSeconds = kTapGapSeconds;
        return;
    }
    const engine::Vector3 centre =
        robot->transform().position() + engine::vec3::up * 1.2f * robot->transform().localScale().y;
    TurnTowards(*player, centre);
}

bool AutoPlayer::Stalled(Map& map, Step& step) {
    int fighting = 0;
    for (const auto& ref : step.enemies)
        if (Fights(ref.get(), &step)) ++fighting;
    const Boss* boss = map.boss.get();
    const float bossHp = boss ? boss->hp : 0;
    const float now = engine::Time::time();
    if (map.actualStep() != _progressStep || fighting < _progressFighting || bossHp < _progressBossHp) {
        _progressAt = now;
    }
    _progressStep = map.actualStep();
    _progressFighting = fighting;
    _progressBossHp = bossHp;
    return now - _progressAt > kStallSeconds;
}

void AutoPlayer::ReportStall(Map& map, Step& step) const {
    std::string robots;
    for (const Enemy* e : Hostiles(map, step)) {
        const engine::Vector3 p = e->transform().position();
        robots += engine::Str(robots.empty() ? "" : ", ", e->gameObject().name, " at (", p.x, ", ", p.y, ", ",
                              p.z, ")", e->activated ? " walking" : " standing");
    }
    const Player* player = engine::FindObjectOfType<Player>();
    const engine::Vector3 at =
        player && player->character ? player->character->transform().position() : engine::vec3::zero;
    engine::Log::Warning(engine::Str("autoplay: level ", _level, " ", _mapName, " made no progress for ",
                                     kStallSeconds, " s at station ", map.actualStep() + 1, " (avatar at (",
                                     at.x, ", ", at.y, ", ", at.z, ")); left with the back button; hostile: ",
                                     robots.empty() ? std::string("none") : robots),
                         "game");
}

bool AutoPlayer::Settling(const Enemy* robot) const {
    return robot && _swapped.get() == robot && engine::Time::time() < _swapSettledAt;
}

bool AutoPlayer::WakeIdleAlly(Player& player, Map& map, Step& step) {
    if (player.powerLimit() < 1) return false;
    const engine::Vector3 from = player.character->transform().position();
    for (const Enemy* e : Hostiles(map, step))
        if (e->activated && glm::length(e->transform().position() - from) < kWakeDangerDistance) return false;
    // The idle ally the aim is nearest to, so that the avatar turns as little as possible.
    const engine::Vector3 aim = player.aimStartPos()->forward();
    Enemy* best = nullptr;
    float bestDot = -2;
    for (Enemy* e : map.gameObject().GetComponentsInChildren<Enemy>()) {
        if (!e->enabled() || !e->isAlly || e->isEnemy || e->hisStep || e->activated) continue;
        engine::Vector3 d = e->transform().position() - player.aimStartPos()->position();
        if (glm::length(d) < 1e-3f) continue;
        const float dot = glm::dot(glm::normalize(d), aim);
        if (dot > bestDot) {
            bestDot = dot;
            best = e;
        }
    }
    if (!best) return false;
    Enemy* aimed = player.target();
    if (aimed && aimed->isAlly && !aimed->isEnemy && !aimed->hisStep && !aimed->activated) {
        ReleasePan();
        if (_waitSeconds <= 0 && TapWidget(RemotePath(TypeRemoteButton::Power))) {
            _used |= TypeRemoteButton::Power;
            _waitSeconds = kTapGapSeconds;
        }
        return true;
    }
    TurnTowards(player,
                best->transform().position() + engine::vec3::up * 1.2f * best->transform().localScale().y);
    return true;
}

Enemy* AutoPlayer::ChooseRobot(Game& game) {
    Map* map = game.map();
    Step* step = map ? map->currentStep() : nullptr;
    if (!step) return nullptr;
    Player* player = engine::FindObjectOfType<Player>();
    const engine::Vector3 from =
        player && player->character ? player->character->transform().position() : engine::vec3::zero;
    std::vector<std::pair<float, Enemy*>> candidates;
    for (Enemy* e : Hostiles(*map, *step))
        if (!Settling(e)) candidates.emplace_back(glm::length(e->transform().position() - from), e);
    if (candidates.empty()) return nullptr;
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // The nearest robot is the danger; among robots about as near, keep the one being dealt with.
    size_t near = 1;
    while (near < candidates.size() && candidates[near].first - candidates[0].first < kNearTie) ++near;
    for (size_t i = 0; i < near; ++i)
        if (candidates[i].second == _chosen.get()) return _chosen.get();
    _chosen =
        engine::Ref<Enemy>(candidates[std::uniform_int_distribution<size_t>(0, near - 1)(_random)].second);
    return _chosen.get();
}

void AutoPlayer::TurnTowards(Player& player, const engine::Vector3& point) {
    engine::Transform& avatar = player.character->transform();
    engine::Vector3 d = point - player.aimStartPos()->position();
    if (glm::length(d) < 1e-4f) return;
    d = glm::normalize(d);
    if (engine::Transform* parent = avatar.parent()) d = parent->InverseTransformDirection(d);
    const float yaw = std::atan2(d.x, d.z) * engine::kRad2Deg;
    const float pitch = -std::asin(std::clamp(d.y, -1.f, 1.f)) * engine::kRad2Deg;
    const engine::Vector3 now = avatar.localEulerAngles();
    const float yawTurn =
        std::clamp(engine::mathf::DeltaAngle(now.y, yaw), -kMaxTurnDegrees, kMaxTurnDegrees);
    const float pitchTurn =
        std::clamp(engine::mathf::DeltaAngle(now.x, pitch), -kMaxTurnDegrees, kMaxTurnDegrees);

    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const float scale = height / 2688.f;
    if (_pan == Pan::Idle) {
        _finger = {width * kDragStart.x, height * kDragStart.y};
        engine::Input::InjectPointerDown(kPanPointer, _finger);
        _pan = Pan::Dragging;
        return;
    }
    const engine::Vector2 next =
        _finger + engine::Vector2{yawTurn / kDegreesPerUnit * scale, -pitchTurn / kDegreesPerUnit * scale};
    if (next.x < width * kDragMinX || next.x > width * kDragMaxX || next.y < height * kDragMinY ||
        next.y > height * kDragMaxY) {
        ReleasePan();  // lift the finger and put it down again in the middle
        return;
    }
    if (next == _finger) return;
    _finger = next;
    engine::Input::InjectPointerMove(kPanPointer, _finger);
}

void AutoPlayer::ReleasePan() {
    if (_pan != Pan::Dragging) return;
    engine::Input::InjectPointerUp(kPanPointer, _finger);
    _pan = Pan::Idle;
}

bool AutoPlayer::Usable(Player& player, Enemy& robot, TypeRemoteButton b) const {
    const bool atStation = static_cast<bool>(robot.hisStep);
    switch (b) {
        case TypeRemoteButton::Power:
            return player.powerLimit() >= 1 && atStation && robot.isEnemy && !robot.isSono;
        case TypeRemoteButton::Swap:
            return atStation && !robot.isSono && robot.canSwap;
        case TypeRemoteButton::Sound:
            return atStation && robot.isSono;
        case TypeRemoteButton::Bonus:
            return atStation && player.currentBonus != Bonus::None;
        default:
            return atStation;
    }
}

bool AutoPlayer::TapButtonOn(Player& player, Enemy& robot) {
    std::vector<TypeRemoteButton> owned;
    for (TypeRemoteButton b : kAllRemoteButtons) {
        if (!player.HaveButton(b)) continue;
        if (!engine::UiTestDriver::FindByPath(RemotePath(b))) continue;
        owned.push_back(b);
    }
    if (owned.empty()) return false;
    if (_rotation == 0) _rotation = std::uniform_int_distribution<size_t>(0, owned.size() - 1)(_random) + 1;
    const float distance =
        glm::length(robot.transform().position() - player.character->transform().position());
    const bool walking = robot.activated;
    auto tap = [&](TypeRemoteButton b) {
        if (!TapWidget(RemotePath(b))) return false;
        _used |= b;
        if (b == TypeRemoteButton::Swap) {
            _swapped = engine::Ref<Enemy>(&robot);
            _swapSettledAt = engine::Time::time() + kSwapSettleSeconds;
        }

        return true;
    };
    Map* map = Game::instance ? Game::instance->map() : nullptr;
    const bool bossMap = map && map->isBossMap();
    const bool urgent = walking && distance < kUrgentDistance;
    if (urgent) {
        auto tryOrder = [&](const auto& order) {
            for (TypeRemoteButton b : order)
                if (player.HaveButton(b) && Usable(player, robot, b) && !(bossMap && ReachesAround(b)) &&
                    tap(b))
                    return true;
            return false;
        };
        if (tryOrder(kUrgentOrder)) return true;
    }
    // Otherwise every owned button in turn, so that each one gets used; the one that makes a
    // walking robot faster only while it still stands.
    for (size_t i = 0; i < owned.size(); ++i) {
        const size_t index = (_rotation + i) % owned.size();
        const TypeRemoteButton b = owned[index];
        if (!Usable(player, robot, b) || (walking && b == TypeRemoteButton::Minus)) continue;
        // On a boss map only allied robots hurt the boss: charges are kept for robots that come close.
        if (bossMap && !urgent && b == TypeRemoteButton::Power) continue;
        if (bossMap && ReachesAround(b)) continue;
        if (!tap(b)) continue;
        _rotation = index + 1;
        return true;
    }
    return false;
}

bool AutoPlayer::TapWidget(const std::string& path) {
    engine::GameObject* widget = engine::UiTestDriver::FindByPath(path);
    if (!widget) return false;
    return TapObject(*widget);
}

bool AutoPlayer::TapObject(engine::GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    if (auto* button = object.GetComponent<engine::Button>(); button && !button->IsInteractable())
        return false;
    const std::optional<engine::Vector2> centre = engine::UiTestDriver::ScreenCentre(PathOf(object));
    if (!centre) return false;
    engine::Input::InjectPointerDown(kTapPointer, *centre);
    engine::Input::InjectPointerUp(kTapPointer, *centre);
    return true;
}

}  // namespace game
