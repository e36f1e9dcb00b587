#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "nexari/AnalyticsRecords.h"
#include "nexari/BaseManager.h"

namespace nexari {

// The analytics session recorder. It opens a session at start-up and at every resume,
// records games, ad shows and clicks, paid impressions and event counters into it,
// measures the run's load time and frame rates, and at a pause or quit posts the
// session through the hub's requestManager and drops it. Nothing is stored on the
// device. Main thread only; reached through the hub's analyticsManager.
class AnalyticsManager : public BaseManager {
public:
    using AppData = analytics::AppData;
    using SessionData = analytics::SessionData;
    using GameData = analytics::GameData;
    using AdData = analytics::AdData;
    using TenjinData = analytics::TenjinData;
    using UtcClock = std::function<std::chrono::system_clock::time_point()>;

    // Writes the open session to the information log at every change.
    static inline bool SHOW_DEBUG = false;
    // The first frames of the run whose frame times make up the load time.
    static constexpr int TIME_LOAD_NB = 10;
    static constexpr int kCustomEventCount = 64;

    static void Describe(engine::TypeInfo<AnalyticsManager>& type) {
        type.Name("AnalyticsManager").Base<BaseManager>().WakeOrder(-15);
    }

    // --- game code
    // Adds `amount` to the counter "custom_event_<key>"; key must be 0..63, else an error is logged.
    void AddCustomEvent(int key, int amount);
    // Paid impressions, appended to the open session's list of their kind (opened if none).
    void AddInterstitialAdData(AdData adData);
    void AddRewardedAdData(AdData adData);
    void AddBannerAdData(AdData adData);
    void AddInappAdAdData(AdData adData);
    // In-game ad placement impression and click counters.
    void InappAdShow();
    void InappAdClick();

    // --- framework (hub and ads wrapper)
    // A game starts; a game still in progress keeps "START" and its time so far.
    void OnGameStarted(int level);
    // The game in progress ends with `data` (JSON text); nothing when none is in progress.
    void OnGameFinished(bool win, const std::string& data);
    void InterstitialShow();
    void InterstitialClick();
    void RewardedShow();
    void RewardedClick();
    void BannerShow();
    void BannerClick();
    // Opens a session unless one is open.
    void SessionStart();
    // Completes, posts and drops the open session; nothing when none is open.
    void SessionEnd();

    // --- views (debug window, tests)
    const AppData& appData() const { return _appData; }
    // The open session, or null; never opens one.
    const SessionData* session() const { return _appData.session.get(); }
    bool hasStarted() const { return _onStart; }
    // The whole record as compact JSON (the body of the post).
    std::string GetAppJson() const;
    // The open session (opened if none) as indented JSON.
    std::string GetSessionJson();
    // A new random version-4 UUID, lower-case, hyphenated: a session key.
    static std::string CreateGUIDV4();
    // The wall clock used to measure pauses; null restores the system clock.
    static void SetUtcClock(UtcClock clock);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void AddEvent(const std::string& key, int amount);
    SessionData& GetSession();
    int GetPlaytime(float startSeconds) const;
    float GetFps() const;
    float GetFpsNoAds() const;
    float GetFpsAds() const;
    std::string GetMMP() const;
    std::string GetUrlEmpty(const std::string& action) const;
    void DebugSession();
    bool IsFullScreenAdVisible() const;

    bool _onStart = false;
    AppData _appData;
    GameData* _gameD = nullptr;  // the last of the open session's games while it is in progress
    float _gamePlaytime = 0;
    float _sessionPlaytime = 0;
    float _timeLoad = 0;
    int _timeNb = 0;
    float _fpsNoAdsTime = 0;
    int _fpsNoAdsNb = 0;
    float _fpsAdsTime = 0;
    int _fpsAdsNb = 0;
    std::chrono::system_clock::time_point pauseTime{};
};

}  // namespace nexari
