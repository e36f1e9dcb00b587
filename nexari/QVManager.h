#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "nexari/BaseManager.h"
#include "nexari/QVConfig.h"

namespace nexari {

class ABTestingManager;
class AdsManager;
class AnalyticsManager;
class FBManager;
class I18nManager;
class MmpManager;
class PushNotificationManager;
class RequestManager;
class SettingManager;
class SoundManager;
class VibrationManager;
class QVDataManager;

// The framework's hub: one per run, created before the first scene from the
// "QVManager" template, it carries every manager and the settings asset. It counts
// launches and reports each played level.
class QVManager : public BaseManager {
public:
    static engine::Ref<QVManager> instance;

    std::shared_ptr<QVConfig> qvConfig;

    static void Describe(engine::TypeInfo<QVManager>& type) {
        type.Name("QVManager").Base<BaseManager>().WakeOrder(-20).Field("qvConfig", &QVManager::qvConfig);
    }

    // Editor, developer build, or the engine's debug flag.
    static bool IsTestBuild();

    bool HasGameStarted() const { return _hasGameStarted; }
    int currentLevel() const { return _currentLevel; }
    int GetPlayerLaunchCount() const;
    bool IsFirstTimeAppLaunched() const;
    void OnGameStarted(int level);
    void OnGameFinished(bool levelComplete);
    [[deprecated("use OnGameFinished(bool) or the data form")]] void OnGameFinished(bool levelComplete,
                                                                                    float score);
    // The game's data is written as compact JSON (members under their names).
    template <class T>
    void OnGameFinished(bool levelComplete, const T& data) {
        FinishGame(levelComplete, [&] { return nlohmann::ordered_json(data); });
    }

    // Manager fields; each manager writes itself here when it wakes.
    ABTestingManager* abTestingManager() const { return _abTestingManager.get(); }
    AdsManager* adsManager() const { return _adsManager.get(); }
    AnalyticsManager* analyticsManager() const { return _analyticsManager.get(); }
    FBManager* fbManager() const { return _fbManager.get(); }
    I18nManager* i18nManager() const { return _i18nManager.get(); }
    MmpManager* mmpManager() const { return _mmpManager.get(); }
    PushNotificationManager* pushNotificationManager() const { return _pushNotificationManager.get(); }
    RequestManager* requestManager() const { return _requestManager.get(); }
    SettingManager* settingManager() const { return _settingManager.get(); }
    SoundManager* soundManager() const { return _soundManager.get(); }
    VibrationManager* vibrationManager() const { return _vibrationManager.get(); }
    QVDataManager* dataManager() const { return _dataManager.get(); }
    // Called by each manager's creation hook with itself (instantiated where M is complete).
    template <class M>
    void SetManager(M* m);

    // Framework manager types that exist in this build; the hub reports any of them
    // missing from its object at its first frame.
    static std::vector<const engine::TypeDesc*>& ExpectedManagers();

    void Awake() override;
    void Start() override;

private:
    void CheckMmpLaunchCountEvent();
    void FinishGame(bool levelComplete, const std::function<nlohmann::ordered_json()>& data);

    bool _hasGameStarted = false;
    int _currentLevel = 0;
    engine::Ref<ABTestingManager> _abTestingManager;
    engine::Ref<AdsManager> _adsManager;
    engine::Ref<AnalyticsManager> _analyticsManager;
    engine::Ref<FBManager> _fbManager;
    engine::Ref<I18nManager> _i18nManager;
    engine::Ref<MmpManager> _mmpManager;
    engine::Ref<PushNotificationManager> _pushNotificationManager;
    engine::Ref<RequestManager> _requestManager;
    engine::Ref<SettingManager> _settingManager;
    engine::Ref<SoundManager> _soundManager;
    engine::Ref<VibrationManager> _vibrationManager;
    engine::Ref<QVDataManager> _dataManager;
    std::optional<engine::ListenerId> _launchEventListener;
};

template <class M>
void QVManager::SetManager(M* m) {
    engine::Ref<M> ref(m);
    if constexpr (std::is_same_v<M, ABTestingManager>)
        _abTestingManager = ref;
    else if constexpr (std::is_same_v<M, AdsManager>)
        _adsManager = ref;
    else if constexpr (std::is_same_v<M, AnalyticsManager>)
        _analyticsManager = ref;
    else if constexpr (std::is_same_v<M, FBManager>)
        _fbManager = ref;
    else if constexpr (std::is_same_v<M, I18nManager>)
        _i18nManager = ref;
    else if constexpr (std::is_same_v<M, MmpManager>)
        _mmpManager = ref;
    else if constexpr (std::is_same_v<M, PushNotificationManager>)
        _pushNotificationManager = ref;
    else if constexpr (std::is_same_v<M, RequestManager>)
        _requestManager = ref;
    else if constexpr (std::is_same_v<M, SettingManager>)
        _settingManager = ref;
    else if constexpr (std::is_same_v<M, SoundManager>)
        _soundManager = ref;
    else if constexpr (std::is_same_v<M, VibrationManager>)
        _vibrationManager = ref;
    else if constexpr (std::is_same_v<M, QVDataManager>)
        _dataManager = ref;
    else
        static_assert(sizeof(M) == 0, "not a manager with a hub field");
}

}  // namespace nexari
