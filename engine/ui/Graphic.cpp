/*
 * Combines a graphic's authored colour with a runtime tint and alpha, which the fades write at
 * once and drawColor multiplies in.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Describe(TypeInfo<Graphic>& type) {
    // The tint and renderer alpha are not registered as fields; they are runtime state beside the
    // authored colour.
    type.Name("Graphic").Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() {
    EnsureRectTransform(gameObject());
}

RectTransform& Graphic::rectTransform() {
    return EnsureRectTransform(gameObject());
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

void Graphic::CrossFadeAlpha(float alpha, float /*durationSeconds*/, bool /*ignoreTimeScale*/) {
    _rendererAlpha = alpha;
}

void Graphic::CrossFadeColor(const Color& target, float /*durationSeconds*/, bool /*ignoreTimeScale*/,
                             bool useAlpha) {
    // Without useAlpha the tint keeps its present alpha, so a colour change does not undo an
    // earlier fade.
    _tint = useAlpha ? target : Color(target.r, target.g, target.b, _tint.a);
}

Color Graphic::drawColor() const {
    return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a * _rendererAlpha};
}

}  // namespace engine
