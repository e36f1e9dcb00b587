#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; with allowSwitchOff false one always stays on.
class ToggleGroup final : public Behaviour {
public:
    static void Describe(TypeInfo<ToggleGroup>& type) {
        type.Name("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    }

    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

private:
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine
