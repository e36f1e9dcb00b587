#pragma once

#include "engine/animation/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Material;

// Tweens of UI and material values, built on the generic Tween::To: each starts playing at
// once on the current world's runner, targets what it writes (its destruction kills the
// tween; Tweens::Kill of the object finds it) and returns the tween for chaining. Start
// values are read when the tween starts. Durations are seconds of scaled time.
class UiTweens {
public:
    // An image's fill amount, towards `endAmount` clamped to 0..1.
    static TweenPtr DOFillAmount(Image& target, float endAmount, float durationSeconds);

    // The alpha of a graphic's colour (RGB untouched).
    static TweenPtr DOFade(Graphic& target, float endAlpha, float durationSeconds);
    // A graphic's whole colour, alpha included.
    static TweenPtr DOColor(Graphic& target, const Color& endColor, float durationSeconds);
    // A canvas group's alpha (everything under it).
    static TweenPtr DOFade(CanvasGroup& target, float endAlpha, float durationSeconds);

    // A material's main colour ("_Color"), alpha included, and its alpha alone.
    static TweenPtr DOColor(Material& target, const Color& endColor, float durationSeconds);
    static TweenPtr DOFade(Material& target, float endAlpha, float durationSeconds);
};

}  // namespace engine
