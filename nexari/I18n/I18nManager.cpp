/*
 * Keeps the chosen language code in the data manager, not in this class, and reads it back for
 * each lookup. Awake joins the hub and, if nothing is stored yet, derives a code from the device.
 * SetLanguage stores a code, refreshes the registered labels and then notifies listeners; a
 * label's UpdateText comes back through the hub into GetString, which asks I18nResourcesManager
 * for the text. The label list holds references that can go empty, so they are tested before use.
 */
#include "nexari/I18n/I18nManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/Sprite.h"
#include "nexari/I18n/I18nElement.h"
#include "nexari/I18n/I18nResourcesManager.h"
#include "nexari/QVDataManager.h"
#include "nexari/QVManager.h"

namespace nexari {

void I18nManager::Describe(engine::TypeInfo<I18nManager>& type) {
    type.Name("I18nManager")
        .Base<BaseManager>()
        .WakeOrder(-14)
        .Field("i18NResourcesManager", &I18nManager::i18NResourcesManager);
}

void I18nManager::Awake() {
    // Joins the hub before InitLanguage, whose SetLanguage call refreshes labels, and those look
    // this manager up through the hub.
    if (QVManager* hub = qvManager()) hub->SetManager(this);
    InitLanguage();
}

// Tables are found by exact code, so their asset names must match these strings. Some languages
// share a table: Basque and Catalan use ES, Belarusian and Ukrainian use RU. Hebrew and Indonesian
// give the older ISO 639 codes IW and IN, not HE and ID.
std::string I18nManager::CodeFor(SystemLanguage language) {
    using L = SystemLanguage;
    switch (language) {
        case L::Afrikaans:
            return "AF";
        case L::Arabic:
            return "AR";
        case L::Basque:
            return "ES";
        case L::Belarusian:
            return "RU";
        case L::Bulgarian:
            return "BG";
        case L::Catalan:
            return "ES";
        case L::Chinese:
        case L::ChineseSimplified:
        case L::ChineseTraditional:
            return "ZH";
        case L::Czech:
            return "CS";
        case L::Danish:
            return "DA";
        case L::Dutch:
            return "NL";
        case L::English:
            return "EN";
        case L::Estonian:
            return "ET";
        case L::Faroese:
            return "FO";
        case L::Finnish:
            return "FI";
        case L::French:
            return "FR";
        case L::German:
            return "DE";
        case L::Greek:
            return "EL";
        case L::Hebrew:
            return "IW";
        case L::Hungarian:
            return "HU";
        case L::Icelandic:
            return "IS";
        case L::Indonesian:
            return "IN";
        case L::Italian:
            return "IT";
        case L::Japanese:
            return "JA";
        case L::Korean:
            return "KO";
        case L::Latvian:
            return "LV";
        case L::Lithuanian:
            return "LT";
        case L::Norwegian:
            return "NO";
        case L::Polish:
            return "PL";
        case L::Portuguese:
            return "PT";
        case L::Romanian:
            return "RO";
        case L::Russian:
            return "RU";
        case L::SerboCroatian:
            return "SH";
        case L::Slovak:
            return "SK";
        case L::Slovenian:
            return "SL";
        case L::Spanish:
            return "ES";
        case L::Swedish:
            return "SV";
        case L::Thai:
            return "TH";
        case L::Turkish:
            return "TR";
        case L::Ukrainian:
            return "RU";
        case L::Vietnamese:
            return "VI";
        case L::Hindi:
        case L::Unknown:
            return kDefaultLanguage;
    }
    // Reached when the value matches no case, such as an integer cast to the enum; without it that
    // path would end with no return value.
    return kDefaultLanguage;
}

void I18nManager::InitLanguage() {
    QVManager* hub = qvManager();
    QVDataManager* data = hub ? hub->dataManager() : nullptr;
    // A stored choice stays in force, even for a code without a table.
    if (data && data->HasLanguage()) return;
    // A German device gives "DE", which is stored whether or not a DE table is loaded. Without a
    // data manager nothing is stored and StoredLanguage keeps answering "EN".
    SetLanguage(CodeFor(DeviceLanguage::Get()));
}

std::string I18nManager::StoredLanguage() const {
    QVManager* hub = qvManager();
    QVDataManager* data = hub ? hub->dataManager() : nullptr;
    return data ? data->GetLanguage() : kDefaultLanguage;
}

std::string I18nManager::GetString(const std::string& key, const engine::GameObject* debugObject) const {
    const I18nResourcesManager* tables = i18NResourcesManager.get();
    if (!tables) return key;
    // a stored code without a table shows the keys, without a message
    const std::string text = tables->GetString(key, StoredLanguage(), debugObject);
    // ParseTable keeps a JSON null as an empty text, so a key "play" with a null value arrives
    // here as "" and is shown as "play".
    return text.empty() ? key : text;
}

std::string I18nManager::GetLanguage() const {
    const std::string lang = StoredLanguage();
    const I18nResourcesManager* tables = i18NResourcesManager.get();
    // With "FO" stored and no FO table loaded this gives "EN", and so the EN sprite, while
    // GetString still asks for "FO" and gets the keys back.
    return tables && tables->i18ns.count(lang) ? lang : kDefaultLanguage;
}

void I18nManager::SetLanguage(const std::string& lang) {
    QVManager* hub = qvManager();
    // Stored first, because each UpdateText below reads the language back through StoredLanguage.
    if (QVDataManager* data = hub ? hub->dataManager() : nullptr) data->SetLanguage(lang);
    const auto elements = _elements;  // a label may unregister while being updated
    for (const auto& element : elements)
        if (I18nElement* e = element.get()) e->UpdateText();
    // Raised last, so listeners find the labels already refreshed.
    onChange.Invoke();
}

std::shared_ptr<const engine::Sprite> I18nManager::GetCurrentSprite() const {
    return GetLangSprite(GetLanguage());
}

std::shared_ptr<const engine::Sprite> I18nManager::GetLangSprite(const std::string& lang) const {
    const I18nResourcesManager* tables = i18NResourcesManager.get();
    return tables ? tables->GetSprite(lang) : nullptr;
}

void I18nManager::AddElement(I18nElement* element) {
    // Duplicates are kept: an element added twice is updated twice per change and needs two
    // DelElement calls.
    if (element) _elements.emplace_back(element);
}

void I18nManager::DelElement(I18nElement* element) {
    auto it = std::find_if(_elements.begin(), _elements.end(),
                           [element](const engine::Ref<I18nElement>& e) { return e.get() == element; });
    if (it != _elements.end()) _elements.erase(it);
    // Also drops references whose label no longer exists, so the list does not keep growing with
    // dead entries.
    std::erase_if(_elements, [](const engine::Ref<I18nElement>& e) { return !e; });
}

}  // namespace nexari
