#include "engine/ui/UiParts.h"

#include <memory>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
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

uint64_t SignatureOf(const GameObject& object) {
    uint64_t sig = object.components().size();
    for (const auto& c : object.components()) sig = (sig * 1000003u) ^ c->GetInstanceID();
    return sig;
}

// Per world, keyed by object instance id (never reused, so a stale entry can only miss).
class PartsCache final : public WorldService {
public:
    explicit PartsCache(World&) {}
    std::unordered_map<uint64_t, UiParts> parts;
    size_t sweepAt = 1024;
};

void Fill(GameObject& object, UiParts& p) {
    p = UiParts{};
    p.valid = true;
    p.signature = SignatureOf(object);
    for (const auto& c : object.components()) {
        Component* part = c.get();
        if (dynamic_cast<Transform*>(part)) continue;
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
    PartsCache& cache = World::Get().Service<PartsCache>();
    if (cache.parts.size() > cache.sweepAt) {
        // Objects come and go; drop the whole cache now and then rather than track them.
        cache.parts.clear();
        cache.sweepAt *= 2;
    }
    UiParts& p = cache.parts[object.GetInstanceID()];
    if (!p.valid || p.signature != SignatureOf(object)) Fill(object, p);
    return p;
}

bool MaskEnabled(GameObject& object) {
    if (auto* m = object.GetComponent<Mask>(); m && m->enabled()) return true;
    if (auto* m = object.GetComponent<RectMask2D>(); m && m->enabled()) return true;
    return false;
}

}  // namespace engine
