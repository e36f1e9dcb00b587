#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "nexari/BaseManager.h"

namespace engine {
class Prefab;
}

namespace nexari {

class SettingsWindow;

// Makes the settings window once, at start-up, from its template (or the settings
// asset's replacement), and shows it on request. Reached through the hub's settingManager.
class SettingManager : public BaseManager {
public:
    std::shared_ptr<const engine::Prefab> defaultSettingsWindowPrefab;
    engine::Ref<SettingsWindow> settingsWindow;

    static void Describe(engine::TypeInfo<SettingManager>& type) {
        type.Name("SettingManager")
            .Base<BaseManager>()
            .WakeOrder(-10)
            .Field("defaultSettingsWindowPrefab", &SettingManager::defaultSettingsWindowPrefab);
    }
    void Awake() override;

    // Opens the window on its main controls.
    void Show();
};

}  // namespace nexari
