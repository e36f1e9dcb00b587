/*
 * Passes each typed read and write straight to PlayerPrefs with the key unchanged. A "LEVEL"
 * written here is therefore a different entry from DataManager's LEVEL, which is stored as
 * "LEVEL1", and neither side sees the other's value.
 */
#include "game/core/Module.h"

#include "engine/data/PlayerPrefs.h"

namespace game {

int Module::GetInt(const std::string& key, int def) const {
    return engine::PlayerPrefs::GetInt(key, def);
}
void Module::SetInt(const std::string& key, int value) {
    engine::PlayerPrefs::SetInt(key, value);
}
float Module::GetFloat(const std::string& key, float def) const {
    return engine::PlayerPrefs::GetFloat(key, def);
}
void Module::SetFloat(const std::string& key, float value) {
    engine::PlayerPrefs::SetFloat(key, value);
}
std::string Module::GetString(const std::string& key, const std::string& def) const {
    return engine::PlayerPrefs::GetString(key, def);
}
void Module::SetString(const std::string& key, const std::string& value) {
    engine::PlayerPrefs::SetString(key, value);
}

}  // namespace game
