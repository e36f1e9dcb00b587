#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/TouchScreenKeyboard.h"

namespace nexari {
class QVManager;
}

namespace game {

class Game;
class DataManager;
class ResourcesManager;
class Player;
class Cam;

// Base of every game component. Its creation hook gives each component the scene's
// singletons (Game, DataManager, ResourcesManager, Player, Cam) through statics that the
// first waking component fills by scanning the scene's roots in order, stopping after the
// root that holds the Game; the hub comes from QVManager::instance at every creation.
// Also: a quit-aware destruction hook, a delayed callback, the screen scale against the
// 1248 x 2688 reference and a touch-keyboard routine.
class QVBehaviour : public engine::Behaviour {
public:
    static constexpr float kReferenceWidth = 1248.f;
    static constexpr float kReferenceHeight = 2688.f;

    static void Describe(engine::TypeInfo<QVBehaviour>& type) { type.Name("QVBehaviour"); }

    // The scene's singletons (null while the scan has not found them, or once destroyed).
    Game* game() const;
    DataManager* dataManager() const;
    ResourcesManager* resourcesManager() const;
    nexari::QVManager* qvManager() const;
    Player* player() const;
    Cam* cam() const;

    // Calls `lambda` once after `delay` seconds of scaled time (real time with
    // `unscaleTIme`), from a routine on this component: stopping its routines, deactivating
    // its object or destroying it drops the call. A null action is refused with an error.
    void InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme = false);
    // Screen width in pixels / 1248 and height / 2688.
    float ScreenScaleW() const;
    float ScreenScaleH() const;
    // Opens the touch keyboard; once it closes with Done, `action` gets its text (any other
    // status calls nothing).
    void OpenKeyboard(std::function<void(const std::string&)> action, std::string text,
                      engine::TouchScreenKeyboardType keyboardType = engine::TouchScreenKeyboardType::Default,
                      bool autocorrection = true, bool multiline = false, bool secure = false,
                      bool alert = false, std::string textPlaceholder = {}, int characterLimit = 0);

    bool isQuitting() const { return _isQuitting; }

    // Forgets every scene reference (tests that start a fresh engine per case).
    static void ClearSceneReferences();

    // Subclasses that override these call the base first.
    void Awake() override;
    void OnApplicationQuit() override { _isQuitting = true; }
    void OnDestroy() override;

protected:
    // Clean-up that must not run while the application shuts down.
    virtual void OnDestroyNotQuitting() {}

private:
    static bool IsInit();
    static void ScanScene();
    engine::Routine _InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme);
    engine::Routine WaitKeyboardDone();

    static engine::Ref<Game> GAME;
    static engine::Ref<DataManager> DATAMANAGER;
    static engine::Ref<ResourcesManager> RESOURCESMANAGER;
    static engine::Ref<nexari::QVManager> QVMANAGER;
    static engine::Ref<Player> PLAYER;
    static engine::Ref<Cam> CAM;

    bool _isQuitting = false;
    std::shared_ptr<engine::TouchScreenKeyboard> _keyboard;
    std::function<void(const std::string&)> _keyboardAction;
};

}  // namespace game
