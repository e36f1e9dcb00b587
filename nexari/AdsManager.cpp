/*
 * Drives the ad-mediation client: Awake starts it if some ad key is set, its ready event leads to
 * InitAds, and that attaches the listeners and loads the first ads. From then on, game requests
 * mark a format pending and keep its action, while client events freeze time, load the next ad and
 * end the request. Both full-screen formats share the music pause, the saved time scale and the
 * interstitial cool-down. Paid impressions go to two reports, one of which collects small amounts
 * in _tooSmallRevenuesMV first.
 */
#include "nexari/AdsManager.h"

#include <cctype>
#include <cmath>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/vendor/AdMediationClient.h"
#include "engine/vendor/AnalyticsParameters.h"
#include "engine/vendor/VendorClients.h"
#include "nexari/AnalyticsManager.h"
#include "nexari/MmpManager.h"
#include "nexari/QVConfig.h"
#include "nexari/QVDataManager.h"
#include "nexari/QVManager.h"
#include "nexari/Sound/SoundManager.h"

namespace nexari {
namespace {
constexpr const char* kNotInit = "[Ads] not init";

// A revenue the reports can carry: a number of dollars, never negative.
bool IsUsableRevenue(double revenueUsd) {
    // NaN and infinities must stay out: one of them added to a carried sum would spoil that sum
    // for good. Zero passes.
    return std::isfinite(revenueUsd) && revenueUsd >= 0;
}

engine::AdMediationClient& Client() {
    return engine::VendorClients::Ads();
}
}  // namespace

// The Callable names are the strings that Invoke is given for the delayed reloads and the delayed
// show, so a renamed method needs both places changed.
void AdsManager::Describe(engine::TypeInfo<AdsManager>& type) {
    type.Name("AdsManager")
        .Base<BaseManager>()
        .WakeOrder(-10)
        .Field("iInterstitial", &AdsManager::iInterstitial)
        .Field("iBanner", &AdsManager::iBanner)
        .Field("delayInterstitialOverride", &AdsManager::delayInterstitialOverride, {{"hidden", "true"}})
        .Field("rewardedResetDelayOverride", &AdsManager::rewardedResetDelayOverride,
               {{"enum", "int"}, {"hidden", "true"}})
        .Callable("LoadInterstitial", &AdsManager::LoadInterstitial)
        .Callable("LoadRewardedAd", &AdsManager::LoadRewardedAd)
        .Callable("_ShowInterstitial", &AdsManager::_ShowInterstitial);
}

// Null when there is no hub or no settings asset, so callers test the result before use.
const QVConfig* AdsManager::config() const {
    const QVManager* hub = qvManager();
    return hub ? hub->qvConfig.get() : nullptr;
}

// ---------------------------------------------------------------- set-up

void AdsManager::Awake() {
    if (QVManager* hub = qvManager()) hub->SetManager(this);
    SetStripActive(false);
    SetOverlayActive(false);
    // One configured key is enough to start the client; each format checks its own key again when
    // it is set up.
    if (!GetInterstitialKey().empty() || !GetRewardedKey().empty() || !GetBannerKey().empty()) {
        InitMax();
    } else {
        QVConfig::LogWarning(kNotInit);
    }
}

void AdsManager::InitMax() {
    engine::AdMediationClient& client = Client();
    // Subscribed before InitializeSdk, so that the ready event cannot come before its listener.
    client.onSdkInitialized.AddListener(
        [this](const engine::AdConfiguration& configuration) { OnSdkInitializedEvent(configuration); }, this);
    const QVConfig* settings = config();
    const bool verbose = settings && settings->HasLog(QVConfig::ApplovinMax);
    client.SetUserId(settings ? settings->deviceKey() : std::string());
    client.SetVerboseLogging(verbose);
    // The client's switch is worded the other way round: verbose logging on means
    // "disable_all_logs" is "false".
    client.SetExtraParameter("disable_all_logs", verbose ? "false" : "true");
    client.InitializeSdk();
}

void AdsManager::OnSdkInitializedEvent(const engine::AdConfiguration& configuration) {
    // Taken over on every ready event, also a repeated one, which is why it stands before the
    // guard.
    _sdkConfiguration = configuration;
    // A client that reports ready again must not start the back-ends or subscribe twice.
    if (_sdkInitialized) return;
    _sdkInitialized = true;
    // The MMP manager is started before any ad is loaded, so it is initialised by the time the
    // first paid impression arrives.
    if (QVManager* hub = qvManager(); hub && hub->mmpManager()) hub->mmpManager()->Init();
    InitAds();
}

void AdsManager::InitAds() {
    if (_adsInitialized) return;
    _adsInitialized = true;
    // The carried amounts are restored before the listeners are attached, because a paid
    // impression adds to them and then writes the whole dictionary back. In the other order that
    // write would replace the stored amounts.
    _tooSmallRevenuesMV.Clear();
    if (QVManager* hub = qvManager(); hub && hub->dataManager()) {
        for (const auto& [key, amount] : hub->dataManager()->GetMorvathRevenue()) {
            if (IsUsableRevenue(amount)) {
                _tooSmallRevenuesMV[key] = amount;
            } else {
                DebugLogError("dropped a stored carried revenue that is not a usable amount: " + key);
            }
        }
    }
    const QVConfig* settings = config();
    if (settings && settings->UseBanners) InitializeBannerAds();
    // A negative interval, which is also the result without settings, switches interstitials off
    // for the whole run. An interval of 0 leaves them on without a cool-down.
    if (GetInterstitialDelay() >= 0) InitializeInterstitialAds();
    InitializeRewardedAds();
}

void AdsManager::InitializeInterstitialAds() {
    if (GetInterstitialKey().empty()) return;
    _isEnableInterstitial = true;
    // The cool-down starts full, so the first interstitial of a run also has to wait for the
    // interval unless it is forced.
    _delayInterstitial = GetInterstitialDelay();
    engine::FullscreenAdEvents& events = Client().interstitial;
    events.onAdLoaded.AddListener([](const std::string&, const engine::AdInfo&) {}, this);
    // A failed load is tried again 2 seconds later through the registered name. Each further
    // failure comes back here, so the retries go on until a load succeeds.
    events.onAdLoadFailed.AddListener(
        [this](const std::string&, const engine::AdErrorInfo&) { Invoke("LoadInterstitial", 2); }, this);
    events.onAdDisplayFailed.AddListener([this](const std::string&, const engine::AdErrorInfo&,
                                                const engine::AdInfo&) { OnInterstitialDisplayFailed(); },
                                         this);
    events.onAdHidden.AddListener(
        [this](const std::string&, const engine::AdInfo&) { OnInterstitialHidden(); }, this);
    events.onAdDisplayed.AddListener(
        [this](const std::string&, const engine::AdInfo&) { OnInterstitialDisplayed(); }, this);
    events.onAdClicked.AddListener(
        [this](const std::string&, const engine::AdInfo&) {
            if (AnalyticsManager* analytics = qvManager() ? qvManager()->analyticsManager() : nullptr)
                analytics->InterstitialClick();
        },
        this);
    events.onAdRevenuePaid.AddListener(
        [this](const std::string&, const engine::AdInfo& info) {
            // Tested here as well as in the second listener below, since the two reports are
            // independent and each receives the raw event.
            if (!IsUsableRevenue(info.revenue)) return;
            if (AnalyticsManager* analytics = qvManager() ? qvManager()->analyticsManager() : nullptr)
                analytics->AddInterstitialAdData(OnAdRevenuePaidEvent(info));
        },
        this);
    // Second listener on the same event: the one above records each impression by itself, this one
    // adds up small amounts before it reports.
    events.onAdRevenuePaid.AddListener(
        [this](const std::string&, const engine::AdInfo& info) { OnAdRevenuePaidEventFirebase(info); }, this);
    // Loaded last, when the listeners for success and failure are in place; a failure without its
    // listener would not be retried.
    LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
    if (GetRewardedKey().empty()) return;
    _isEnableRewarded = true;
    engine::RewardedAdEvents& events = Client().rewarded;
    events.onAdLoaded.AddListener([](const std::string&, const engine::AdInfo&) {}, this);
    // The reward event just sets a flag. The caller learns the result when the ad closes, so the
    // game's action does not run underneath the ad.
    events.onAdReceivedReward.AddListener([this](const std::string&, const engine::AdReward&,
                                                 const engine::AdInfo&) { _finishRewarded = true; },
                                          this);
    events.onAdHidden.AddListener([this](const std::string&, const engine::AdInfo&) { OnRewardedHidden(); },
                                  this);
    events.onAdLoadFailed.AddListener(
        [this](const std::string&, const engine::AdErrorInfo&) { Invoke("LoadRewardedAd", 2); }, this);
    events.onAdDisplayFailed.AddListener([this](const std::string&, const engine::AdErrorInfo&,
                                                const engine::AdInfo&) { OnRewardedDisplayFailed(); },
                                         this);
    events.onAdDisplayed.AddListener(
        [this](const std::string&, const engine::AdInfo&) { OnRewardedDisplayed(); }, this);
    events.onAdClicked.AddListener(
        [this](const std::string&, const engine::AdInfo&) {
            if (AnalyticsManager* analytics = qvManager() ? qvManager()->analyticsManager() : nullptr)
                analytics->RewardedClick();
        },
        this);
    events.onAdRevenuePaid.AddListener(
        [this](const std::string&, const engine::AdInfo& info) {
            if (!IsUsableRevenue(info.revenue)) return;
            if (AnalyticsManager* analytics = qvManager() ? qvManager()->analyticsManager() : nullptr)
                analytics->AddRewardedAdData(OnAdRevenuePaidEvent(info));
        },
        this);
    events.onAdRevenuePaid.AddListener(
        [this](const std::string&, const engine::AdInfo& info) { OnAdRevenuePaidEventFirebase(info); }, this);
    // As with interstitials, the first load waits until the listeners are attached.
    LoadRewardedAd();
}

// An empty key means the format is not configured; set-up and loading both stop on it.
std::string AdsManager::GetInterstitialKey() const {
    const QVConfig* settings = config();
    return settings ? settings->AndroidInterstitial : std::string();
}
std::string AdsManager::GetRewardedKey() const {
    const QVConfig* settings = config();
    return settings ? settings->AndroidRewarded : std::string();
}
std::string AdsManager::GetBannerKey() const {
    const QVConfig* settings = config();
    return settings ? settings->AndroidBanner : std::string();
}

// ---------------------------------------------------------------- pacing

bool AdsManager::ShouldUseFirstInterDelay() const {
    const QVManager* hub = qvManager();
    const QVConfig* settings = config();
    // The special first delay belongs to the first launch of the app and ends once an interstitial
    // has been counted. Without the stored data that cannot be known, so the answer is then false.
    if (!hub || !settings || !hub->IsFirstTimeAppLaunched()) return false;
    const QVDataManager* data = hub->dataManager();
    if (!data || data->GetInterstitialsNb() != 0) return false;
    return settings->useCustomFirstInterDelay && settings->firstInterstitialDelay > 0;
}

float AdsManager::GetInterstitialDelay() const {
    const QVConfig* settings = config();
    // The first-launch delay wins over the debug override, and the override over the settings.
    // With a first delay of 60, an override of 10 and an interval of 30, the result is 60 until an
    // interstitial was counted and 10 afterwards; with the override at -1 it is then 30. The
    // pointer needs no test here, because a true answer implies that settings exist.
    if (ShouldUseFirstInterDelay()) return settings->firstInterstitialDelay;
    if (delayInterstitialOverride >= 0) return delayInterstitialOverride;
    return settings ? settings->InterstitialInterval : -1.f;
}

void AdsManager::ResetInterstitialDelay() {
    _delayInterstitial = GetInterstitialDelay();
}

void AdsManager::Update() {
    // Real time: pauses of the game (also the ads' own) do not stop the cool-down.
    if (_delayInterstitial > 0) _delayInterstitial -= engine::Time::unscaledDeltaTime();
}

bool AdsManager::IsAdsShow() const {
    const QVManager* hub = qvManager();
    // Without stored data the ads count as switched on.
    return hub && hub->dataManager() ? hub->dataManager()->GetAdsShow() : true;
}

bool AdsManager::IsInterstitialAdReady(bool ignoreDelay) const {
    if (!IsAdsShow() || !_isEnableInterstitial) return false;
    // An interstitial is due once the counter is at 0 or below; ignoreDelay passes this test
    // alone, not the ones around it.
    if (_delayInterstitial > 0 && !ignoreDelay) return false;
    return Client().IsInterstitialReady(GetInterstitialKey());
}

bool AdsManager::IsRewardedAdReady() const {
    return _isEnableRewarded && Client().IsRewardedAdReady(GetRewardedKey());
}

// ---------------------------------------------------------------- interstitial flow

namespace {
// Callers' actions are the one place where exceptions cross into the wrapper: a failing
// action must not break the close that follows it.
template <class F>
void RunCallerAction(const char* format, F&& call, void (*logError)(const std::string&)) {
    // The logger comes in as a pointer because AdsManager's own is private and cannot be named
    // from this free function.
    try {
        call();
    } catch (const std::exception& e) {
        logError(engine::Str("Error during ", format, " end callback: ", e.what()));
    } catch (...) {
        // Something thrown that is not a std::exception has no text to add, but must be stopped
        // here too.
        logError(engine::Str("Error during ", format, " end callback: "));
    }
}
}  // namespace

bool AdsManager::ShowInterstitial(std::function<void()> action, float delaySeconds, bool force) {
    // NaN or infinity would be no usable waiting time, so it becomes the default: shown at once,
    // without overlay.
    if (!std::isfinite(delaySeconds)) delaySeconds = -1;
    // One request at a time: a second one (a double tap) is answered at once.
    if (_interstitialPending) {
        if (action) RunCallerAction("interstitial", action, &AdsManager::DebugLogError);
        return false;
    }
    // _canDisplayInterstitial starts as false, so the run's first request is turned down even when
    // an ad is ready and force is set. That refusal sets the flag, and from the next request on
    // readiness alone decides.
    if (!_canDisplayInterstitial || !IsInterstitialAdReady(force)) {
        _canDisplayInterstitial = true;
        if (action) RunCallerAction("interstitial", action, &AdsManager::DebugLogError);
        return false;
    }
    SetOverlayActive(delaySeconds >= 0);
    PauseMusic();
    // Action and pending flag are set before the client is called, so that an event raised during
    // that call already finds the request it belongs to.
    _aInterstitial = std::move(action);
    _interstitialPending = true;
    if (delaySeconds <= 0) {
        _ShowInterstitial();
    } else {
        // The request counts as pending during the wait as well, so another one made meanwhile is
        // answered at once and cannot start a second timer.
        Invoke("_ShowInterstitial", delaySeconds);
    }
    return true;
}

void AdsManager::_ShowInterstitial() {
    Client().ShowInterstitial(GetInterstitialKey());
}

void AdsManager::LoadInterstitial() {
    const std::string key = GetInterstitialKey();
    if (!key.empty()) Client().LoadInterstitial(key);
}

void AdsManager::OnInterstitialDisplayFailed() {
    // The ad that failed is replaced first, so a new one is already being loaded when the caller's
    // action runs.
    LoadInterstitial();
    // No ad appeared: the request ends here, with the game's time and the cool-down untouched.
    if (_interstitialPending) EndInterstitialRequest();
}

void AdsManager::OnInterstitialDisplayed() {
    // Set before anything else, as TimeScaleOn uses this flag to tell whether an ad still covers
    // the game.
    _interstitialVisible = true;
    TimeScaleOff();
    QVManager* hub = qvManager();
    if (!hub) return;
    if (AnalyticsManager* analytics = hub->analyticsManager()) analytics->InterstitialShow();
    // Counted when the ad appears, not when it is requested. From here on the first-launch delay
    // no longer applies, so the close below takes the regular interval.
    if (QVDataManager* data = hub->dataManager()) data->IncrementInterstitialsNb();
}

void AdsManager::OnInterstitialHidden() {
    // A request that already ended (its display failed) has nothing left to close.
    if (!_interstitialPending && !_interstitialVisible) return;
    // Has to be cleared before TimeScaleOn, which leaves the game frozen as long as either visible
    // flag is set.
    _interstitialVisible = false;
    TimeScaleOn();
    LoadInterstitial();
    EndInterstitialRequest();
    // The interval counts from the close, so the time spent watching the ad does not use it up.
    _delayInterstitial = GetInterstitialDelay();
}

void AdsManager::EndInterstitialRequest() {
    // Also cleared before the action runs; otherwise a request made inside the action would be
    // refused as a second one.
    _interstitialPending = false;
    UnPauseMusic();
    SetOverlayActive(false);
    // Cleared before the call: the action may well make the next request.
    std::function<void()> action = std::move(_aInterstitial);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. This
    // happens before the call, as the action may store its successor here.
    _aInterstitial = nullptr;
    if (action) RunCallerAction("interstitial", action, &AdsManager::DebugLogError);
}

// ---------------------------------------------------------------- rewarded flow

bool AdsManager::ShowRewarded(std::function<void(bool)> action) {
    // A request is refused while another rewarded one is open or no ad is loaded. The action then
    // gets false before this method returns.
    if (_rewardedPending || !IsRewardedAdReady()) {
        if (action)
            RunCallerAction(
                "rewarded", [&] { action(false); }, &AdsManager::DebugLogError);
        return false;
    }
    _aRewarded = std::move(action);
    _rewardedPending = true;
    PauseMusic();
    // Cleared for each request, so that a reward earned in an earlier ad is not credited to this
    // one.
    _finishRewarded = false;
    Client().ShowRewardedAd(GetRewardedKey());
    return true;
}

void AdsManager::LoadRewardedAd() {
    const std::string key = GetRewardedKey();
    if (!key.empty()) Client().LoadRewardedAd(key);
}

void AdsManager::OnRewardedDisplayFailed() {
    LoadRewardedAd();
    // No reward without an ad: the action gets false, whatever the flag holds.
    if (_rewardedPending) EndRewardedRequest(false);
}

void AdsManager::OnRewardedDisplayed() {
    // Same order as for interstitials: the flag first, then the freeze, then the counts, which
    // need the hub.
    _rewardedVisible = true;
    TimeScaleOff();
    QVManager* hub = qvManager();
    if (!hub) return;
    if (AnalyticsManager* analytics = hub->analyticsManager()) analytics->RewardedShow();
    if (QVDataManager* data = hub->dataManager()) data->IncrementRewardedsNb();
}

void AdsManager::OnRewardedHidden() {
    // A close without an open request or a visible ad is ignored, so the action is not called
    // twice.
    if (!_rewardedPending && !_rewardedVisible) return;
    _rewardedVisible = false;
    TimeScaleOn();
    LoadRewardedAd();
    // True if the reward event came before this close; an ad closed early leaves the flag false.
    EndRewardedRequest(_finishRewarded);
    const QVConfig* settings = config();
    const bool setting = settings && settings->rewardedResetDelay;
    // NoOverride follows the setting. With the setting on, only False prevents the restart; with
    // it off, only True causes it.
    const bool reset = setting ? rewardedResetDelayOverride != BooleanOverride::False
                               : rewardedResetDelayOverride == BooleanOverride::True;
    // While the first-launch delay applies, the running cool-down is left alone, so watching a
    // rewarded ad does not push the first interstitial further back.
    if (reset && !ShouldUseFirstInterDelay()) _delayInterstitial = GetInterstitialDelay();
}

void AdsManager::EndRewardedRequest(bool rewarded) {
    // Follows EndInterstitialRequest: state and music are restored before the action, which may
    // ask for another ad.
    _rewardedPending = false;
    UnPauseMusic();
    std::function<void(bool)> action = std::move(_aRewarded);
    _aRewarded = nullptr;
    if (action)
        RunCallerAction(
            "rewarded", [&] { action(rewarded); }, &AdsManager::DebugLogError);
}

// ---------------------------------------------------------------- around every ad

void AdsManager::TimeScaleOff() {
    const QVConfig* settings = config();
    if (!settings || !settings->PauseGameDuringAd()) return;
    // With the game already frozen by an ad, the scale to restore is the one saved then.
    if (!_gamePausedByAd) {
        // If the game runs at 0.5, the first ad saves 0.5 and sets 0. A second ad that overlaps it
        // would read 0, and saving that would keep the game frozen after both have closed.
        _onDisplayTimeScale = engine::Time::timeScale();
        _gamePausedByAd = true;
    }
    engine::Time::SetTimeScale(0);
}

void AdsManager::TimeScaleOn() {
    const QVConfig* settings = config();
    if (!settings || !settings->PauseGameDuringAd() || !_gamePausedByAd) return;
    // The game stays frozen while another full-screen ad is still on screen.
    if (_interstitialVisible || _rewardedVisible) return;
    _gamePausedByAd = false;
    // Restores the saved scale and not 1, so a game that was slowed down or paused before the ad
    // returns to that state.
    engine::Time::SetTimeScale(_onDisplayTimeScale);
}

// Called when a request is accepted, so the music is already silent during a delayed show. The end
// of the request resumes it, on a close as well as on a display failure.
void AdsManager::PauseMusic() {
    if (QVManager* hub = qvManager(); hub && hub->soundManager()) hub->soundManager()->PauseMusic();
}

void AdsManager::UnPauseMusic() {
    if (QVManager* hub = qvManager(); hub && hub->soundManager()) hub->soundManager()->UnPauseMusic();
}

void AdsManager::SetOverlayActive(bool active) {
    // The image reference may be unset; the ad flow then goes on without an overlay.
    if (engine::Image* overlay = iInterstitial.get()) overlay->gameObject().SetActive(active);
}

void AdsManager::SetStripActive(bool active) {
    if (engine::Image* strip = iBanner.get()) strip->gameObject().SetActive(active);
}

void AdsManager::DebugLogError(const std::string& message) {
    engine::Log::Error("[Nexari - Ads] " + message);
}

// ---------------------------------------------------------------- banner

void AdsManager::InitializeBannerAds() {
    // The strip gets its colour even if no banner key is configured and the set-up ends below.
    SetBannerTransparency();
    if (GetBannerKey().empty()) return;
    // Set before HideBanner is called further down, which otherwise just logs a warning and
    // returns.
    _isEnableBanner = true;
    CreateMaxBanner();
    engine::BannerAdEvents& events = Client().banner;
    events.onAdClicked.AddListener(
        [this](const std::string&, const engine::AdInfo&) {
            if (AnalyticsManager* analytics = qvManager() ? qvManager()->analyticsManager() : nullptr)
                analytics->BannerClick();
        },
        this);
    // The banner has no displayed event here, so every load, a refresh included, is recorded as
    // one show.
    events.onAdLoaded.AddListener(
        [this](const std::string&, const engine::AdInfo&) {
            if (AnalyticsManager* analytics = qvManager() ? qvManager()->analyticsManager() : nullptr)
                analytics->BannerShow();
        },
        this);
    events.onAdRevenuePaid.AddListener(
        [this](const std::string&, const engine::AdInfo& info) {
            if (!IsUsableRevenue(info.revenue)) return;
            if (AnalyticsManager* analytics = qvManager() ? qvManager()->analyticsManager() : nullptr)
                analytics->AddBannerAdData(OnAdRevenuePaidEvent(info));
        },
        this);
    // Not a plain show: HideBanner also looks at the stored ads-on flag and keeps banner and strip
    // hidden when ads are off.
    HideBanner(false);
    events.onAdRevenuePaid.AddListener(
        [this](const std::string&, const engine::AdInfo& info) { OnAdRevenuePaidEventFirebase(info); }, this);
}

void AdsManager::CreateMaxBanner() {
    const std::string key = GetBannerKey();
    // The banner is created first, since the placement is set on the banner with this key.
    Client().CreateBanner(key, engine::BannerPosition::BottomCenter);
    Client().SetBannerPlacement(key, kBannerPlacement);
}

void AdsManager::SetBannerTransparency() {
    const QVConfig* settings = config();
    const bool transparentSetting = settings && settings->TransparentBannerBackground();
    // Same rule as for the rewarded reset: the override decides when set, otherwise the setting
    // does. The result is a clear or a white strip.
    const bool clear = transparentSetting ? _bannerTransparencyOverride != BooleanOverride::False
                                          : _bannerTransparencyOverride == BooleanOverride::True;
    if (engine::Image* strip = iBanner.get())
        strip->color = clear ? engine::Color::Clear() : engine::Color::White();
}

void AdsManager::SetBannerTransparencyOverride(BooleanOverride value) {
    _bannerTransparencyOverride = value;
    SetBannerTransparency();
}

void AdsManager::HideBanner(bool hide) {
    if (!_isEnableBanner) {
        QVConfig::LogWarning(kNotInit);
        return;
    }
    const std::string key = GetBannerKey();
    if (IsAdsShow()) {
        if (hide) {
            Client().HideBanner(key);
        } else {
            Client().ShowBanner(key);
        }
        SetStripActive(!hide);
    } else {
        // With ads off even a call to show ends in hiding, so a banner that is on screen
        // disappears at the next call after the flag was switched off.
        Client().HideBanner(key);
        SetStripActive(false);
    }
}

// ---------------------------------------------------------------- consent

void AdsManager::OpenPrivacyPage(const std::string& url) {
    if (url.empty()) {
        DebugLogError("no privacy page is configured (DATA_PRIVACY_URL is empty)");
        return;
    }
    // Only a web page is handed to the system: no local files or other handlers.
    auto hasScheme = [&url](std::string_view scheme) {
        // Without this length test the loop would read past the end of a short address.
        if (url.size() < scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (!hasScheme("http://") && !hasScheme("https://")) {
        DebugLogError("the privacy page address is not an http or https address; it is not opened");
        return;
    }
    engine::Application::OpenURL(url);
}

void AdsManager::DisplayGDPR() {
    const QVConfig* settings = config();
    const std::string url = settings ? settings->DATA_PRIVACY_URL : std::string();
    engine::AdMediationClient& client = Client();
    // Any geography other than Gdpr, an undetermined one included, goes straight to the privacy
    // page.
    if (client.GetConfiguration().consentFlowUserGeography != engine::ConsentGeography::Gdpr) {
        OpenPrivacyPage(url);
        return;
    }
    // The callback keeps only the address, so it is safe whenever it comes.
    client.ShowConsentFlowForExistingUser([url](const std::optional<engine::AdErrorInfo>& error) {
        // No error means the consent flow did its work, and the page is not opened on top of it.
        if (error) OpenPrivacyPage(url);
    });
}

// ---------------------------------------------------------------- revenue

analytics::AdData AdsManager::OnAdRevenuePaidEvent(const engine::AdInfo& adInfo) const {
    analytics::AdData data;
    // The record holds a float, so the amount loses precision here; the carried sums below stay in
    // double.
    data.revenue = static_cast<float>(adInfo.revenue);
    // The country comes from the client's configuration, as the key of the carried amounts does,
    // and not from the single ad.
    data.country_code = Client().GetConfiguration().countryCode;
    data.network_name = adInfo.networkName;
    data.ad_unit_id = adInfo.adUnitIdentifier;
    data.network_placement = adInfo.networkPlacement;
    data.placement = adInfo.placement;
    data.creative_id = adInfo.creativeIdentifier;
    return data;
}

void AdsManager::OnAdRevenuePaidEventFirebase(const engine::AdInfo& adInfo) {
    if (!IsUsableRevenue(adInfo.revenue)) {
        engine::Log::Warning("[Nexari - Ads] a paid impression with an unusable revenue was ignored");
        return;
    }
    // Amounts are collected per ad format, network and country, joined without a separator:
    // "BANNER", "NetA" and "US" give "BANNERNetAUS". The string is also the stored key, so a
    // changed layout would strand amounts saved under the old one.
    const std::string key = adInfo.adFormat + adInfo.networkName + Client().GetConfiguration().countryCode;
    double value = adInfo.revenue;
    if (const double* held = _tooSmallRevenuesMV.Find(key)) value += *held;
    // With the threshold at 0.0001, a first impression of 0.00006 is held back. A second of
    // 0.00005 under the same key brings the sum to 0.00011, which is sent as one event.
    const bool send = value >= kRevenueReportThresholdUsd;
    if (send) {
        // The sum now travels in the event; left in the dictionary, it would be reported again
        // with the next impression.
        _tooSmallRevenuesMV.Remove(key);
        engine::AnalyticsParameters parameters;
        parameters.Add("ad_platform", "AppLovin")
            .Add("ad_source", adInfo.networkName)
            .Add("ad_unit_name", adInfo.adUnitIdentifier)
            .Add("ad_format", adInfo.adFormat)
            .Add("value", value)
            .Add("currency", "USD");
        engine::VendorClients::Analytics().LogEvent("ad_impression", parameters);
    } else {
        // Assigned, not added, because value already contains the amount held before.
        _tooSmallRevenuesMV[key] = value;
    }
    // Written after a send too, so that the removal is stored.
    if (QVManager* hub = qvManager(); hub && hub->dataManager())
        hub->dataManager()->SetMorvathRevenue(_tooSmallRevenuesMV);
}

}  // namespace nexari
