/*
 * Ties the name of each UI component to its C++ type in the TypeRegistry, so that components can
 * be created from text. All the work sits in the initialiser of one static local, which is why
 * repeated calls cost next to nothing.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/core/GameObject.h"

#include "engine/ui/Button.h"
#include "engine/ui/ButtonCall.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterUiTypes() {
    // The language runs a static local's initialiser once, on the first call, and makes other
    // threads wait until it is done. The flag exists just to carry that guarantee; its value is
    // not used.
    static const bool registered = [] {
        // The string is the lookup key and is independent of the C++ class name, so changing it
        // breaks templates that use the old name. A new UI component needs its own line here to be
        // creatable by name.
        TypeRegistry::Register<RectTransform>("RectTransform");
        TypeRegistry::Register<Canvas>("Canvas");
        TypeRegistry::Register<CanvasScaler>("CanvasScaler");
        TypeRegistry::Register<CanvasGroup>("CanvasGroup");
        TypeRegistry::Register<Image>("Image");
        TypeRegistry::Register<Text>("Text");
        TypeRegistry::Register<Button>("Button");
        TypeRegistry::Register<ButtonCall>("ButtonCall");
        TypeRegistry::Register<Toggle>("Toggle");
        TypeRegistry::Register<ToggleGroup>("ToggleGroup");
        TypeRegistry::Register<Slider>("Slider");
        TypeRegistry::Register<Dropdown>("Dropdown");
        TypeRegistry::Register<InputField>("InputField");
        TypeRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
        TypeRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
        TypeRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
        TypeRegistry::Register<LayoutElement>("LayoutElement");
        TypeRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
        TypeRegistry::Register<ScrollRect>("ScrollRect");
        TypeRegistry::Register<Mask>("Mask");
        TypeRegistry::Register<RectMask2D>("RectMask2D");
        return true;
    }();
    (void)registered;
}

}  // namespace engine
