/*
 * Ties one language code to a flag image and a button. Init stores the code and installs a tap
 * handler, which reads the stored code when the tap comes.
 */
#include "nexari/I18n/LangSelector.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "nexari/I18n/I18nManager.h"
#include "nexari/I18n/I18nResourcesManager.h"
#include "nexari/QVManager.h"
#include "nexari/Utils/SpriteFields.h"

namespace nexari {
namespace {
I18nManager* Languages() {
    QVManager* hub = QVManager::instance.get();
    return hub ? hub->i18nManager() : nullptr;
}
}  // namespace

void LangSelector::Describe(engine::TypeInfo<LangSelector>& type) {
    type.Name("LangSelector").Field("bLang", &LangSelector::bLang).Field("icon", &LangSelector::icon);
}

void LangSelector::Init(const std::string& lang, std::function<void()> onChoose) {
    _lang = lang;
    // A missing image skips just the flag; the button below is still wired.
    if (engine::Image* image = icon.get()) {
        I18nManager* i18n = Languages();
        I18nResourcesManager* tables = i18n ? i18n->i18NResourcesManager.get() : nullptr;
        image->sprite = SpriteHandleOf(tables ? tables->GetSprite(lang) : nullptr,
                                       I18nResourcesManager::SpritePath(lang));
    }
    engine::Button* button = bLang.get();
    if (!button) return;
    // Init may run again on the same button. Without this, one tap would also run the callbacks of
    // earlier calls.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(
        [this, onChoose = std::move(onChoose)] {
            // SetLanguage runs before onChoose, so the callback comes after the switch.
            if (I18nManager* i18n = Languages()) i18n->SetLanguage(_lang);
            if (onChoose) onChoose();
        },
        this);
}

}  // namespace nexari
