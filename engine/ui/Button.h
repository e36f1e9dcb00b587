#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button: onClick fires on a release over the button that took the press, when
// the button is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    static void Describe(TypeInfo<Button>& type) { type.Name("Button").Base<Selectable>(); }

    Event<> onClick;

    // Clicks the button from code (as a tap would); nothing when not interactable.
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
