/*
 * Loads the language tables into i18ns at wake-up and answers lookups from that map. LoadTables
 * parses each text asset of the language folder, fills its gaps from the base table of the same
 * code and stores the merged result. A table that fails to parse is logged and skipped, so one bad
 * asset does not stop the others. Sprites are not kept here but requested from Resources on each
 * call.
 */
#include "nexari/I18n/I18nResourcesManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/TextAsset.h"
#include "nexari/abstracts/AResourcesManager.h"

namespace nexari {
namespace {
constexpr const char* kTablesFolder = "I18n";
constexpr const char* kBaseFolder = "I18nBase/";
constexpr const char* kCategory = "i18n";
}  // namespace

void I18nResourcesManager::Awake() {
    LoadTables();
}

bool I18nResourcesManager::ParseTable(const std::string& text, Table& out, std::string& error) {
    // The false argument turns exceptions off: bad text yields a discarded value, which the next
    // test catches.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Filled locally and moved to out only at the end, so a failure part-way leaves out untouched.
    // One bad value rejects the whole table: {"a": "x", "b": 3} fails on "b" and "a" is lost with
    // it.
    Table table;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_null()) {
            table[key] = "";
        } else if (value.is_string()) {
            table[key] = value.get<std::string>();
        } else {
            error = "the value of \"" + key + "\" is not a text";
            return false;
        }
    }
    out = std::move(table);
    return true;
}

void I18nResourcesManager::LoadTables() {
    const auto tables = AResourcesManager::LoadDictionary<engine::TextAsset>(kTablesFolder);
    for (const auto& [code, asset] : tables) {
        Table table;
        std::string error;
        if (!ParseTable(asset->text(), table, error)) {
            engine::Log::Error(engine::Str("[QVManager.i18nManager] language table ", kTablesFolder, "/",
                                           code, " skipped: ", error),
                               kCategory);
            continue;
        }
        std::string missing;
        // Base tables are looked up only for codes that have a language table. If none loads, the
        // code keeps just its own entries and nothing is logged here.
        if (auto base = engine::Resources::TryLoad<engine::TextAsset>(kBaseFolder + code, missing)) {
            Table baseTable;
            if (ParseTable(base->text(), baseTable, error)) {
                // emplace inserts only absent keys. With {"a": "x"} over a base of {"a": "y", "b":
                // "z"} the result is a = "x", b = "z". A null entry in the language table counts
                // as present, so it stays empty.
                for (auto& [key, text] : baseTable)
                    table.emplace(key, std::move(text));  // the language table wins
            } else {
                engine::Log::Error(engine::Str("[QVManager.i18nManager] base table ", kBaseFolder, code,
                                               " skipped: ", error),
                                   kCategory);
            }
        }
        i18ns[code] = std::move(table);
    }
}

const I18nResourcesManager::Table* I18nResourcesManager::GetStrings(const std::string& lang) const {
    auto it = i18ns.find(lang);
    return it == i18ns.end() ? nullptr : &it->second;
}

std::string I18nResourcesManager::GetString(const std::string& key, const std::string& lang,
                                            const engine::GameObject* debugObject) const {
    const Table* table = GetStrings(lang);
    if (!table) return key;
    auto it = table->find(key);
    if (it != table->end()) return it->second;
    // An empty table returns keys without a message; otherwise each lookup in it would log an
    // error.
    if (!table->empty()) {
        // The context object rides in the category, so the message itself stays as players' logs know it.
        engine::Log::Error(
            engine::Str("[QVManager.i18nManager] Couldn't find the ", lang, " translation for \"", key, "\""),
            debugObject ? engine::Str(kCategory, ":", debugObject->name) : std::string(kCategory));
    }
    return key;
}

std::shared_ptr<const engine::Sprite> I18nResourcesManager::GetSprite(const std::string& lang) const {
    std::string error;
    // The error text tells an absent picture from a broken one: if TryLoad's wording "missing
    // resource" changed, languages without a picture would start logging errors.
    auto sprite = engine::Resources::TryLoad<engine::Sprite>(SpritePath(lang), error);
    // a language without a picture is fine; a picture that is there but broken is said
    if (!sprite && error.find("missing resource") == std::string::npos)
        engine::Log::Error(error, "resources");
    return sprite;
}

}  // namespace nexari
