#pragma once

#include <string>

#include "game/core/QVBehaviour.h"
#include "game/player/TypeRemoteButton.h"

namespace game {

// The game's stored progress: key names and accessors over the framework's typed store
// access, so every key is stored with the version suffix ("LEVEL" as "LEVEL1").
class DataManager : public QVBehaviour {
public:
    static constexpr const char* PSEUDO = "PSEUDO";
    static constexpr const char* LEVEL = "LEVEL";
    static constexpr const char* NUMCHARACTER = "NUMCHARACTER";
    static constexpr const char* BUTTONUNLOCK = "BUTTONUNLOCK";
    static constexpr const char* LASTINDEXPOWER = "LASTINDEXPOWER";
    static constexpr const char* LASTSKIN = "LASTSKIN";
    static constexpr const char* LAST_UNLOCK = "LAST_UNLOCK";
    // The boss cycle's keys, also used as literals by the screens.
    static constexpr const char* BOSS_READY = "BossReady";
    static constexpr const char* LEVEL_BOSS = "LevelBoss";
    static constexpr const char* NEXT_BOSS = "NextBoss";
    static constexpr int DEFAULT_LEVEL = 1;

    static void Describe(engine::TypeInfo<DataManager>& type) {
        type.Name("DataManager").Base<QVBehaviour>().WakeOrder(-1);
    }

    // Next normal level, from 1 (a stored value below 1 reads as 1).
    int GetLevel() const;
    // A boss win: "LevelBoss" + 1, "BossReady" cleared, level unchanged. Otherwise level + 1.
    int NextLevel();
    int PrevLevel();

    // "BUTTONUNLOCK": the owned buttons; GetButton is valid only when SaveButtonExist
    // (text that is not a whole number reads as absent, with one error line).
    bool SaveButtonExist() const;
    TypeRemoteButton GetButton() const;
    void SetButtonSave(TypeRemoteButton buts);

    bool SaveindexExist() const;
    int GetIndex() const;
    void SetIndex(int i);

    bool SaveLastSkinExist() const;
    std::string GetLastSkin() const;
    void SetLastSkin(const std::string& nameSkin);

    int GetLastUnlock() const;
    void SetLastUnlock(int id);
    void AddLastUnlock();

    std::string GetPseudo() const;
    void SetPseudo(const std::string& pseudo);

    int GetNumCharacter() const;
    void SetNumCharacter(int num);
    void UnlockNumCharacter(int num);
    // Character 0 always counts as unlocked (it is stored so on the first ask).
    bool IsUnlockNumCharacter(int num);

    // The boss cycle ("LevelBoss" below 0 reads as 0).
    bool GetBossReady() const;
    void SetBossReady(bool ready);
    int GetLevelBoss() const;
    int GetNextBoss() const;
    void SetNextBoss(int value);
};

}  // namespace game
