#pragma once

#include <map>
#include <memory>
#include <string>

#include "nexari/BaseManager.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace nexari {

// The language tables: every text asset of "I18n" (asset name = language code), each
// completed from its base table "I18nBase/" + code. Loaded once, when it wakes.
class I18nResourcesManager : public BaseManager {
public:
    using Table = std::map<std::string, std::string>;

    // Language code -> key -> text (a JSON null is kept as an empty text).
    std::map<std::string, Table> i18ns;

    static void Describe(engine::TypeInfo<I18nResourcesManager>& type) {
        type.Name("I18nResourcesManager").Base<BaseManager>().WakeOrder(-15);
    }
    void Awake() override;

    // The text of `key` in `lang`; `key` itself when there is no such table or key (a key
    // missing from a non-empty table also logs an error line naming `debugObject`).
    std::string GetString(const std::string& key, const std::string& lang,
                          const engine::GameObject* debugObject = nullptr) const;
    // The flag sprite "Sprites/I18n/" + lang, or null when there is none.
    std::shared_ptr<const engine::Sprite> GetSprite(const std::string& lang) const;
    static std::string SpritePath(const std::string& lang) { return "Sprites/I18n/" + lang; }

    // Reads a table's JSON text (one object of strings or nulls); false with `error` set
    // when it is not such an object.
    static bool ParseTable(const std::string& text, Table& out, std::string& error);

private:
    const Table* GetStrings(const std::string& lang) const;
    void LoadTables();
};

}  // namespace nexari
