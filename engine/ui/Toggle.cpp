/*
 * Implements on/off switches and the group that makes them exclusive. A click goes through SetIsOn
 * to Set, which asks the group whether the change may stand and has it turn the others off.
 * Toggles are registered while enabled, and the group rule applies just to active toggles.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Describe(TypeInfo<Toggle>& type) {
    type.Name("Toggle")
        .Base<Selectable>()
        .Field("isOn", &Toggle::_isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::_group);
}

void Toggle::Awake() {
    Selectable::Awake();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = _group.get()) g->RegisterToggle(*this);
    PlayEffect();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = _group.get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::Start() {
    PlayEffect();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = _group.get()) g->UnregisterToggle(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.get()) old->UnregisterToggle(*this);
    _group = group;
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
        // A toggle that joins while on wins over the one already on.
        if (_isOn) group->NotifyToggleOn(*this);
    }
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    if (_isOn == value) return;
    _isOn = value;
    ToggleGroup* g = _group.get();
    if (g && isActiveAndEnabled()) {
        // _isOn is already updated here, so AnyTogglesOn sees the new state. Switching off the
        // last toggle that is on, with allowSwitchOff false, therefore finds none on and is
        // reverted.
        if (_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            _isOn = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    PlayEffect();
    // After a refused switch-off _isOn is true while value is false, so listeners hear nothing.
    if (notify && _isOn == value) onValueChanged.Invoke(_isOn);
}

void Toggle::PlayEffect() {
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(_isOn ? 1.f : 0.f, 0.f, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!_isOn);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : _toggles)
        if (t && t->isOn()) out.push_back(t.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool oldAllow = allowSwitchOff;
    // Lifted for the loop, because Set would otherwise refuse to switch the last toggle off.
    allowSwitchOff = true;
    auto toggles = _toggles;
    for (auto& t : toggles)
        if (t) t->Set(false, notify);
    allowSwitchOff = oldAllow;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Iterates over a copy, since a listener may register or unregister toggles and change
    // _toggles during the loop.
    auto toggles = _toggles;
    for (auto& t : toggles) {
        if (!t || t.get() == &toggle || !t->_isOn) continue;
        // Written directly instead of through Set, so the group rule is not run again for each
        // toggle turned off.
        t->_isOn = false;
        t->PlayEffect();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t; });
    // OnEnable and SetGroup can both register the same toggle, so a repeat is ignored.
    for (auto& t : _toggles)
        if (t.get() == &toggle) return;
    _toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

}  // namespace engine
