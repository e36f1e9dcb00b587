/*
 * Collects one analytics session at a time inside a single app record and posts that record when
 * the session ends. Start fills in the device and game members and opens the first session; a
 * pause or quit completes, posts and drops it, and a resume opens the next. Every recording call
 * goes through GetSession, which opens a session on demand, so an event is not lost when none is
 * open. Update feeds frame time and frame counts into sums that outlive the sessions, and
 * SessionEnd reads its load time and frame rates from them.
 */
#include "nexari/AnalyticsManager.h"

#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/SystemInfo.h"
#include "engine/data/Uuid.h"
#include "engine/time/Time.h"
#include "nexari/AdsManager.h"
#include "nexari/AnalyticsJson.h"
#include "nexari/Mmp/TenjinManager.h"
#include "nexari/MmpManager.h"
#include "nexari/PushNotificationManager.h"
#include "nexari/QVManager.h"
#include "nexari/RequestManager.h"

namespace nexari {
namespace {
// A function-local static is built on first use, so the clock can be replaced at any point of
// start-up. An empty function means that the engine's clock is used.
AnalyticsManager::UtcClock& Clock() {
    static AnalyticsManager::UtcClock clock;
    return clock;
}
std::chrono::system_clock::time_point UtcNow() {
    return Clock() ? Clock()() : engine::Time::UtcNow();
}

// Clamped into int range first; NaN gives 0.
int ClampToInt(double value) {
    // NaN needs its own test because both comparisons below are false for it, and it would reach
    // the cast. Converting NaN or an out-of-range double to int is undefined behaviour in C++.
    if (std::isnan(value)) return 0;
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(value < lo ? lo : value > hi ? hi : value);
}
// Nearest whole number, halves to the even neighbour, clamped into int range.
int RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    double whole = std::floor(value);
    const double rest = value - whole;
    // 2.5 has the even floor 2 and stays 2; 3.5 has the odd floor 3 and becomes 4. Since floor
    // rounds downwards, the rest is never negative, and -1.5 gives -2 by the same test.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    return ClampToInt(whole);
}
// Frame rate of one bucket; a bucket with no frames or no time gives 0.
float Rate(int frames, float seconds) {
    // Guards the division. As an example of the normal path, 600 frames in 10.1 seconds are about
    // 59.4 and give 59.
    if (frames == 0 || seconds == 0) return 0;
    return static_cast<float>(RoundHalfEven(static_cast<float>(frames) / seconds));
}
}  // namespace

void AnalyticsManager::SetUtcClock(UtcClock clock) {
    Clock() = std::move(clock);
}

std::string AnalyticsManager::CreateGUIDV4() {
    return engine::Uuid::NewV4();
}

void AnalyticsManager::Awake() {
    if (QVManager* hub = qvManager()) hub->SetManager(this);
}

// Without a hub or its request manager, the identifiers and game members keep their unset state
// and are posted as null, while the device members are still filled in.
void AnalyticsManager::Start() {
    RequestManager* requests = qvManager() ? qvManager()->requestManager() : nullptr;
    if (requests) {
        _appData.device_key = requests->GetDeviceKey();
        _appData.device_advertising_id = requests->GetDeviceAdvertisingId();
    }
    _appData.device_model = engine::SystemInfo::deviceModel();
    _appData.device_os_version = engine::SystemInfo::operatingSystem();
    _appData.device_memory_size = engine::SystemInfo::systemMemorySize();
    _appData.device_processor_count = engine::SystemInfo::processorCount();
    _appData.device_processor_frequency = engine::SystemInfo::processorFrequency();
    _appData.device_processor_type = engine::SystemInfo::processorType();
    _appData.device_platform = static_cast<int>(RequestManager::e_Platforms::Android);
    if (requests) {
        _appData.game_key = requests->GetGameKey();
        _appData.game_version = requests->GetGameVersion();
        _appData.game_ab_testing = requests->GetGameAbTesting();
    }
    _appData.sdk_version = QVConfig::VERSION;
    // Does nothing if an event recorded before Start has already opened a session. The flag below
    // is set afterwards, and until then pause and resume calls are ignored.
    SessionStart();
    _onStart = true;
}

// Each frame is counted in exactly one place: the first TIME_LOAD_NB frames count as loading and
// stay out of the frame rates, later ones go to the bucket with or without a full-screen ad.
void AnalyticsManager::Update() {
    const float frameSeconds = engine::Time::unscaledDeltaTime();
    if (_timeNb < TIME_LOAD_NB) {
        _timeLoad += frameSeconds;
        ++_timeNb;
    } else if (IsFullScreenAdVisible()) {
        _fpsAdsTime += frameSeconds;
        ++_fpsAdsNb;
    } else {
        _fpsNoAdsTime += frameSeconds;
        ++_fpsNoAdsNb;
    }
}

void AnalyticsManager::OnApplicationPause(bool paused) {
    if (!_onStart) return;
    if (paused) {
        SessionEnd();
        // Taken after the post, so time spent in SessionEnd is not counted as paused time.
        pauseTime = UtcNow();
        return;
    }
    SessionStart();
    // The first frame after the resume carries the paused time; take it back out.
    const double pausedSeconds = std::chrono::duration<double>(UtcNow() - pauseTime).count();
    // The correction is made before that frame is counted, so the bucket can dip for a moment.
    // After a pause of 30 s, a frame of 30.02 s leaves a net 0.02 s and no extra frame. The lower
    // limit of 0 covers a wall clock that was set back during the pause, which would otherwise add
    // time.
    --_fpsNoAdsNb;
    _fpsNoAdsTime -= static_cast<float>(std::max(0.0, pausedSeconds));
}

void AnalyticsManager::OnApplicationQuit() {
    BaseManager::OnApplicationQuit();
    // When a pause has already posted the session and nothing has opened another, this returns at
    // once, so the same session is not posted twice.
    SessionEnd();
}

void AnalyticsManager::SessionStart() {
    if (_appData.session) return;
    GetSession();
    DebugSession();
}

AnalyticsManager::SessionData& AnalyticsManager::GetSession() {
    if (!_appData.session) {
        auto session = std::make_unique<SessionData>();
        // Start of the session on the game clock; SessionEnd measures the playtime from here.
        _sessionPlaytime = engine::Time::time();
        session->key = CreateGUIDV4();
        session->bundleID = engine::Application::identifier();
        session->mmp = GetMMP();
        session->mediation = "APPLOVIN";
        session->installerName = engine::Application::installerName();
        session->subplatform = "Google";
        _appData.session = std::move(session);
    }
    SessionData& session = *_appData.session;
    // Looked up again on every call, not only on opening, so attribution data that arrives during
    // a session still gets into it. The cast gives null for a back-end of another type, and the
    // member then stays null.
    session.tenjin = nullptr;
    if (MmpManager* mmp = qvManager() ? qvManager()->mmpManager() : nullptr)
        if (auto* tenjin = dynamic_cast<TenjinManager*>(mmp->tenjinManager.get()))
            session.tenjin = tenjin->tenjinData;
    return session;
}

// The order matters: the members are completed first, then the record is turned into JSON and
// posted, and only then is the session dropped. The session is dropped even when there is no
// request manager to post it.
void AnalyticsManager::SessionEnd() {
    if (!_appData.session) return;
    QVManager* hub = qvManager();
    RequestManager* requests = hub ? hub->requestManager() : nullptr;
    SessionData& session = *_appData.session;
    // Read again here so that the post carries the identifier as it is now, not as it was at
    // Start.
    if (requests) _appData.device_advertising_id = requests->GetDeviceAdvertisingId();
    session.is_first = hub && hub->IsFirstTimeAppLaunched();
    session.is_consent_flow_shown = false;
    session.consent_flow_status = 0;
    session.playtime = GetPlaytime(_sessionPlaytime);
    // The load and frame sums are not reset with the session, so a later session reports them for
    // the run so far.
    session.time_load = RoundHalfEven(_timeLoad);
    session.time_ads = RoundHalfEven(_fpsAdsTime);
    session.time_no_ads = RoundHalfEven(_fpsNoAdsTime);
    session.fps = ClampToInt(GetFps());
    session.fps_ads = ClampToInt(GetFpsAds());
    session.fps_no_ads = ClampToInt(GetFpsNoAds());
    AdsManager* ads = hub ? hub->adsManager() : nullptr;
    session.app_tracking_status = ads ? ads->GetAppTrackingStatus() : std::string();
    PushNotificationManager* push = hub ? hub->pushNotificationManager() : nullptr;
    session.push_notif_status = push ? push->GetStatus() : std::string();
    // A game still in progress has playtime 0, so it gets its time up to now and keeps the status
    // "START".
    if (!session.games.empty() && session.games.back()->playtime == 0)
        session.games.back()->playtime = GetPlaytime(_gamePlaytime);
    if (requests)
        requests->SendPost(GetUrlEmpty("session"), GetAppJson());
    else
        engine::Log::Error("[Analytics Manager] the hub has no requestManager: the session is not posted");
    // Has to come before the session is dropped: the debug output goes through GetSession, which
    // would otherwise open a new one.
    DebugSession();
    // Points into the session's games, so it is cleared before they are destroyed. A game cut off
    // by a pause is therefore not continued, and a later OnGameFinished for it is ignored.
    _gameD = nullptr;
    _appData.session = nullptr;
}

void AnalyticsManager::OnGameStarted(int level) {
    // Closes the time of the previous game while _gamePlaytime still holds its start; the line
    // further down overwrites it.
    if (_gameD) _gameD->playtime = GetPlaytime(_gamePlaytime);
    SessionData& session = GetSession();
    auto game = std::make_unique<GameData>();
    game->level = level;
    // The raw pointer stays valid when the vector grows, because only the owning pointers move,
    // not the games themselves.
    _gameD = game.get();
    _gamePlaytime = engine::Time::time();
    session.games.push_back(std::move(game));
    ++session.nb_start;
    DebugSession();
}

void AnalyticsManager::OnGameFinished(bool win, const std::string& data) {
    if (!_gameD) return;
    SessionData& session = GetSession();
    _gameD->data = data;
    _gameD->playtime = GetPlaytime(_gamePlaytime);
    // nb_start counts the games without a result, not all that were started. Two starts followed
    // by one win leave nb_start at 1 and nb_win at 1.
    --session.nb_start;
    if (win) {
        _gameD->status = "WIN";
        ++session.nb_win;
    } else {
        _gameD->status = "LOSE";
        ++session.nb_lose;
    }
    _gameD = nullptr;
    DebugSession();
}

void AnalyticsManager::AddEvent(const std::string& key, int amount) {
    GetSession().events[key] += amount;
    DebugSession();
}

void AnalyticsManager::AddCustomEvent(int key, int amount) {
    // Checked before the name is built, so a key outside the range creates no counter. Key 5 with
    // amount 2 adds 2 to "custom_event_5".
    if (key < 0 || key >= kCustomEventCount) {
        engine::Log::Error(
            "[Analytics Manager] The custom event ID  you are trying to send is out of bounds. Please have "
            "it "
            "between 0 and 63 included");
        return;
    }
    AddEvent("custom_event_" + std::to_string(key), amount);
}

void AnalyticsManager::InterstitialShow() {
    AddEvent("interstitial_show", 1);
}
void AnalyticsManager::InterstitialClick() {
    AddEvent("interstitial_click", 1);
}
void AnalyticsManager::RewardedShow() {
    AddEvent("rewarded_show", 1);
}
void AnalyticsManager::RewardedClick() {
    AddEvent("rewarded_click", 1);
}
void AnalyticsManager::BannerShow() {
    AddEvent("banner_show", 1);
}
void AnalyticsManager::BannerClick() {
    AddEvent("banner_click", 1);
}
void AnalyticsManager::InappAdShow() {
    AddEvent("inapp_show", 1);
}
void AnalyticsManager::InappAdClick() {
    AddEvent("inapp_click", 1);
}

// The four lists are filled the same way: the record is moved in, and unlike a counter change,
// this writes no debug output.
void AnalyticsManager::AddInterstitialAdData(AdData adData) {
    GetSession().ads_interstitial.push_back(std::move(adData));
}
void AnalyticsManager::AddRewardedAdData(AdData adData) {
    GetSession().ads_rewarded.push_back(std::move(adData));
}
void AnalyticsManager::AddBannerAdData(AdData adData) {
    GetSession().ads_banner.push_back(std::move(adData));
}
void AnalyticsManager::AddInappAdAdData(AdData adData) {
    GetSession().ads_inapp.push_back(std::move(adData));
}

int AnalyticsManager::GetPlaytime(float startSeconds) const {
    const float ms = (engine::Time::time() - startSeconds) * 1000.f;
    // Fractions of a millisecond are cut off, not rounded: 12.3456 s give 12345.
    return ClampToInt(std::trunc(ms));
}

float AnalyticsManager::GetFps() const {
    // Divides the summed frames by the summed time instead of averaging the two rates: 600 frames
    // in 10 s and 30 frames in 5 s give 42, not 33.
    return Rate(_fpsNoAdsNb + _fpsAdsNb, _fpsNoAdsTime + _fpsAdsTime);
}
float AnalyticsManager::GetFpsNoAds() const {
    return Rate(_fpsNoAdsNb, _fpsNoAdsTime);
}
float AnalyticsManager::GetFpsAds() const {
    return Rate(_fpsAdsNb, _fpsAdsTime);
}

// Gives an empty text, not null, when there is no hub or configuration or the switch is off.
std::string AnalyticsManager::GetMMP() const {
    const QVManager* hub = qvManager();
    return hub && hub->qvConfig && hub->qvConfig->MmpTenjin ? "TENJIN" : "";
}

std::string AnalyticsManager::GetUrlEmpty(const std::string& action) const {
    const QVManager* hub = qvManager();
    RequestManager* requests = hub ? hub->requestManager() : nullptr;
    return requests ? requests->GetUrlEmpty("analytics/" + action)
                    : RequestManager::GetUrlEmptyStatic("analytics/" + action, false);
}

std::string AnalyticsManager::GetAppJson() const {
    return analytics::ToJson(_appData);
}

std::string AnalyticsManager::GetSessionJson() {
    return analytics::ToJson(GetSession(), true);
}

void AnalyticsManager::DebugSession() {
    // Tested first, so that no JSON is built while the debug output is off.
    if (!SHOW_DEBUG) return;
    engine::Log::Info("DebugSession " + GetSessionJson());
}

bool AnalyticsManager::IsFullScreenAdVisible() const {
    const QVManager* hub = qvManager();
    AdsManager* ads = hub ? hub->adsManager() : nullptr;
    // Without a hub or ads manager no ad counts as visible, and Update puts the frame in the
    // bucket without ads.
    return ads && ads->IsInterstitialOrRewardedVisible();
}

}  // namespace nexari
