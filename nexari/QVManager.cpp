/*
 * Runs the framework's hub: it keeps one instance alive across scenes, checks its managers, counts
 * the launch and brackets each played level. A level goes from OnGameStarted to an OnGameFinished
 * form, and those forms meet in FinishGame. The _hasGameStarted flag pairs the two ends, so a
 * repeated start or an unmatched finish does nothing. Managers are checked for null before use, so
 * an absent one only drops its own part.
 */
#include "nexari/QVManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "nexari/AnalyticsManager.h"
#include "nexari/MmpManager.h"
#include "nexari/QVDataManager.h"

namespace nexari {

engine::Ref<QVManager> QVManager::instance;

std::vector<const engine::TypeDesc*>& QVManager::ExpectedManagers() {
    // Built on the first call, so code that runs during static initialisation can already add to
    // it.
    static std::vector<const engine::TypeDesc*> expected;
    return expected;
}

bool QVManager::IsTestBuild() {
    using engine::Application;
    using engine::ApplicationInstallMode;
    const auto mode = Application::installMode();
    if (mode == ApplicationInstallMode::Editor || mode == ApplicationInstallMode::DeveloperBuild) return true;
    return Application::isDebugBuild();
}

void QVManager::Awake() {
    // The first hub stays: a later one destroys its own object and returns before it can replace
    // the instance.
    if (instance && instance.get() != this) {
        engine::DestroyImmediate(&gameObject());
        return;
    }
    instance = engine::Ref<QVManager>(this);
    SetQvManager(this);
    engine::DontDestroyOnLoad(&gameObject());
    if (!IsTestBuild() && qvConfig) {
        // Changes the shared settings object itself, so other holders see the logs off too.
        qvConfig->activeLogs = 0;
        qvConfig->ABDebugLog = false;
    }
    engine::Log::Info("[Nexari] QVManager : Initialize !");
}

void QVManager::Start() {
    for (const engine::TypeDesc* type : ExpectedManagers()) {
        bool present = false;
        for (const auto& c : gameObject().components()) {
            if (c->type().IsA(*type)) {
                present = true;
                break;
            }
        }
        if (!present)
            engine::Log::Error("[Nexari] QVManager : manager missing from the hub template: " + type->name);
    }
    // Must come before the check below: a stored 19 becomes 20 here, and the check looks for 20.
    if (QVDataManager* data = dataManager()) data->IncrementPlayerLaunchCount();
    CheckMmpLaunchCountEvent();
}

int QVManager::GetPlayerLaunchCount() const {
    QVDataManager* data = dataManager();
    return data ? data->GetPlayerLaunchCount() : 0;
}

// Start raises the count, so during the first run this is false until Start has run.
bool QVManager::IsFirstTimeAppLaunched() const {
    return GetPlayerLaunchCount() == 1;
}

void QVManager::CheckMmpLaunchCountEvent() {
    if (GetPlayerLaunchCount() != 20) return;
    MmpManager* mmp = mmpManager();
    if (!mmp) return;
    // When the attribution hub is already up, its ready event has passed: send now
    // rather than wait for an event that will not come again.
    if (mmp->IsInit()) {
        mmp->SendEvent("20_game_launch");
        return;
    }
    _launchEventListener = mmp->OnMmpsInit.AddListener(
        [this] {
            if (MmpManager* m = mmpManager()) m->SendEvent("20_game_launch");
        },
        this);
}

void QVManager::OnGameStarted(int level) {
    if (_hasGameStarted) return;
    _hasGameStarted = true;
    if (AnalyticsManager* analytics = analyticsManager()) analytics->OnGameStarted(level);
    if (QVDataManager* data = dataManager()) data->IncrementPlayerGameCount();
    // Kept for FinishGame, which is given no level.
    _currentLevel = level;
}

void QVManager::OnGameFinished(bool levelComplete) {
    FinishGame(levelComplete, nullptr);
}

void QVManager::OnGameFinished(bool levelComplete, float score) {
    FinishGame(levelComplete, [score] { return nlohmann::ordered_json{{"score", score}}; });
}

void QVManager::FinishGame(bool levelComplete, const std::function<nlohmann::ordered_json()>& data) {
    if (!_hasGameStarted) return;
    std::string dataText = "{}";
    if (data) {
        // The data is built only here, after the started check and inside the try, so a failed
        // conversion costs the data but not the level's report.
        try {
            dataText = data().dump();
        } catch (const std::exception&) {
            engine::Log::Error(engine::Str("Could not generate Json from the data given at the end of level ",
                                           _currentLevel));
            dataText = "{}";
        }
    }
    // Cleared before the managers are called, so they already see the level as over.
    _hasGameStarted = false;
    if (AnalyticsManager* analytics = analyticsManager()) analytics->OnGameFinished(levelComplete, dataText);
    if (QVDataManager* d = dataManager()) d->IncrementLevelPlayed(_currentLevel, levelComplete);
}

}  // namespace nexari
