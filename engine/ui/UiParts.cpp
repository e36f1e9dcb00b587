/*
 * Sorts an object's components by kind once and hands out the result until the component list
 * changes. PartsOf compares the stored version with the object's current one and calls Fill when
 * they differ. The parts are plain pointers owned by the object, so they must not be kept across a
 * change to its components.
 */
#include "engine/ui/UiParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The parts live in the object's cache: the layout walk visits every object each frame, and
// looking each one up in a table of the world's objects was most of the walk's cost, growing
// faster than the object count.
struct PartsSlot final : ObjectCache {
    UiParts parts;
};

void Fill(GameObject& object, UiParts& p) {
    // Starts from empty, so no pointer to a removed component survives and the vectors do not pile
    // up entries.
    p = UiParts{};
    p.componentsVersion = object.componentsVersion();
    for (const auto& c : object.components()) {
        Component* part = c.get();
        if (dynamic_cast<Transform*>(part)) continue;
        // In this chain the first component of a kind wins and later ones are ignored.
        if (auto* r = dynamic_cast<RectTransform*>(part))
            p.rect = p.rect ? p.rect : r;
        else if (auto* e = dynamic_cast<LayoutElement*>(part))
            p.element = p.element ? p.element : e;
        else if (auto* g = dynamic_cast<LayoutGroup*>(part))
            p.group = p.group ? p.group : g;
        else if (auto* f = dynamic_cast<ContentSizeFitter*>(part))
            p.fitter = p.fitter ? p.fitter : f;
        else if (auto* cg = dynamic_cast<CanvasGroup*>(part))
            p.canvasGroup = p.canvasGroup ? p.canvasGroup : cg;
        else if (dynamic_cast<Mask*>(part) || dynamic_cast<RectMask2D*>(part))
            p.hasMask = true;
        // Separate from the chain, so that graphics and selectables collect each match, while text
        // and image keep the first.
        if (auto* gr = dynamic_cast<Graphic*>(part)) {
            p.graphics.push_back(gr);
            if (auto* t = dynamic_cast<Text*>(gr); t && !p.text) p.text = t;
            if (auto* i = dynamic_cast<Image*>(gr); i && !p.image) p.image = i;
        }
        if (auto* s = dynamic_cast<Selectable*>(part)) p.selectables.push_back(s);
    }
}

}  // namespace

const UiParts& PartsOf(GameObject& object) {
    UiParts& p = object.Cache<PartsSlot>().parts;
    // Checked on each call, so a caller sees added or removed components without having to
    // invalidate anything.
    if (p.componentsVersion != object.componentsVersion()) Fill(object, p);
    return p;
}

// Reads the enabled switch live, because the cached hasMask is also true for disabled masks.
bool MaskEnabled(GameObject& object) {
    if (auto* m = object.GetComponent<Mask>(); m && m->enabled()) return true;
    if (auto* m = object.GetComponent<RectMask2D>(); m && m->enabled()) return true;
    return false;
}

}  // namespace engine
