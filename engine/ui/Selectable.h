#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Base of the interactive controls: the interactable switch, the visual state
// (normal, highlighted, pressed, disabled) and its colour tint on the target graphic.
// A control that is not interactable still blocks pointer events; it just ignores them.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition : int { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    friend constexpr std::string_view EnumNames(Transition) { return "None ColorTint SpriteSwap Animation"; }
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    static void Describe(TypeInfo<Selectable>& type);

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    // Interactable, enabled, active, and no CanvasGroup above turns interaction off.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    SelectionState currentSelectionState() const;
    // The tint the current state gives the target graphic (white without ColorTint).
    Color currentTint() const;
    // Writes currentTint() to the target graphic (state changes and the UI pass do this).
    void ApplyTransition();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    bool _pointerInside = false;
    bool _pointerDown = false;
};

}  // namespace engine
