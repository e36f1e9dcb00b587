#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace nexari {

// One flag button of the settings window's language list.
class LangSelector : public engine::Behaviour {
public:
    engine::Ref<engine::Button> bLang;
    engine::Ref<engine::Image> icon;

    static void Describe(engine::TypeInfo<LangSelector>& type);

    // Shows the flag of `lang`; a tap then stores `lang` as the language and calls `onChoose`.
    void Init(const std::string& lang, std::function<void()> onChoose);
    const std::string& lang() const { return _lang; }

private:
    std::string _lang;
};

}  // namespace nexari
