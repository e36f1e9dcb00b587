#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class Canvas;

// Base of everything the UI draws (images, texts). Besides its own colour it carries the
// renderer-side tint and alpha that controls animate (button colour states, toggle check
// marks) so that the authored colour stays untouched.
class Graphic : public Behaviour {
public:
    static void Describe(TypeInfo<Graphic>& type);

    Color color = Color::White();
    // Whether pointer events can hit this graphic (and so block what lies under it).
    bool raycastTarget = true;

    // Tint multiplied over `color` when drawn (set by Selectable transitions).
    const Color& tint() const { return _tint; }
    void SetTint(const Color& value) { _tint = value; }
    // Alpha multiplied over everything when drawn (toggle check marks fade through it).
    float rendererAlpha() const { return _rendererAlpha; }
    void SetRendererAlpha(float alpha) { _rendererAlpha = alpha; }
    // Headless: fades complete at once.
    void CrossFadeAlpha(float alpha, float durationSeconds, bool ignoreTimeScale);
    void CrossFadeColor(const Color& target, float durationSeconds, bool ignoreTimeScale, bool useAlpha);
    // The colour the renderer draws: color x tint, alpha also x rendererAlpha.
    Color drawColor() const;

    RectTransform& rectTransform();
    // The nearest Canvas at or above this object, or null.
    Canvas* canvas() const;

    void Awake() override;

private:
    Color _tint = Color::White();
    float _rendererAlpha = 1;
};

}  // namespace engine
