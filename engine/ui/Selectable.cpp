/*
 * Turns pointer events, enabling and the interactable switch into one visual state and writes its
 * colour to the target graphic. The handlers change a flag and then call ApplyTransition, which
 * works the state out afresh through currentTint and currentSelectionState. The state itself is
 * not stored, so a change in a CanvasGroup higher up shows the next time ApplyTransition runs.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace engine {

// Walks from the object up to the root, nearest group first. Within one group interactable is
// tested before ignoreParentGroups, so a group that is off refuses even if it ignores its parents.
// Disabled groups are passed over.
bool GroupsAllowInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (CanvasGroup* g = PartsOf(t->gameObject()).canvasGroup; g && g->enabled()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

void Selectable::Describe(TypeInfo<Selectable>& type) {
    type.Name("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition, {{"enum", "int"}})
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic);
}

void Selectable::Awake() {
    EnsureRectTransform(gameObject());
    // A graphic assigned beforehand is kept; the object's own one is just the fallback.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyTransition();
}

void Selectable::OnDisable() {
    // Without this reset a control disabled under the pointer could come back Highlighted or
    // Pressed when enabled again.
    _pointerInside = _pointerDown = false;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    ApplyTransition();
}

// The order sets the priority. A press dragged off the control reads Normal, and turns Pressed
// again if the pointer returns before release.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown && _pointerInside) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::currentTint() const {
    if (transition != Transition::ColorTint) return Color::White();
    Color c;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    float m = colors.colorMultiplier;
    // The multiplier scales alpha too: a multiplier of 2 turns alpha 0.25 into 0.5.
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::ApplyTransition() {
    if (transition != Transition::ColorTint) return;
    if (Graphic* g = targetGraphic.get()) g->SetTint(currentTint());
}

void Selectable::OnPointerDown(PointerEventData&) {
    _pointerDown = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    ApplyTransition();
}

}  // namespace engine
