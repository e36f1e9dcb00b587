#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "nexari/BaseManager.h"

namespace engine {
class Text;
}

namespace nexari {

// Translates the text label it sits on: the label's authored text is the key. Registers
// with the hub's language manager, so the label follows language changes.
class I18nElement : public BaseManager {
public:
    static void Describe(engine::TypeInfo<I18nElement>& type) {
        type.Name("I18nElement").Base<BaseManager>();
    }
    void Awake() override;
    void OnDestroyNotQuitting() override;

    // Writes the translation of the key into the label.
    void UpdateText();
    const std::string& key() const { return _key; }
    // Rich-text labels do not exist in this engine; kept false.
    bool usingTMPro = false;

private:
    std::string _key;
    engine::Ref<engine::Text> _text;
};

}  // namespace nexari
