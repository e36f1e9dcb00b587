/*
 * Keeps the label's authored text as a key, writes its translation once in Awake, and stays
 * registered with the language manager so that SetLanguage can call UpdateText again, until
 * OnDestroyNotQuitting removes it.
 */
#include "nexari/I18n/I18nElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "nexari/I18n/I18nManager.h"
#include "nexari/QVManager.h"

namespace nexari {

void I18nElement::Awake() {
    engine::Text* text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Error("Text component not found for translation",
                           engine::Str("i18n:", gameObject().name));
        return;
    }
    _text = engine::Ref<engine::Text>(text);
    // Must be read before UpdateText overwrites the label; later language changes look up this
    // saved key, not the translated text.
    _key = text->text;
    UpdateText();
    QVManager* hub = qvManager();
    if (I18nManager* i18n = hub ? hub->i18nManager() : nullptr) i18n->AddElement(this);
}

void I18nElement::OnDestroyNotQuitting() {
    QVManager* hub = qvManager();
    if (I18nManager* i18n = hub ? hub->i18nManager() : nullptr) i18n->DelElement(this);
}

void I18nElement::UpdateText() {
    engine::Text* text = _text.get();
    if (!text) return;
    QVManager* hub = qvManager();
    I18nManager* i18n = hub ? hub->i18nManager() : nullptr;
    text->text = i18n ? i18n->GetString(_key, &gameObject()) : _key;
}

}  // namespace nexari
