#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off switch. Its `graphic` (the check mark) is shown while on (renderer alpha 1)
// and hidden while off (alpha 0). onValueChanged fires only when the state really changes.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    static void Describe(TypeInfo<Toggle>& type);

    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    // Sets the state and notifies listeners when it changes (a toggle group may refuse
    // switching its last toggle off).
    void SetIsOn(bool value);
    // Sets the state and the graphic without calling any listener.
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* group() const { return _group.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void Set(bool value, bool notify);
    void PlayEffect();

private:
    friend class ToggleGroup;
    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

}  // namespace engine
