/*
 * Turns the game's progress into typed reads and writes on the framework's store. Nothing is
 * cached in the object: each getter asks the store again. The normal level and the boss level are
 * clamped on reading, while the setters store what they are given. A win goes through NextLevel,
 * which moves on either the boss count or the normal level, depending on the BossReady flag.
 */
#include "game/core/DataManager.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "nexari/abstracts/ADataManager.h"

namespace game {

using nexari::ADataManager;

namespace {
// "BUTTONUNLOCK" holds the set's integer as JSON text ("6"); anything else is unreadable.
bool ParseButtons(const std::string& text, int& out) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && *begin == ' ') ++begin;
    while (end > begin && end[-1] == ' ') --end;
    // from_chars stops at the first character that does not fit and reports overflow as an error.
    // The ptr == end test therefore refuses "6x", while " 6 " has been trimmed and reads as 6. On
    // false, out may still have been written: "6x" leaves 6 in it.
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && begin != end;
}
}  // namespace

int DataManager::GetLevel() const {
    return std::max(ADataManager::GetInt(LEVEL, DEFAULT_LEVEL), DEFAULT_LEVEL);
}

int DataManager::NextLevel() {
    // Clearing the flag makes the following win a normal one unless it is set again: at level 7
    // with BossReady set, the first call returns 7 and the next returns 8.
    if (GetBossReady()) {
        ADataManager::SetInt(LEVEL_BOSS, GetLevelBoss() + 1);
        SetBossReady(false);
        return GetLevel();
    }
    const int level = GetLevel() + 1;
    ADataManager::SetInt(LEVEL, level);
    return level;
}

int DataManager::PrevLevel() {
    const int level = std::max(GetLevel() - 1, DEFAULT_LEVEL);
    ADataManager::SetInt(LEVEL, level);
    return level;
}

bool DataManager::SaveButtonExist() const {
    if (!ADataManager::HasKey(BUTTONUNLOCK)) return false;
    const std::string text = ADataManager::GetString(BUTTONUNLOCK, "");
    int value = 0;
    if (ParseButtons(text, value)) return true;
    // Said once per unreadable value, however often the set is asked for.
    static std::optional<std::string> reported;
    // The static keeps just the latest bad text, shared by all instances, so a different bad text
    // is logged anew.
    if (reported != text) {
        reported = text;
        engine::Log::Error(engine::Str("[DataManager] stored \"", BUTTONUNLOCK, "\" is not a button set (\"",
                                       text, "\"); the default buttons apply"));
    }
    return false;
}

TypeRemoteButton DataManager::GetButton() const {
    int value = 0;
    // Missing or unreadable text gives None without a log line; SaveButtonExist does the
    // reporting. A readable integer is cast as it is, with no check against the known buttons.
    if (!ParseButtons(ADataManager::GetString(BUTTONUNLOCK, ""), value)) return TypeRemoteButton::None;
    return static_cast<TypeRemoteButton>(value);
}

void DataManager::SetButtonSave(TypeRemoteButton buts) {
    ADataManager::SetObject(BUTTONUNLOCK, static_cast<int>(buts));
}

bool DataManager::SaveindexExist() const {
    return ADataManager::HasKey(LASTINDEXPOWER);
}
int DataManager::GetIndex() const {
    return ADataManager::GetInt(LASTINDEXPOWER, 0);
}
void DataManager::SetIndex(int i) {
    ADataManager::SetInt(LASTINDEXPOWER, i);
}

bool DataManager::SaveLastSkinExist() const {
    return ADataManager::HasKey(LASTSKIN);
}
std::string DataManager::GetLastSkin() const {
    return ADataManager::GetString(LASTSKIN, "");
}
void DataManager::SetLastSkin(const std::string& nameSkin) {
    ADataManager::SetString(LASTSKIN, nameSkin);
}

int DataManager::GetLastUnlock() const {
    return ADataManager::GetInt(LAST_UNLOCK, 0);
}
void DataManager::SetLastUnlock(int id) {
    ADataManager::SetInt(LAST_UNLOCK, id);
}
void DataManager::AddLastUnlock() {
    SetLastUnlock(GetLastUnlock() + 1);
}

std::string DataManager::GetPseudo() const {
    return ADataManager::GetString(PSEUDO, "Player");
}
void DataManager::SetPseudo(const std::string& pseudo) {
    ADataManager::SetString(PSEUDO, pseudo);
}

int DataManager::GetNumCharacter() const {
    // The -1 default tells "nothing stored" apart from character 0.
    return ADataManager::GetInt(NUMCHARACTER, -1);
}
void DataManager::SetNumCharacter(int num) {
    ADataManager::SetInt(NUMCHARACTER, num);
}

void DataManager::UnlockNumCharacter(int num) {
    // Each character has a key of its own, built from the number: character 3 uses
    // "NUMCHARACTER3", next to the plain key that holds the current number.
    ADataManager::SetInt(std::string(NUMCHARACTER) + std::to_string(num), 1);
}

bool DataManager::IsUnlockNumCharacter(int num) {
    // This writes to the store on each call, so the query cannot be const.
    UnlockNumCharacter(0);
    return ADataManager::GetInt(std::string(NUMCHARACTER) + std::to_string(num), 0) == 1;
}

bool DataManager::GetBossReady() const {
    return ADataManager::GetBool(BOSS_READY, false);
}
void DataManager::SetBossReady(bool ready) {
    ADataManager::SetBool(BOSS_READY, ready);
}
int DataManager::GetLevelBoss() const {
    return std::max(ADataManager::GetInt(LEVEL_BOSS, 0), 0);
}
int DataManager::GetNextBoss() const {
    return ADataManager::GetInt(NEXT_BOSS, 0);
}
void DataManager::SetNextBoss(int value) {
    ADataManager::SetInt(NEXT_BOSS, value);
}

}  // namespace game
