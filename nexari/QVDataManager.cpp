/*
 * Keeps the player's settings, counters and flags in the key store behind ADataManager, with no
 * cached copy here, so a getter reads the store on each call. The ad and level increment methods
 * also pass a number to CheckMilestone, which reports a match to the attribution manager, found
 * through the hub, and to analytics. A stored flag for each event name keeps later matches quiet.
 * Awake registers the object with the hub, and the hub's own launch and level counting reaches
 * this class through that registration.
 */
#include "nexari/QVDataManager.h"

#include <chrono>

#include "engine/time/Time.h"
#include "nexari/MmpManager.h"
#include "nexari/QVManager.h"
#include "nexari/abstracts/ADataManager.h"
#include "nexari/clients/AnalyticsEvents.h"

namespace nexari {

using D = ADataManager;

// The time stamp is written only while its key is absent, so later launches keep the first value
// and GetDiffTimestamp can measure from it.
void QVDataManager::Awake() {
    if (QVManager* hub = qvManager()) hub->SetManager(this);
    if (!D::HasKey(TIMESTAMP)) D::SetInt(TIMESTAMP, CurrentTimestamp());
}

int QVDataManager::CurrentTimestamp() {
    const int64_t ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(engine::Time::UtcNow().time_since_epoch())
            .count();
    // The division drops part seconds, so 1999 ms gives 1. The casts then keep the low 32 bits.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ms / 1000)));
}

int QVDataManager::GetPlayerLaunchCount() const {
    return D::GetInt(PLAYER_LAUNCH_COUNT, 0);
}
void QVDataManager::SetPlayerLaunchCount(int amount) {
    D::SetInt(PLAYER_LAUNCH_COUNT, amount);
}
void QVDataManager::IncrementPlayerLaunchCount() {
    SetPlayerLaunchCount(GetPlayerLaunchCount() + 1);
}
int QVDataManager::GetPlayerGameCount() const {
    return D::GetInt(PLAYER_GAME_COUNT, 0);
}
void QVDataManager::SetPlayerGameCount(int amount) {
    D::SetInt(PLAYER_GAME_COUNT, amount);
}
void QVDataManager::IncrementPlayerGameCount() {
    SetPlayerGameCount(GetPlayerGameCount() + 1);
}
std::string QVDataManager::GetAdvertisingId() const {
    return D::GetString(ADVERTISING_ID, "");
}
void QVDataManager::SetAdvertisingId(const std::string& id) {
    D::SetString(ADVERTISING_ID, id);
}
bool QVDataManager::GetVibration() const {
    return D::GetBool(VIBRATION, DEFAULT_VIBRATION);
}
void QVDataManager::SetVibration(bool enable) {
    D::SetBool(VIBRATION, enable);
}
// With neither key stored the result is true, since the volume defaults to 1. The test is for
// exactly 0, so a volume of 0.01 still counts as on.
bool QVDataManager::GetSoundEffect() const {
    return D::GetBool(SOUNDEFFECT, DEFAULT_SOUNDEFFECT) && GetSoundEffectVolume() != 0.f;
}
void QVDataManager::SetSoundEffect(bool enable) {
    D::SetBool(SOUNDEFFECT, enable);
}
void QVDataManager::ToggleSoundEffect() {
    SetSoundEffect(!GetSoundEffect());
}
float QVDataManager::GetSoundEffectVolume() const {
    return D::GetFloat(SOUNDEFFECT_VOLUME, 1.f);
}
void QVDataManager::SetSoundEffectVolume(float volume) {
    D::SetFloat(SOUNDEFFECT_VOLUME, volume);
}
bool QVDataManager::GetSoundMusic() const {
    return D::GetBool(SOUNDMUSIC, DEFAULT_SOUNDMUSIC);
}
void QVDataManager::SetSoundMusic(bool enable) {
    D::SetBool(SOUNDMUSIC, enable);
}
void QVDataManager::ToggleSoundMusic() {
    SetSoundMusic(!GetSoundMusic());
}
float QVDataManager::GetSoundMusicVolume() const {
    return D::GetFloat(SOUNDMUSIC_VOLUME, 1.f);
}
void QVDataManager::SetSoundMusicVolume(float volume) {
    D::SetFloat(SOUNDMUSIC_VOLUME, volume);
}
std::string QVDataManager::GetPlayerSample() const {
    return D::GetString(AB_PLAYER_SAMPLE, "");
}
void QVDataManager::SetPlayerSample(const std::string& sample) {
    D::SetString(AB_PLAYER_SAMPLE, sample);
}
// Looks for the key, not at the text, so a sample counts as present until DeletePlayerSample
// removes it.
bool QVDataManager::HasPlayerSample() const {
    return D::HasKey(AB_PLAYER_SAMPLE);
}
void QVDataManager::DeletePlayerSample() {
    D::DeleteKey(AB_PLAYER_SAMPLE);
}
// Stored as a number: 1 or a missing key gives true, while 0 or 2 gives false.
bool QVDataManager::GetAdsShow() const {
    return D::GetInt(ADSSHOW, 1) == 1;
}
Dictionary<std::string, double> QVDataManager::GetMorvathRevenue() const {
    return D::GetObject<Dictionary<std::string, double>>(MORVATH_REVENUE, "{}");
}
// Writes the whole dictionary under one key. To change one entry, read it with GetMorvathRevenue,
// edit it and store everything back.
void QVDataManager::SetMorvathRevenue(const Dictionary<std::string, double>& revenue) {
    D::SetObject(MORVATH_REVENUE, revenue);
}
std::string QVDataManager::GetLanguage() const {
    return D::GetString(LANGUAGE, "EN");
}
void QVDataManager::SetLanguage(const std::string& lang) {
    D::SetString(LANGUAGE, lang);
}
// Tells a stored "EN" from the "EN" that GetLanguage returns when nothing is stored.
bool QVDataManager::HasLanguage() const {
    return D::HasKey(LANGUAGE);
}
int QVDataManager::GetInterstitialsNb() const {
    return D::GetInt(INTERSTITIALS_NB, 0);
}
int QVDataManager::GetRewardedsNb() const {
    return D::GetInt(REWARDEDS_NB, 0);
}

void QVDataManager::IncrementInterstitialsNb() {
    // The new total is computed once, so the stored and the checked number agree: 9 becomes 10 and
    // matches "10_interstitials_watched".
    const int count = GetInterstitialsNb() + 1;
    D::SetInt(INTERSTITIALS_NB, count);
    CheckMilestone(count, _interstitialsWatchedMilestones, "_interstitials_watched");
}

void QVDataManager::IncrementRewardedsNb() {
    const int count = GetRewardedsNb() + 1;
    D::SetInt(REWARDEDS_NB, count);
    CheckMilestone(count, _rewardedsWatchedMilestones, "_rewardeds_watched");
}

// Stores no level count; the level comes from the caller. Winning level 5 can report
// "5_level_reached", while level 4 matches no milestone.
void QVDataManager::IncrementLevelPlayed(int level, bool win) {
    if (win) CheckMilestone(level, _levelsReachedMilestones, "_level_reached");
    clients::LogAnalyticsEvent("qv_level_finished");
}

bool QVDataManager::GetDebugWindowOpened() const {
    return D::GetBool(DEBUG_OPENED, false);
}
void QVDataManager::SetDebugWindowOpened(bool value) {
    D::SetBool(DEBUG_OPENED, value);
}
bool QVDataManager::IsMmpEventSent(const std::string& eventName) const {
    return D::GetBool(MMP_EVENT + eventName, false);
}
void QVDataManager::SetMmpEventSent(const std::string& eventName, bool value) {
    D::SetBool(MMP_EVENT + eventName, value);
}
// A stored 1000 and a current 1600 give 600.
int QVDataManager::GetDiffTimestamp() const {
    return CurrentTimestamp() - D::GetInt(TIMESTAMP, 0);
}

void QVDataManager::CheckMilestone(int value, const std::vector<int>& milestones, const std::string& ending) {
    for (int milestone : milestones) {
        const std::string eventName = std::to_string(value) + ending;
        // Only an exact match fires, so a value that jumps from 9 to 11 never reports 10.
        if (value != milestone || IsMmpEventSent(eventName)) continue;
        if (QVManager* hub = qvManager(); hub && hub->mmpManager()) hub->mmpManager()->SendEvent(eventName);
        SetMmpEventSent(eventName, true);
        clients::LogAnalyticsEvent("qv_" + eventName);
        return;
    }
}

}  // namespace nexari
