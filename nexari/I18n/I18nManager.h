#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/SystemLanguage.h"
#include "nexari/BaseManager.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace nexari {

using engine::DeviceLanguage;
using engine::SystemLanguage;

class I18nElement;
class I18nResourcesManager;

// Chooses the player's language once (from the device's system language), stores it
// under "LANGUAGE" and translates keys through the language tables. Reached through the
// hub's i18nManager.
class I18nManager : public BaseManager {
public:
    static constexpr const char* kDefaultLanguage = "EN";

    engine::Ref<I18nResourcesManager> i18NResourcesManager;
    // Raised after every language change.
    engine::Event<> onChange;

    static void Describe(engine::TypeInfo<I18nManager>& type);
    void Awake() override;

    // The text of `key` in the stored language; `key` itself when there is none or it is empty.
    std::string GetString(const std::string& key, const engine::GameObject* debugObject = nullptr) const;
    // The stored language when a table with that code is loaded, otherwise "EN".
    std::string GetLanguage() const;
    // Stores `lang` (any text), re-translates every registered label and raises onChange.
    void SetLanguage(const std::string& lang);
    // Flag sprite of GetLanguage(); null when there is none.
    std::shared_ptr<const engine::Sprite> GetCurrentSprite() const;
    std::shared_ptr<const engine::Sprite> GetLangSprite(const std::string& lang) const;

    void AddElement(I18nElement* element);
    // Removes the first registration of `element`, if any.
    void DelElement(I18nElement* element);
    size_t elementCount() const { return _elements.size(); }

    // The language code a system language selects ("EN" for anything not listed).
    static std::string CodeFor(SystemLanguage language);

private:
    void InitLanguage();
    std::string StoredLanguage() const;

    std::vector<engine::Ref<I18nElement>> _elements;
};

}  // namespace nexari
