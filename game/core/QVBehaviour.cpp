/*
 * Gives components their shared singletons and a few helpers. Awake takes the hub from
 * QVManager::instance and, while no Game is known, has ScanScene fill the static references that
 * the accessors read. Delayed callbacks and the keyboard wait run as coroutines on the component
 * that asked for them. OnDestroy forwards to OnDestroyNotQuitting unless OnApplicationQuit has set
 * the flag first.
 */
#include "game/core/QVBehaviour.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Screen.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/ResourcesManager.h"
#include "game/player/Cam.h"
#include "game/player/Player.h"
#include "nexari/QVManager.h"

namespace game {

engine::Ref<Game> QVBehaviour::GAME;
engine::Ref<DataManager> QVBehaviour::DATAMANAGER;
engine::Ref<ResourcesManager> QVBehaviour::RESOURCESMANAGER;
engine::Ref<nexari::QVManager> QVBehaviour::QVMANAGER;
engine::Ref<Player> QVBehaviour::PLAYER;
engine::Ref<Cam> QVBehaviour::CAM;

Game* QVBehaviour::game() const {
    return GAME.get();
}
DataManager* QVBehaviour::dataManager() const {
    return DATAMANAGER.get();
}
ResourcesManager* QVBehaviour::resourcesManager() const {
    return RESOURCESMANAGER.get();
}
nexari::QVManager* QVBehaviour::qvManager() const {
    return QVMANAGER.get();
}
Player* QVBehaviour::player() const {
    return PLAYER.get();
}
Cam* QVBehaviour::cam() const {
    return CAM.get();
}

void QVBehaviour::ClearSceneReferences() {
    GAME.reset();
    DATAMANAGER.reset();
    RESOURCESMANAGER.reset();
    QVMANAGER.reset();
    PLAYER.reset();
    CAM.reset();
}

bool QVBehaviour::IsInit() {
    // The Game alone decides: once it is found, another singleton that is still missing is not
    // searched for again.
    return GAME.get() != nullptr;
}

namespace {
template <class T>
void FillFrom(engine::Ref<T>& slot, engine::GameObject& root) {
    if (!slot) slot = engine::Ref<T>(root.GetComponentInChildren<T>(true));
}
}  // namespace

void QVBehaviour::ScanScene() {
    // A static filled from an earlier root is never replaced; the scan ends at the Game's root.
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        if (!root) continue;
        FillFrom(GAME, *root);
        FillFrom(DATAMANAGER, *root);
        FillFrom(RESOURCESMANAGER, *root);
        FillFrom(PLAYER, *root);
        FillFrom(CAM, *root);
        // Tested after all five slots, so singletons in the Game's own root are still picked up.
        // With the Game in the second root and a Player only in the third, player() stays null.
        if (GAME) return;
    }
}

void QVBehaviour::Awake() {
    // Refreshed ahead of the early return, so a hub that appears after the scan still reaches the
    // accessors. In a scene without a Game, each waking component scans again.
    QVMANAGER = nexari::QVManager::instance;
    if (IsInit()) return;
    ScanScene();
}

void QVBehaviour::OnDestroy() {
    if (!_isQuitting) OnDestroyNotQuitting();
}

void QVBehaviour::InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme) {
    // Calling an empty std::function throws, and that would happen only after the delay, far from
    // the faulty caller.
    if (!lambda) {
        engine::Log::Error(engine::Str("[QVBehaviour] InvokeCallback on ", gameObject().name,
                                       " refused: the action is empty"));
        return;
    }
    StartCoroutine(_InvokeCallback(delay, std::move(lambda), unscaleTIme));
}

// The parameters are taken by value so that the coroutine frame owns the lambda during the wait; a
// reference would dangle once InvokeCallback returned.
engine::Routine QVBehaviour::_InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme) {
    if (unscaleTIme) {
        auto wait = engine::WaitForSecondsRealtime(delay);
        co_await wait;
    } else {
        auto wait = engine::WaitForSeconds(delay);
        co_await wait;
    }
    lambda();
}

float QVBehaviour::ScreenScaleW() const {
    // A screen 624 pixels wide gives 0.5.
    return static_cast<float>(engine::Screen::width()) / kReferenceWidth;
}
float QVBehaviour::ScreenScaleH() const {
    return static_cast<float>(engine::Screen::height()) / kReferenceHeight;
}

void QVBehaviour::OpenKeyboard(std::function<void(const std::string&)> action, std::string text,
                               engine::TouchScreenKeyboardType keyboardType, bool autocorrection,
                               bool multiline, bool secure, bool alert, std::string textPlaceholder,
                               int characterLimit) {
    _keyboardAction = std::move(action);
    _keyboard = engine::TouchScreenKeyboard::Open(std::move(text), keyboardType, autocorrection, multiline,
                                                  secure, alert, std::move(textPlaceholder), characterLimit);
    // With no keyboard no wait is started, so this request calls nothing.
    if (!_keyboard) return;
    StartCoroutine(WaitKeyboardDone());
}

engine::Routine QVBehaviour::WaitKeyboardDone() {
    // The local shared_ptr keeps this keyboard alive through the wait, even if a later
    // OpenKeyboard replaces _keyboard.
    std::shared_ptr<engine::TouchScreenKeyboard> keyboard = _keyboard;
    while (keyboard && keyboard->active()) {
        auto next = engine::NextFrame();
        co_await next;
    }
    if (keyboard && keyboard->status() == engine::TouchScreenKeyboard::Status::Done && _keyboardAction)
        _keyboardAction(keyboard->text());
}

}  // namespace game
