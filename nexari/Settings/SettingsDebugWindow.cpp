/*
 * Drives the debug page: a password gate, then a list of cheat buttons. Init wires the fixed
 * controls and adds two input cheats, while OnEnable calls Reset to choose the starting page from
 * the stored opened flag. Input cheats share one text page; clicking a cheat's button fills in its
 * current value and makes its handler the _currentInputAction that the OK button runs. Games add
 * their own buttons through the static Add functions, which find the live window by way of the
 * hub.
 */
#include "nexari/Settings/SettingsDebugWindow.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/vendor/AdMediationClient.h"
#include "engine/vendor/VendorClients.h"
#include "nexari/ABTestingManager.h"
#include "nexari/AdsManager.h"
#include "nexari/QVConfig.h"
#include "nexari/QVDataManager.h"
#include "nexari/QVManager.h"
#include "nexari/Settings/SettingManager.h"
#include "nexari/Settings/SettingsWindow.h"
#include "nexari/abstracts/ADataManager.h"

namespace nexari {
namespace {
// Switches a GameObject directly and a component through the object that owns it. With if
// constexpr the branch not taken is not compiled for that type. A null target is skipped, so a
// scene may leave controls unassigned.
template <class C>
void SetActive(const engine::Ref<C>& target, bool active) {
    if constexpr (std::is_same_v<C, engine::GameObject>) {
        if (engine::GameObject* o = target.get()) o->SetActive(active);
    } else {
        if (C* c = target.get()) c->gameObject().SetActive(active);
    }
}

QVManager* Hub() {
    return QVManager::instance.get();
}

QVDataManager* Data() {
    QVManager* hub = Hub();
    return hub ? hub->dataManager() : nullptr;
}

void SetInputColor(engine::InputField* input, const engine::Color& color) {
    if (!input) return;
    if (engine::Text* text = input->textComponent.get()) text->color = color;
}
}  // namespace

void SettingsDebugWindow::Describe(engine::TypeInfo<SettingsDebugWindow>& type) {
    // _currentInputAction is not described: it is runtime state, set when a cheat button is
    // clicked.
    type.Name("SettingsDebugWindow")
        .Field("pwdPopup", &SettingsDebugWindow::pwdPopup, {{"header", "Password"}})
        .Field("pwdInput", &SettingsDebugWindow::pwdInput)
        .Field("bPwdCancel", &SettingsDebugWindow::bPwdCancel)
        .Field("bPwdOk", &SettingsDebugWindow::bPwdOk)
        .Field("cheatsWindow", &SettingsDebugWindow::cheatsWindow, {{"header", "Cheats"}})
        .Field("bClose", &SettingsDebugWindow::bClose)
        .Field("pfDebugButton", &SettingsDebugWindow::pfDebugButton)
        .Field("cheatsContent", &SettingsDebugWindow::cheatsContent)
        .Field("bMaxDebugger", &SettingsDebugWindow::bMaxDebugger)
        .Field("bChooseAB", &SettingsDebugWindow::bChooseAB)
        .Field("abInputWindow", &SettingsDebugWindow::abInputWindow, {{"header", "A/B"}})
        .Field("abDropdown", &SettingsDebugWindow::abDropdown)
        .Field("bAbCancel", &SettingsDebugWindow::bAbCancel)
        .Field("bAbOk", &SettingsDebugWindow::bAbOk)
        .Field("customInputWindow", &SettingsDebugWindow::customInputWindow, {{"header", "Custom input"}})
        .Field("customInput", &SettingsDebugWindow::customInput)
        .Field("bInputCancel", &SettingsDebugWindow::bInputCancel)
        .Field("bInputOk", &SettingsDebugWindow::bInputOk);
}

// ---------------------------------------------------------------- numbers and password

std::optional<float> SettingsDebugWindow::ParseNumber(std::string_view text) {
    // blanks around the number, as a keyboard or a paste leaves them, are not part of it
    constexpr std::string_view kBlank = " \t\n\v\f\r";
    // Text that is empty or all blanks becomes an empty view here and is rejected further down by
    // the begin == end test.
    const size_t first = text.find_first_not_of(kBlank);
    text = first == std::string_view::npos ? std::string_view{}
                                           : text.substr(first, text.find_last_not_of(kBlank) - first + 1);
    float value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;  // from_chars takes no leading plus
    auto [last, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    // Stopping early counts as failure: "2.5" gives 2.5, but "2,5" stops at the comma and "2.5s"
    // at the letter, so last != end. A lone "+" leaves nothing to read, "1e39" is out of range for
    // a float, and "inf" and "nan" parse but fail the finite test.
    if (ec != std::errc() || last != end || begin == end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string SettingsDebugWindow::FormatNumber(float value) {
    char buffer[64];
    // No locale is involved, so ParseNumber can read the text back; 30 becomes "30" and 0.1f
    // becomes "0.1". The buffer is far longer than the shortest form of any float.
    auto [last, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, last) : std::string();
}

bool SettingsDebugWindow::PasswordMatches(std::string_view entered, std::string_view expected) {
    // Without this, an unset expected password would be matched by an empty input field.
    if (expected.empty()) return false;
    // every byte of the longer text is visited, whatever differs first
    const size_t length = std::max(entered.size(), expected.size());
    // Unequal lengths must count by themselves, because the shorter text is padded with zeros
    // below: "abc" and "abc" followed by a zero byte would otherwise look equal.
    unsigned difference = entered.size() == expected.size() ? 0u : 1u;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char a = i < entered.size() ? static_cast<unsigned char>(entered[i]) : 0;
        const unsigned char b = i < expected.size() ? static_cast<unsigned char>(expected[i]) : 0;
        // XOR gives zero only for equal bytes, and OR keeps any bit once set. For "ab" against
        // "ac" the last pair gives 0x62 ^ 0x63 = 1, so the result stays nonzero.
        difference |= static_cast<unsigned>(a ^ b);
    }
    return difference == 0;
}

bool SettingsDebugWindow::IsPasswordValid() const {
    QVManager* hub = Hub();
    const QVConfig* config = hub ? hub->qvConfig.get() : nullptr;
    const engine::InputField* input = pwdInput.get();
    // A missing hub, settings asset or input field counts as a wrong password.
    return config && input && PasswordMatches(input->text(), config->gameQvId);
}

// ---------------------------------------------------------------- set-up

void SettingsDebugWindow::OnEnable() {
    // Runs on each enabling, so a subpage left open earlier does not reappear.
    Reset();
}

void SettingsDebugWindow::Reset() {
    QVDataManager* data = Data();
    // With no data manager the page falls back to asking for the password.
    const bool opened = data && data->GetDebugWindowOpened();
    SetActive(pwdPopup, !opened);
    SetActive(cheatsWindow, opened);
    SetActive(abInputWindow, false);
    SetActive(customInputWindow, false);
}

// Adds listeners and creates buttons without clearing earlier ones, so a second call would double
// both.
void SettingsDebugWindow::Init() {
    if (engine::Button* b = bClose.get())
        b->onClick.AddListener([this] { gameObject().SetActive(false); }, this);
    InitPasswordWindow();
    if (engine::Button* b = bMaxDebugger.get())
        b->onClick.AddListener([] { engine::VendorClients::Ads().ShowMediationDebugger(); }, this);
    InitABWindow();
    InitCustomInputWindow();

    // CreateButton may return null here; SetupCustomWindow then ignores the cheat and set-up goes
    // on.
    SetupCustomWindow(
        CreateButton("Change Interstitial Delay"),
        [](const std::string& text) {
            std::optional<float> seconds = ParseNumber(text);
            if (!seconds) return false;
            QVManager* hub = Hub();
            AdsManager* ads = hub ? hub->adsManager() : nullptr;
            // Returning false keeps the page open, so a value that could not be stored does not
            // look accepted.
            if (!ads) return false;
            ads->delayInterstitialOverride = *seconds;
            return true;
        },
        []() -> std::string {
            QVManager* hub = Hub();
            const QVConfig* config = hub ? hub->qvConfig.get() : nullptr;
            float seconds = config ? config->InterstitialInterval : 0.f;
            // Mirrors the choice between override and setting: with an interval of 30 and an
            // override of -1 the page shows 30, while an override of 0 counts as set and shows 0.
            if (AdsManager* ads = hub ? hub->adsManager() : nullptr;
                ads && ads->delayInterstitialOverride >= 0)
                seconds = ads->delayInterstitialOverride;
            return FormatNumber(seconds);
        });
    SetupCustomWindow(
        CreateButton("Change Timescale"),
        [](const std::string& text) {
            std::optional<float> scale = ParseNumber(text);
            // Zero is accepted, while a negative scale is refused and keeps the page open.
            if (!scale || *scale < 0) return false;
            engine::Time::SetTimeScale(*scale);
            return true;
        },
        [] { return FormatNumber(engine::Time::timeScale()); });
}

void SettingsDebugWindow::InitPasswordWindow() {
    if (engine::Button* b = bPwdCancel.get())
        b->onClick.AddListener([this] { gameObject().SetActive(false); }, this);
    if (engine::InputField* input = pwdInput.get()) {
        // Any edit turns the text black again, clearing the red left by a rejected password.
        input->onValueChanged.AddListener(
            [this](const std::string&) { SetInputColor(pwdInput.get(), engine::Color(0, 0, 0, 1)); }, this);
    }
    if (engine::Button* b = bPwdOk.get()) {
        b->onClick.AddListener(
            [this] {
                if (IsPasswordValid()) {
                    // Storing the flag makes later calls of Reset go straight to the cheats.
                    // Without a data manager the cheats still open this time, but nothing is
                    // remembered.
                    if (QVDataManager* data = Data()) data->SetDebugWindowOpened(true);
                    SetActive(pwdPopup, false);
                    SetActive(cheatsWindow, true);
                } else {
                    SetInputColor(pwdInput.get(), engine::Color(1, 0, 0, 1));
                }
            },
            this);
    }
}

void SettingsDebugWindow::InitABWindow() {
    QVManager* hub = Hub();
    const QVConfig* config = hub ? hub->qvConfig.get() : nullptr;
    const bool any = config && !config->ABSamples.empty();
    // With no samples configured the button is greyed out and the function returns before wiring
    // the A/B page, so none of its listeners exist.
    if (engine::Button* b = bChooseAB.get()) b->SetInteractable(any);
    if (!any) return;
    if (engine::Dropdown* dropdown = abDropdown.get()) {
        dropdown->ClearOptions();
        // "control" always takes index 0 and the configured samples follow: with samples A and B,
        // index 2 is B.
        std::vector<std::string> options{"control"};
        options.insert(options.end(), config->ABSamples.begin(), config->ABSamples.end());
        dropdown->AddOptions(options);
    }
    if (engine::Button* b = bChooseAB.get())
        b->onClick.AddListener([this] { SetActive(abInputWindow, true); }, this);
    if (engine::Button* b = bAbCancel.get())
        b->onClick.AddListener([this] { SetActive(abInputWindow, false); }, this);
    if (engine::Button* b = bAbOk.get()) {
        b->onClick.AddListener(
            [this] {
                engine::Dropdown* dropdown = abDropdown.get();
                // An empty list must be refused before the clamp, whose upper bound would be -1,
                // below its lower bound of 0.
                if (!dropdown || dropdown->options.empty()) return;
                const int index =
                    std::clamp(dropdown->value(), 0, static_cast<int>(dropdown->options.size()) - 1);
                // Copied out as a string, so the choice does not depend on the dropdown during the
                // steps that follow.
                const std::string choice = dropdown->options[static_cast<size_t>(index)].text;
                // The wipe has to come before the new sample is stored, or it would erase the
                // choice just made.
                ADataManager::DeleteAll(true);
                QVManager* h = Hub();
                ABTestingManager* ab = h ? h->abTestingManager() : nullptr;
                if (QVDataManager* data = Data(); data && ab)
                    data->SetPlayerSample(ab->ConvertSample(choice, false));
                // Reached even when no sample could be stored because a manager was missing; the
                // data is already cleared by then.
                engine::Application::Quit();
            },
            this);
    }
}

void SettingsDebugWindow::InitCustomInputWindow() {
    if (engine::Button* b = bInputCancel.get())
        b->onClick.AddListener([this] { SetActive(customInputWindow, false); }, this);
    if (engine::Button* b = bInputOk.get()) {
        b->onClick.AddListener(
            [this] {
                // With no cheat selected, OK simply closes the page.
                bool accepted = true;
                if (_currentInputAction) {
                    engine::InputField* input = customInput.get();
                    // The handler decides: true closes the page, false leaves it open with the
                    // text as entered. A missing input field is passed on as an empty string.
                    accepted = _currentInputAction(input ? input->text() : std::string());
                }
                if (accepted) SetActive(customInputWindow, false);
            },
            this);
    }
}

// ---------------------------------------------------------------- cheat buttons

engine::Button* SettingsDebugWindow::CreateButton(const std::string& buttonTitle) {
    engine::Transform* content = cheatsContent.get();
    if (!pfDebugButton || !content) {
        engine::Log::Error("[Nexari] SettingsDebugWindow : no cheat button template or container");
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(pfDebugButton, content);
    engine::Button* button = object ? object->GetComponentInChildren<engine::Button>(true) : nullptr;
    if (!button) {
        engine::Log::Error("[Nexari] SettingsDebugWindow : the cheat button template has no Button");
        return nullptr;
    }
    // Listeners that came with the template are dropped first, so a click runs only what is added
    // afterwards. Callers must therefore add theirs after this function returns.
    button->onClick.RemoveAllListeners();
    if (engine::Text* label = object->GetComponentInChildren<engine::Text>(true)) label->text = buttonTitle;
    return button;
}

void SettingsDebugWindow::SetupCustomWindow(engine::Button* button, InputAction onValidate,
                                            CurrentValueSetter currentValue) {
    if (!button) return;
    // Both functions are moved into the listener, so they live as long as it does and the caller
    // keeps nothing alive.
    button->onClick.AddListener(
        [this, onValidate = std::move(onValidate), currentValue = std::move(currentValue)] {
            SetActive(customInputWindow, true);
            // The value is asked for at each click, not at set-up, so reopening the page shows
            // changes made since.
            if (engine::InputField* input = customInput.get())
                input->SetText(currentValue ? currentValue() : "");
            // Copied rather than moved, so the same button works on later clicks. The last cheat
            // clicked owns the shared OK button.
            _currentInputAction = onValidate;
        },
        this);
}

// Follows the hub, the setting manager, its window and the window's debug page; the first null
// link makes the rest null, and one error covers every case.
SettingsDebugWindow* SettingsDebugWindow::HubWindow() {
    QVManager* hub = Hub();
    SettingManager* settings = hub ? hub->settingManager() : nullptr;
    SettingsWindow* window = settings ? settings->settingsWindow.get() : nullptr;
    SettingsDebugWindow* debug = window ? window->debugWindow.get() : nullptr;
    if (!debug) engine::Log::Error("[Nexari] SettingsDebugWindow : no settings window yet to add a cheat to");
    return debug;
}

engine::Button* SettingsDebugWindow::AddInputCustomDebug(const std::string& buttonTitle,
                                                         InputAction onValidate,
                                                         CurrentValueSetter currentValue) {
    SettingsDebugWindow* debug = HubWindow();
    if (!debug) return nullptr;
    engine::Button* button = debug->CreateButton(buttonTitle);
    // A null button needs no test here: SetupCustomWindow returns at once and the null goes back
    // to the caller.
    debug->SetupCustomWindow(button, std::move(onValidate), std::move(currentValue));
    return button;
}

engine::Button* SettingsDebugWindow::AddDirectCustomDebug(const std::string& buttonTitle,
                                                          std::function<void()> onClick) {
    SettingsDebugWindow* debug = HubWindow();
    if (!debug) return nullptr;
    engine::Button* button = debug->CreateButton(buttonTitle);
    if (button) {
        button->onClick.AddListener(
            [onClick = std::move(onClick)] {
                // The function is optional, and calling an empty std::function would throw.
                if (onClick) onClick();
            },
            debug);
    }
    return button;
}

}  // namespace nexari
