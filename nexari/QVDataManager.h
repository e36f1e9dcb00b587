/*
 * Gives the rest of the framework named access to the values kept for a player between runs. The
 * constants hold the store's keys and the defaults for unset switches, and the public methods wrap
 * reads and writes of them. The milestone lists at the end decide which ad counts and won levels
 * are reported as events. They are the only data members, so what changes during play lives in the
 * store, not in the object.
 */
#pragma once

#include <string>
#include <vector>

#include "nexari/BaseManager.h"
#include "nexari/Dictionary.h"

namespace nexari {

// The framework's stored keys and its once-per-install milestone events.
class QVDataManager : public BaseManager {
public:
    // These strings are the names that saved values are found under. Changing one leaves the old
    // value unread, and its getter falls back to the default.
    static constexpr const char* PLAYER_LAUNCH_COUNT = "QV_PLAYER_LAUNCH_COUNT";
    static constexpr const char* PLAYER_GAME_COUNT = "QV_PLAYER_GAME_COUNT";
    static constexpr const char* ADVERTISING_ID = "ADVERTISING_ID";
    static constexpr const char* VIBRATION = "VIBRATION";
    static constexpr const char* SOUNDEFFECT = "SOUNDEFFECT";
    static constexpr const char* SOUNDEFFECT_VOLUME = "SOUNDEFFECT_VOLUME";
    static constexpr const char* SOUNDMUSIC = "SOUNDMUSIC";
    static constexpr const char* SOUNDMUSIC_VOLUME = "SOUNDMUSIC_VOLUME";
    static constexpr const char* ADSSHOW = "ADSSHOW";
    static constexpr const char* AB_PLAYER_SAMPLE = "QV_PLAYER_SAMPLE";
    static constexpr const char* MORVATH_REVENUE = "MORVATH_REVENUE";
    static constexpr const char* LANGUAGE = "LANGUAGE";
    static constexpr const char* INTERSTITIALS_NB = "INTERSTITIALS_NB";
    static constexpr const char* REWARDEDS_NB = "REWARDEDS_NB";
    static constexpr const char* TIMESTAMP = "TIMESTAMP";
    static constexpr const char* DEBUG_OPENED = "DEBUG_OPENED";
    // A prefix, not a whole key: the event name is appended, as in
    // "MMP_EVENT_10_interstitials_watched". Changing the prefix or an event's ending loses sight
    // of the flags already stored.
    static constexpr const char* MMP_EVENT = "MMP_EVENT_";
    // These defaults are handed to the read when a switch has no stored value; reading does not
    // write them.
    static constexpr bool DEFAULT_VIBRATION = true;
    static constexpr bool DEFAULT_SOUNDEFFECT = true;
    static constexpr bool DEFAULT_SOUNDMUSIC = true;

    static void Describe(engine::TypeInfo<QVDataManager>& type) {
        // The hub uses -20 and has to wake first: its Awake publishes the hub that this class's
        // Awake looks up to register itself.
        type.Name("QVDataManager").Base<BaseManager>().WakeOrder(-15);
    }
    void Awake() override;

    int GetPlayerLaunchCount() const;
    void SetPlayerLaunchCount(int amount);
    void IncrementPlayerLaunchCount();
    int GetPlayerGameCount() const;
    void SetPlayerGameCount(int amount);
    void IncrementPlayerGameCount();
    std::string GetAdvertisingId() const;
    void SetAdvertisingId(const std::string& id);
    bool GetVibration() const;
    void SetVibration(bool enable);
    // On only when the stored switch is on and the stored effects volume is not 0.
    bool GetSoundEffect() const;
    void SetSoundEffect(bool enable);
    void ToggleSoundEffect();
    float GetSoundEffectVolume() const;
    void SetSoundEffectVolume(float volume);
    bool GetSoundMusic() const;
    void SetSoundMusic(bool enable);
    void ToggleSoundMusic();
    float GetSoundMusicVolume() const;
    void SetSoundMusicVolume(float volume);
    std::string GetPlayerSample() const;
    void SetPlayerSample(const std::string& sample);
    bool HasPlayerSample() const;
    void DeletePlayerSample();
    // This class reads the value but has no method that writes it.
    bool GetAdsShow() const;
    Dictionary<std::string, double> GetMorvathRevenue() const;
    void SetMorvathRevenue(const Dictionary<std::string, double>& revenue);
    std::string GetLanguage() const;
    void SetLanguage(const std::string& lang);
    bool HasLanguage() const;
    int GetInterstitialsNb() const;
    void IncrementInterstitialsNb();
    int GetRewardedsNb() const;
    void IncrementRewardedsNb();
    // Milestone check on a win, then "qv_level_finished" in every case.
    void IncrementLevelPlayed(int level, bool win);
    bool GetDebugWindowOpened() const;
    void SetDebugWindowOpened(bool value = true);
    bool IsMmpEventSent(const std::string& eventName) const;
    // Storing false clears the flag, which lets CheckMilestone report that event again.
    void SetMmpEventSent(const std::string& eventName, bool value = true);
    // Seconds since the first run's time stamp.
    int GetDiffTimestamp() const;

    // Unix seconds, narrowed to 32 bits.
    static int CurrentTimestamp();

private:
    // Sends the attribution event, stores its flag, then logs "qv_" + name, once per install.
    void CheckMilestone(int value, const std::vector<int>& milestones, const std::string& ending);

    // Compared with the new total after each ad, so the 10th, 15th and 20th fire. A number added
    // below a player's present total does not fire for that player, as the total only goes up.
    const std::vector<int> _interstitialsWatchedMilestones{10, 15, 20};
    const std::vector<int> _rewardedsWatchedMilestones{2, 5, 7};
    // Compared with the level number just won, not with a running total. Winning level 5 again
    // matches again, and the stored flag is what stops a second report.
    const std::vector<int> _levelsReachedMilestones{3,  5,   7,   10,  15,  20,  25,  30, 40,
                                                    50, 100, 150, 200, 250, 300, 400, 500};
};

}  // namespace nexari
