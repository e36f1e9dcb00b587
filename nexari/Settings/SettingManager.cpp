/*
 * Creates the settings window under this manager's transform and keeps a reference for Show. If
 * the template or its SettingsWindow component is missing, Awake logs an error and the reference
 * stays null, so Show then does nothing.
 */
#include "nexari/Settings/SettingManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "nexari/QVManager.h"
#include "nexari/Settings/SettingsWindow.h"

namespace nexari {

void SettingManager::Awake() {
    QVManager* hub = qvManager();
    if (hub) hub->SetManager(this);
    std::shared_ptr<const engine::Prefab> prefab = defaultSettingsWindowPrefab;
    if (const QVConfig* config = hub ? hub->qvConfig.get() : nullptr) {
        // Both the flag and a replacement template are needed; a set flag with no template keeps
        // the default.
        if (config->overrideSettingsWindow && config->newSettingsWindowPrefab)
            prefab = config->newSettingsWindowPrefab;
    }
    if (!prefab) {
        engine::Log::Error("[Nexari] SettingManager : no settings window template");
        return;
    }
    engine::GameObject* window = engine::Instantiate(prefab, &transform());
    SettingsWindow* settings = window ? window->GetComponent<SettingsWindow>() : nullptr;
    if (!settings) {
        engine::Log::Error("[Nexari] SettingManager : the settings window template '" + prefab->path() +
                           "' has no SettingsWindow on its root");
        return;
    }
    // Stored before Init, so code that Init runs can already reach the window through this
    // manager.
    settingsWindow = engine::Ref<SettingsWindow>(settings);
    settings->Init();
}

void SettingManager::Show() {
    if (SettingsWindow* window = settingsWindow.get()) window->Show();
}

}  // namespace nexari
