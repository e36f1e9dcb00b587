/*
 * Fills the options screen from stored settings and wires its controls back to the managers
 * reached through the QVManager hub. Awake has to run before Init, because the Init steps read
 * qvManager. The language, vibration and sound steps hide whatever the config or the language
 * tables do not offer, and Init then looks at what is left to decide on the shared panel.
 * Callbacks look the managers up again at the moment of use instead of keeping pointers from
 * setup. Sound changes pass through InitToggleSliderCallbacks to SoundManager, which stores them.
 */
#include "nexari/Settings/SettingsWindow.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Screen.h"
#include "engine/resources/Prefab.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "nexari/ABTestingManager.h"
#include "nexari/AdsManager.h"
#include "nexari/I18n/I18nManager.h"
#include "nexari/I18n/I18nResourcesManager.h"
#include "nexari/I18n/LangSelector.h"
#include "nexari/QVConfig.h"
#include "nexari/QVDataManager.h"
#include "nexari/QVManager.h"
#include "nexari/Settings/SettingsDebugWindow.h"
#include "nexari/Sound/SoundManager.h"
#include "nexari/Utils/SpriteFields.h"
#include "nexari/VibrationManager.h"

namespace nexari {

const engine::Color SettingsWindow::COLOR_ON = engine::Color(1, 1, 1, 1);
const engine::Color SettingsWindow::COLOR_OFF = engine::Color(0.7f, 0.7f, 0.7f, 1);

namespace {
// Sliders run from 0 to 10 while SoundManager works from 0 to 1: a stored volume of 0.7 is shown
// as 7, and a slider left at 3 is stored as 0.3.
constexpr float kSliderScale = 10;

// Accepts null, so a control that is not assigned is skipped.
void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
// Gives the object that carries a component, or null for an empty reference, so the result can go
// straight into SetActive or ActiveSelf.
template <class C>
engine::GameObject* ObjectOf(const engine::Ref<C>& component) {
    C* c = component.get();
    return c ? &c->gameObject() : nullptr;
}
// Reads the object's own flag, not its visibility on screen, so a control inside a hidden window
// can still count as active. Null counts as inactive.
bool ActiveSelf(engine::GameObject* object) {
    return object && object->activeSelf();
}

// Pairs the current sprite with the path derived from the current language. Without a language
// manager the handle is empty.
engine::SpriteHandle CurrentFlag(I18nManager* i18n) {
    if (!i18n) return {};
    return SpriteHandleOf(i18n->GetCurrentSprite(), I18nResourcesManager::SpritePath(i18n->GetLanguage()));
}
}  // namespace

// Members listed here can be filled from template data under these names. qvManager and
// _versionLastClick are runtime state and stay out.
void SettingsWindow::Describe(engine::TypeInfo<SettingsWindow>& type) {
    type.Name("SettingsWindow")
        .Field("bClose", &SettingsWindow::bClose)
        .Field("bCloseBlackBG", &SettingsWindow::bCloseBlackBG)
        .Field("bDataPrivacy", &SettingsWindow::bDataPrivacy)
        .Field("buttonsParent", &SettingsWindow::buttonsParent)
        .Field("panelBts", &SettingsWindow::panelBts)
        .Field("soundEffectsParent", &SettingsWindow::soundEffectsParent)
        .Field("bSoundEffect", &SettingsWindow::bSoundEffect)
        .Field("sSoundEffect", &SettingsWindow::sSoundEffect)
        .Field("soundMusicParent", &SettingsWindow::soundMusicParent)
        .Field("bSoundMusic", &SettingsWindow::bSoundMusic)
        .Field("sSoundMusic", &SettingsWindow::sSoundMusic)
        .Field("bVibration", &SettingsWindow::bVibration)
        .Field("bLang", &SettingsWindow::bLang)
        .Field("iLang", &SettingsWindow::iLang)
        .Field("langsContent", &SettingsWindow::langsContent)
        .Field("langSelectors", &SettingsWindow::langSelectors)
        .Field("pfLangSelector", &SettingsWindow::pfLangSelector)
        .Field("tVersion", &SettingsWindow::tVersion)
        .Field("bVersion", &SettingsWindow::bVersion)
        .Field("debugWindow", &SettingsWindow::debugWindow);
}

void SettingsWindow::Awake() {
    qvManager = QVManager::instance;
    gameObject().SetActive(false);
}

// Resets both panels as well as showing the window, because closing it leaves them as they were: a
// window closed on the language list would otherwise reopen there.
void SettingsWindow::Show() {
    gameObject().SetActive(true);
    SetActive(buttonsParent.get(), true);
    SetActive(langsContent ? &langsContent->gameObject() : nullptr, false);
}

// Meant for a single run: a second one would instantiate another set of language flags.
void SettingsWindow::Init() {
    UpdateCanvasScaler();
    InitLangs();
    InitButtons();
    InitVibration();
    InitSounds();
    InitVersion();
    // Has to follow the steps above, since they set the flags read here. One available control out
    // of the four is enough to keep the panel. The window itself may be hidden at this point,
    // which is why the controls' own flags are tested.
    SetActive(panelBts.get(), ActiveSelf(soundEffectsParent.get()) || ActiveSelf(soundMusicParent.get()) ||
                                  ActiveSelf(ObjectOf(bVibration)) || ActiveSelf(ObjectOf(bLang)));
    if (SettingsDebugWindow* debug = debugWindow.get()) debug->Init();
}

// Picks the scaling by orientation: 1920x1080 gives 0.69, while 1080x1920 and a square screen give
// 0. The size is sampled when this runs, so a later change of screen size needs another call.
void SettingsWindow::UpdateCanvasScaler() {
    engine::CanvasScaler* scaler = GetComponentInParent<engine::CanvasScaler>();
    if (!scaler) return;
    scaler->matchWidthOrHeight = engine::Screen::width() > engine::Screen::height() ? 0.69f : 0.f;
}

void SettingsWindow::CloseLangs() {
    SetActive(buttonsParent.get(), true);
    SetActive(langsContent ? &langsContent->gameObject() : nullptr, false);
}

// Offers a language choice only when there are at least two tables. With none or one, the button
// is hidden and no flag is created or wired. A missing hub or manager counts as zero tables.
void SettingsWindow::InitLangs() {
    QVManager* hub = qvManager.get();
    I18nManager* i18n = hub ? hub->i18nManager() : nullptr;
    I18nResourcesManager* tables = i18n ? i18n->i18NResourcesManager.get() : nullptr;
    const size_t count = tables ? tables->i18ns.size() : 0;
    SetActive(ObjectOf(bLang), count > 1);
    if (count < 2) return;
    if (engine::Image* flag = iLang.get()) flag->sprite = CurrentFlag(i18n);
    if (engine::Button* button = bLang.get()) {
        button->onClick.AddListener(
            [this] {
                SetActive(buttonsParent.get(), false);
                SetActive(langsContent ? &langsContent->gameObject() : nullptr, true);
            },
            this);
    }
    // Runs after a flag is chosen. The picture comes from the language manager's state at that
    // moment, so the new language must already be set when a selector calls this.
    auto onChoose = [this] {
        QVManager* h = qvManager.get();
        if (engine::Image* flag = iLang.get()) flag->sprite = CurrentFlag(h ? h->i18nManager() : nullptr);
        CloseLangs();
    };
    // Taken as a plain pointer before the loop, because emplace_back below may reallocate the
    // vector. The selector itself does not move, so the pointer outlasts that. It is null when the
    // list is empty, and the default language then gets no selector.
    LangSelector* first = langSelectors.empty() ? nullptr : langSelectors.front().get();
    for (const auto& [code, table] : tables->i18ns) {
        LangSelector* selector = nullptr;
        // The default language reuses the selector already in the window, and each other code gets
        // its own copy under langsContent. With the default and two more languages, two copies are
        // made and a list that began with one selector ends with three.
        if (code == I18nManager::kDefaultLanguage) {
            selector = first;
        } else if (pfLangSelector && langsContent) {
            engine::GameObject* copy = engine::Instantiate(pfLangSelector, langsContent.get());
            selector = copy ? copy->GetComponentInChildren<LangSelector>(true) : nullptr;
            // A copy without a LangSelector is neither listed nor initialised. The search passes
            // true, as the component may sit on an inactive child.
            if (selector) langSelectors.emplace_back(selector);
        }
        if (selector) selector->Init(code, onChoose);
    }
}

// Both close buttons only deactivate the window, so its controls and listeners remain for the next
// Show.
void SettingsWindow::InitButtons() {
    auto close = [this] { gameObject().SetActive(false); };
    if (engine::Button* b = bClose.get()) b->onClick.AddListener(close, this);
    if (engine::Button* b = bCloseBlackBG.get()) b->onClick.AddListener(close, this);
    if (engine::Button* b = bDataPrivacy.get()) {
        b->onClick.AddListener(
            [this] {
                QVManager* hub = qvManager.get();
                if (AdsManager* ads = hub ? hub->adsManager() : nullptr) ads->DisplayGDPR();
            },
            this);
    }
}

void SettingsWindow::InitVibration() {
    QVManager* hub = qvManager.get();
    const QVConfig* config = hub ? hub->qvConfig.get() : nullptr;
    engine::Toggle* toggle = bVibration.get();
    SetActive(ObjectOf(bVibration), config && config->Vibration);
    // A non-null config implies a non-null hub, which is why hub is used below without another
    // test.
    if (!config || !config->Vibration || !toggle) return;
    QVDataManager* data = hub->dataManager();
    // Set silently and before the listener is added, so that showing the stored value neither
    // writes it back nor triggers a vibration. Without a data manager the switch shows off.
    toggle->SetIsOnWithoutNotify(data && data->GetVibration());
    toggle->onValueChanged.AddListener(
        [this](bool on) {
            QVManager* h = qvManager.get();
            if (!h) return;
            if (QVDataManager* d = h->dataManager()) d->SetVibration(on);
            // stored first, so switching on gives feedback and switching off does not
            if (VibrationManager* vibration = h->vibrationManager()) vibration->LightImpact(0.03f, "");
        },
        this);
}

void SettingsWindow::InitSounds() {
    QVManager* hub = qvManager.get();
    const QVConfig* config = hub ? hub->qvConfig.get() : nullptr;
    const bool effects = config && config->SoundEffect;
    const bool music = config && config->SoundMusic;
    // Visibility follows the config alone and is settled before the sound manager is looked up, so
    // Init's panel test gets valid flags even when the return below is taken.
    SetActive(soundEffectsParent.get(), effects);
    SetActive(soundMusicParent.get(), music);
    SoundManager* sound = hub ? hub->soundManager() : nullptr;
    if (!sound) return;
    // Copied into the callbacks below, where it fetches the manager on each change. A change made
    // while there is no manager is dropped.
    auto sounds = [this]() -> SoundManager* {
        QVManager* h = qvManager.get();
        return h ? h->soundManager() : nullptr;
    };
    if (effects) {
        // Both controls take their stored values without events. A notifying call could push the
        // slider to full or empty and overwrite the saved volume during setup.
        if (engine::Toggle* t = bSoundEffect.get()) t->SetIsOnWithoutNotify(sound->AreEffectsEnabled());
        if (engine::Slider* s = sSoundEffect.get())
            s->SetValueWithoutNotify(sound->GetEffectsVolume() * kSliderScale);
        InitToggleSliderCallbacks(
            bSoundEffect.get(),
            [sounds](bool on) {
                if (SoundManager* m = sounds()) m->EnableEffects(on);
            },
            sSoundEffect.get(),
            [sounds](float value) {
                if (SoundManager* m = sounds()) m->SetEffectsVolume(value / kSliderScale);
            });
    }
    if (music) {
        if (engine::Toggle* t = bSoundMusic.get()) t->SetIsOnWithoutNotify(sound->IsMusicEnabled());
        if (engine::Slider* s = sSoundMusic.get())
            s->SetValueWithoutNotify(sound->GetMusicVolume() * kSliderScale);
        InitToggleSliderCallbacks(
            bSoundMusic.get(),
            [sounds](bool on) {
                if (SoundManager* m = sounds()) m->EnableMusic(on);
            },
            sSoundMusic.get(),
            [sounds](float value) {
                if (SoundManager* m = sounds()) m->SetMusicVolume(value / kSliderScale);
            });
    }
}

// The switch sets the slider to full or empty (so switching effects back on restores
// volume 1). The slider sets the switch without its change event: a drag up from 0
// must keep the dragged value rather than jump to full, and the stored switch follows
// through onToggle directly.
void SettingsWindow::InitToggleSliderCallbacks(engine::Toggle* toggle, std::function<void(bool)> onToggle,
                                               engine::Slider* slider, std::function<void(float)> onSlider) {
    // The callbacks hold references instead of the raw arguments, so each can test whether the
    // other control still exists. Either argument may be null, and the remaining control then
    // works alone.
    engine::Ref<engine::Toggle> toggleRef(toggle);
    engine::Ref<engine::Slider> sliderRef(slider);
    if (toggle) {
        toggle->onValueChanged.AddListener(
            [onToggle, sliderRef](bool on) {
                if (onToggle) onToggle(on);
                // This call does notify, and so stores the volume too: switching off sends 0
                // through the slider callback to onSlider. That callback finds the switch already
                // in the matching state and does not call onToggle again.
                if (engine::Slider* s = sliderRef.get()) s->SetValue(on ? kSliderScale : 0.f);
            },
            this);
    }
    if (slider) {
        slider->onValueChanged.AddListener(
            [onToggle, onSlider, toggleRef](float value) {
                const bool on = value != 0.f;
                // Acts only when the value crosses between zero and non-zero. Dragging from 0 to 3
                // turns the switch on silently, calls onToggle(true) and then onSlider(3); going
                // on from 3 to 5 calls onSlider alone.
                if (engine::Toggle* t = toggleRef.get(); t && t->isOn() != on) {
                    t->SetIsOnWithoutNotify(on);
                    if (onToggle) onToggle(on);
                }
                if (onSlider) onSlider(value);
            },
            this);
    }
}

void SettingsWindow::InitVersion() {
    QVManager* hub = qvManager.get();
    if (engine::Text* text = tVersion.get()) {
        // Version 1.2 with player sample B gives "v1.2  sdk", the SDK version and " (B)". The
        // bracket is left out when there is no sample.
        std::string line = "v" + engine::Application::version() + "  sdk" + QVConfig::VERSION;
        ABTestingManager* ab = hub ? hub->abTestingManager() : nullptr;
        const std::string sample = ab ? ab->GetPlayerSample() : std::string();
        if (!sample.empty()) line += " (" + sample + ")";
        text->text = line;
    }
    if (engine::Button* b = bVersion.get()) b->onClick.AddListener([this] { OnVersionTap(); }, this);
}

// Works on unscaled time, so a paused or slowed game does not change the tap window. Taps 0.25 s
// apart open the debug window; taps 0.3 s apart do not.
void SettingsWindow::OnVersionTap() {
    const double now = engine::Time::unscaledTimeAsDouble();
    // a microsecond of slack, so that taps frames apart by exactly the limit read as "not closer"
    if (now - _versionLastClick < kDoubleTapSeconds - 1e-6) SetActive(ObjectOf(debugWindow), true);
    // Updated on each tap, even one that opened the window, so every tap is measured against the
    // one just before it.
    _versionLastClick = now;
}

}  // namespace nexari
