/*
 * Keeps the worn skin and the unlock flags in the key-value store and answers questions about them
 * from records read in Awake. The static query and change calls look up the instance and forward
 * to the underscored method of the same name. Choosing a skin stores its key, unlocks it and then
 * raises the select event.
 */
#include "game/progression/SkinModule.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Prefab.h"

namespace game {

void SkinModule::Describe(engine::TypeInfo<SkinModule>& type) {
    type.Name("SkinModule").Base<Module>().WakeOrder(-1).Field("skins", &SkinModule::skins);
}

// A record with an empty key would share its unlock flag with the current-skin entry
// ("SKIN"), and two records with one key would unlock together: both are left out.
void SkinModule::Awake() {
    ISingleton<SkinModule>::Awake();
    // A module that is not the registered instance stops here and holds no records.
    if (Instance() != this) return;
    _records.clear();
    std::set<std::string> keys;
    for (const auto& skinTemplate : skins) {
        std::unique_ptr<Skin> record = Skin::Read(skinTemplate);
        if (!record) continue;
        // insert returns false in second for a key already present, so of two equal keys the
        // earlier in the list wins.
        if (record->key.empty() || !keys.insert(record->key).second) {
            engine::Log::Error(
                "SkinModule: skin '" + skinTemplate->path() + "' has " +
                    (record->key.empty() ? "an empty key"
                                         : "the key of an earlier skin, '" + record->key + "'") +
                    "; left out",
                "game");
            continue;
        }
        // The list holds pointers, so a Skin keeps its address while the list grows; buttons and
        // callers keep raw pointers to it.
        _records.push_back(std::move(record));
    }
}

bool SkinModule::IsSkinUnlocked(const std::string& key) {
    SkinModule* m = Instance();
    return m && m->_IsSkinUnlocked(key);
}
void SkinModule::UnlockSkin(const std::string& key) {
    if (SkinModule* m = Instance()) m->_UnlockSkin(key);
}
void SkinModule::SetSkin(const std::string& key) {
    if (SkinModule* m = Instance()) m->_SetSkin(key);
}
std::string SkinModule::GetCurrentSkinKey() {
    SkinModule* m = Instance();
    return m ? m->_GetCurrentSkinKey() : std::string();
}
const Skin* SkinModule::GetSkin() {
    SkinModule* m = Instance();
    return m ? m->_GetSkin() : nullptr;
}
const Skin* SkinModule::GetFirstLockedSkin() {
    SkinModule* m = Instance();
    return m ? m->_GetFirstLockedSkin() : nullptr;
}
int SkinModule::GetSkinUnlockedCount() {
    SkinModule* m = Instance();
    return m ? m->_GetSkinUnlockedCount() : 0;
}
const Skin* SkinModule::GetRandomLockedSkin() {
    SkinModule* m = Instance();
    return m ? m->_GetRandomLockedSkin() : nullptr;
}
void SkinModule::AddListener(std::function<void(const Skin&)> action) {
    if (SkinModule* m = Instance()) m->_onSelect.AddListener(std::move(action));
}

bool SkinModule::_IsSkinUnlocked(const std::string& key) {
    // Written on every query, so the default skin reads as unlocked even from an empty store. This
    // write is why the query is not const.
    if (!_records.empty()) SetInt(SKIN + _records.front()->key, 1);
    // A key "cat" has its flag under "SKINcat"; with nothing stored it reads 0, which means
    // locked.
    return GetInt(SKIN + key, 0) == 1;
}

void SkinModule::_UnlockSkin(const std::string& key) {
    SetInt(SKIN + key, 1);
}

void SkinModule::_SetSkin(const std::string& key) {
    SetString(SKIN, key);
    _UnlockSkin(key);
    // An unknown key is stored as given, yet listeners then receive the first skin, because
    // _GetSkin falls back to it.
    if (const Skin* current = _GetSkin()) _onSelect.Invoke(*current);
}

// With nothing stored the first skin is current. Its key is what the menu compares, so the
// default is that key (not the template's object name, which a key need not equal).
std::string SkinModule::_GetCurrentSkinKey() const {
    return GetString(SKIN, _records.empty() ? std::string() : _records.front()->key);
}

const Skin* SkinModule::_GetSkin() const {
    if (_records.empty()) return nullptr;
    const std::string current = _GetCurrentSkinKey();
    for (const auto& r : _records)
        if (r->key == current) return r.get();
    // Reached when the stored key matches no record, for example after its skin was taken off the
    // list.
    return _records.front().get();
}

const Skin* SkinModule::_GetFirstLockedSkin() {
    // Takes list order and ignores InApp, unlike the random draw, so a skin sold in the store can
    // be returned.
    for (const auto& r : _records)
        if (!_IsSkinUnlocked(r->key)) return r.get();
    return nullptr;
}

int SkinModule::_GetSkinUnlockedCount() {
    int n = 0;
    for (const auto& r : _records)
        if (_IsSkinUnlocked(r->key)) ++n;
    return n;
}

const Skin* SkinModule::_GetRandomLockedSkin() {
    std::vector<const Skin*> drawable;
    for (const auto& r : _records)
        if (!r->InApp && !_IsSkinUnlocked(r->key)) drawable.push_back(r.get());
    if (drawable.empty()) return nullptr;
    // The upper bound has to be exclusive: with 3 drawable skins the valid indices are 0 to 2.
    return drawable[engine::Random::Range(0, static_cast<int>(drawable.size()))];
}

}  // namespace game
