#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class CanvasGroup;
class ContentSizeFitter;
class GameObject;
class Graphic;
class Image;
class LayoutElement;
class LayoutGroup;
class RectTransform;
class Selectable;
class Text;

// The UI components of one object, found once and reused by the layout and hit-test
// walks (a type test per component per walk is what made them slow). Kept in the object's
// own cache and rebuilt whenever its component list changes.
struct UiParts {
    uint64_t componentsVersion = 0;  // the object's componentsVersion when found (0: never)
    RectTransform* rect = nullptr;
    LayoutElement* element = nullptr;
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    Text* text = nullptr;
    Image* image = nullptr;
    bool hasMask = false;  // Mask or RectMask2D (either may be disabled)
    std::vector<Graphic*> graphics;
    std::vector<Selectable*> selectables;
};

// The cached parts of `object`, refreshed when its components changed. Valid until the
// object's component list next changes.
const UiParts& PartsOf(GameObject& object);
// Whether Mask/RectMask2D on the object clips now.
bool MaskEnabled(GameObject& object);

}  // namespace engine
