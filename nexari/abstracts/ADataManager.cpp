#include "nexari/abstracts/ADataManager.h"

namespace nexari {

using engine::PlayerPrefs;

std::string ADataManager::GetKey(std::string_view key) {
    return std::string(kPrefix) + std::string(key) + std::to_string(kVersion);
}

bool ADataManager::HasKey(std::string_view key) { return PlayerPrefs::HasKey(GetKey(key)); }
void ADataManager::DeleteKey(std::string_view key) { PlayerPrefs::DeleteKey(GetKey(key)); }
void ADataManager::DeleteAll(bool forceDeletion) {
    if (forceDeletion) PlayerPrefs::DeleteAll();
}
void ADataManager::ForceSave() { PlayerPrefs::Save(); }

int ADataManager::GetInt(std::string_view key, int defaultValue) { return PlayerPrefs::GetInt(GetKey(key), defaultValue); }
void ADataManager::SetInt(std::string_view key, int value) { PlayerPrefs::SetInt(GetKey(key), value); }
bool ADataManager::GetBool(std::string_view key, bool defaultValue) {
    return PlayerPrefs::GetInt(GetKey(key), defaultValue ? 1 : 0) == 1;
}
void ADataManager::SetBool(std::string_view key, bool value) { PlayerPrefs::SetInt(GetKey(key), value ? 1 : 0); }
float ADataManager::GetFloat(std::string_view key, float defaultValue) {
    return PlayerPrefs::GetFloat(GetKey(key), defaultValue);
}
void ADataManager::SetFloat(std::string_view key, float value) { PlayerPrefs::SetFloat(GetKey(key), value); }
std::string ADataManager::GetString(std::string_view key, std::string_view value) {
    return PlayerPrefs::GetString(GetKey(key), value);
}
void ADataManager::SetString(std::string_view key, std::string_view value) {
    PlayerPrefs::SetString(GetKey(key), value);
}

void ADataManager::ReportUnreadable(std::string_view key, std::string_view what) {
    engine::Log::Error(engine::Str("[Nexari] stored value of ", GetKey(key),
                                   " could not be read; using the default (", what, ")"));
}

}  // namespace nexari
