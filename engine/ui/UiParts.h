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
// walks (a type test per component per walk is what made them slow). Rebuilt whenever the
// object's component list changes, which the signature (count and instance ids) detects.
struct UiParts {
    uint64_t signature = 0;
    bool valid = false;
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
