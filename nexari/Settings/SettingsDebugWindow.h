#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Dropdown;
class GameObject;
class InputField;
class Prefab;
class Transform;
}  // namespace engine

namespace nexari {

// The testers' page inside the settings window: a password popup (the settings asset's
// gameQvId, asked once per device), then cheats: the mediation debugger, a forced A/B
// sample (clears all stored data and quits) and input cheats (interstitial interval,
// time scale). Games add cheats with AddInputCustomDebug / AddDirectCustomDebug.
class SettingsDebugWindow : public engine::Behaviour {
public:
    // Supplies the text an input cheat's page shows on opening.
    using CurrentValueSetter = std::function<std::string()>;
    // Handles the text entered on an input cheat's page; false keeps the page open.
    using InputAction = std::function<bool(const std::string&)>;

    engine::Ref<engine::GameObject> pwdPopup;
    engine::Ref<engine::InputField> pwdInput;
    engine::Ref<engine::Button> bPwdCancel, bPwdOk;
    engine::Ref<engine::GameObject> cheatsWindow;
    engine::Ref<engine::Button> bClose;
    std::shared_ptr<const engine::Prefab> pfDebugButton;
    engine::Ref<engine::Transform> cheatsContent;
    engine::Ref<engine::Button> bMaxDebugger, bChooseAB;
    engine::Ref<engine::GameObject> abInputWindow;
    engine::Ref<engine::Dropdown> abDropdown;
    engine::Ref<engine::Button> bAbCancel, bAbOk;
    engine::Ref<engine::GameObject> customInputWindow;
    engine::Ref<engine::InputField> customInput;
    engine::Ref<engine::Button> bInputCancel, bInputOk;

    static void Describe(engine::TypeInfo<SettingsDebugWindow>& type);

    // Adds an input cheat to the hub's debug window; null (with an error line) before the
    // settings window exists.
    static engine::Button* AddInputCustomDebug(const std::string& buttonTitle, InputAction onValidate,
                                               CurrentValueSetter currentValue = {});
    // An input cheat whose handler returns nothing: it always succeeds.
    template <class F>
    requires std::is_void_v<std::invoke_result_t<F&, const std::string&>>
    static engine::Button* AddInputCustomDebug(const std::string& buttonTitle, F onValidate,
                                               CurrentValueSetter currentValue = {}) {
        return AddInputCustomDebug(buttonTitle,
                                   InputAction([f = std::move(onValidate)](const std::string& text) mutable {
                                       f(text);
                                       return true;
                                   }),
                                   std::move(currentValue));
    }
    // Adds a button that calls `onClick` (when given) to the hub's debug window.
    static engine::Button* AddDirectCustomDebug(const std::string& buttonTitle,
                                                std::function<void()> onClick = {});

    // Wires every control and adds the built-in cheats; called once by the settings window.
    void Init();
    void OnEnable() override;

    // A number as the input cheats read it: C locale, the whole text, finite.
    static std::optional<float> ParseNumber(std::string_view text);
    // A number as the input cheats write it (shortest text that reads back the same).
    static std::string FormatNumber(float value);
    // True when `entered` equals `expected`; an empty expected password never matches.
    // The comparison takes the same steps wherever the texts differ.
    static bool PasswordMatches(std::string_view entered, std::string_view expected);

private:
    void Reset();
    void InitPasswordWindow();
    void InitABWindow();
    void InitCustomInputWindow();
    bool IsPasswordValid() const;
    engine::Button* CreateButton(const std::string& buttonTitle);
    void SetupCustomWindow(engine::Button* button, InputAction onValidate, CurrentValueSetter currentValue);
    static SettingsDebugWindow* HubWindow();

    InputAction _currentInputAction;
};

}  // namespace nexari
