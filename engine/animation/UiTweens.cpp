/*
 * Builds tweens of UI and material values from a getter and a setter passed to Tween::To, with the
 * written object as owner. The getter supplies the start value and the setter receives each new
 * one, so no tween class of its own is needed here.
 */
#include "engine/animation/UiTweens.h"

#include "engine/graphics/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

// The getters and setters hold the target as a raw pointer: the tween stops writing the
// moment its target (the owner passed to Tween::To) is destroyed.

TweenPtr UiTweens::DOFillAmount(Image& target, float endAmount, float durationSeconds) {
    Image* image = &target;
    // Only the end value is clamped, and writes go through SetFillAmount rather than to the field.
    return Tween::To(
        image, [image] { return image->fillAmount; }, [image](float v) { image->SetFillAmount(v); },
        mathf::Clamp01(endAmount), durationSeconds);
}

// Writes the alpha component alone, so code that changes the RGB values can run alongside. The end
// alpha is passed on unclamped.
TweenPtr UiTweens::DOFade(Graphic& target, float endAlpha, float durationSeconds) {
    Graphic* graphic = &target;
    return Tween::To(
        graphic, [graphic] { return graphic->color.a; }, [graphic](float v) { graphic->color.a = v; },
        endAlpha, durationSeconds);
}

// Also writes alpha, so it competes with a DOFade on the same graphic; the tween created last wins
// each frame.
TweenPtr UiTweens::DOColor(Graphic& target, const Color& endColor, float durationSeconds) {
    Graphic* graphic = &target;
    return Tween::To(
        graphic, [graphic] { return graphic->color; }, [graphic](const Color& c) { graphic->color = c; },
        endColor, durationSeconds);
}

TweenPtr UiTweens::DOFade(CanvasGroup& target, float endAlpha, float durationSeconds) {
    CanvasGroup* group = &target;
    return Tween::To(
        group, [group] { return group->alpha; }, [group](float v) { group->alpha = v; }, endAlpha,
        durationSeconds);
}

TweenPtr UiTweens::DOColor(Material& target, const Color& endColor, float durationSeconds) {
    Material* material = &target;
    return Tween::To(
        material, [material] { return material->color; }, [material](const Color& c) { material->color = c; },
        endColor, durationSeconds);
}

// Shares the alpha with the material's DOColor in the same way.
TweenPtr UiTweens::DOFade(Material& target, float endAlpha, float durationSeconds) {
    Material* material = &target;
    return Tween::To(
        material, [material] { return material->color.a; }, [material](float v) { material->color.a = v; },
        endAlpha, durationSeconds);
}

}  // namespace engine
