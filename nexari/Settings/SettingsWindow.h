#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Prefab;
class Slider;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace nexari {

class LangSelector;
class QVManager;
class SettingsDebugWindow;

// The framework's options screen: sound and music switches with volume sliders (0..10),
// vibration, the language list, data privacy and the version line, whose double tap
// opens the debug window. Built once by Init; hidden between uses.
class SettingsWindow : public engine::Behaviour {
public:
    static const engine::Color COLOR_ON;
    static const engine::Color COLOR_OFF;
    // Two taps on the version line closer than this (unscaled seconds) open the debug window.
    static constexpr float kDoubleTapSeconds = 0.3f;

    engine::Ref<engine::Button> bClose, bCloseBlackBG, bDataPrivacy;
    engine::Ref<engine::GameObject> buttonsParent, panelBts;
    engine::Ref<engine::GameObject> soundEffectsParent;
    engine::Ref<engine::Toggle> bSoundEffect;
    engine::Ref<engine::Slider> sSoundEffect;
    engine::Ref<engine::GameObject> soundMusicParent;
    engine::Ref<engine::Toggle> bSoundMusic;
    engine::Ref<engine::Slider> sSoundMusic;
    engine::Ref<engine::Toggle> bVibration;
    engine::Ref<engine::Button> bLang;
    engine::Ref<engine::Image> iLang;
    engine::Ref<engine::Transform> langsContent;
    // The first is the "EN" button and the look of every other flag.
    std::vector<engine::Ref<LangSelector>> langSelectors;
    // The template copied for every flag but "EN" (the engine copies templates, not live objects).
    std::shared_ptr<const engine::Prefab> pfLangSelector;
    engine::Ref<engine::Text> tVersion;
    engine::Ref<engine::Button> bVersion;
    engine::Ref<SettingsDebugWindow> debugWindow;

    static void Describe(engine::TypeInfo<SettingsWindow>& type);

    // Takes the hub and hides the window until Show.
    void Awake() override;
    // Builds every control; called once, right after the window is created.
    virtual void Init();
    // Opens the window on its main controls.
    void Show();

protected:
    void UpdateCanvasScaler();
    void InitLangs();
    void InitButtons();
    void InitVibration();
    void InitSounds();
    void InitVersion();
    // Links a switch with its volume slider (see the .cpp for how the two stop each other).
    void InitToggleSliderCallbacks(engine::Toggle* toggle, std::function<void(bool)> onToggle,
                                   engine::Slider* slider, std::function<void(float)> onSlider);
    void OnVersionTap();
    void CloseLangs();

    // Unscaled seconds of the last tap on the version line.
    double _versionLastClick = 0;
    engine::Ref<QVManager> qvManager;
};

}  // namespace nexari
