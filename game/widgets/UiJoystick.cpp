/*
 * Turns a pan gesture into stick movement: OnGesture records the finger position and phase, then
 * UpdateUI places the images and raises onMove. _startPos is the centre of the base and _pos the
 * finger, both in screen units; only the reported offset is divided by the screen scale.
 */
#include "game/widgets/UiJoystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/GestureRegistry.h"
#include "engine/input/PanGesture.h"
#include "engine/ui/Image.h"

namespace game {

void UiJoystick::Describe(engine::TypeInfo<UiJoystick>& type) {
    type.Name("UiJoystick")
        .Base<QVBehaviour>()
        .Field("isStatic", &UiJoystick::isStatic)
        .Field("iBg", &UiJoystick::iBg)
        .Field("iPoint", &UiJoystick::iPoint);
}

void UiJoystick::Awake() {
    QVBehaviour::Awake();
    if (engine::Image* bg = iBg.get()) bg->gameObject().SetActive(false);
    pan = std::make_shared<engine::PanGesture>(0.f);
    pan->onStateUpdated.AddListener([this](engine::PanGesture& g) { OnGesture(g); }, this);
    _panRegistration = engine::GestureRegistry::Instance().AddGesture(pan);
}

float UiJoystick::GetMaxDistance() const {
    return MAX_DISTANCE * ScreenScaleH();
}

void UiJoystick::OnGesture(engine::PanGesture& gesture) {
    if (!gameObject().activeInHierarchy()) return;
    const engine::Vector2 focus(gesture.focusX(), gesture.focusY());
    e_Action action;
    switch (gesture.state()) {
        case engine::GestureState::Began:
            _isPan = true;
            _startPos = _pos = focus;
            action = e_Action::BEGAN;
            break;
        case engine::GestureState::Executing:
            _pos = focus;
            action = e_Action::EXECUTING;
            break;
        case engine::GestureState::Ended:
            // An end without a begun pan raises nothing.
            if (!_isPan) return;
            action = e_Action::ENDED;
            // Cleared before UpdateUI, which hides the base by this flag. _pos is not updated, so
            // ENDED carries the last recorded offset, not zero.
            _isPan = false;
            break;
        default:
            return;
    }
    UpdateUI(action);
}

void UiJoystick::UpdateUI(e_Action action) {
    if (engine::Image* bg = iBg.get()) bg->gameObject().SetActive(_isPan);
    const float maxDistance = GetMaxDistance();
    engine::Vector2 offset = _pos - _startPos;
    float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // With a limit of 200 and the finger 300 to the right, the base moves 100 and the offset
    // becomes 200. The shift is stored in _startPos, so later updates measure from there.
    if (!isStatic && length > maxDistance && length > 0) {
        _startPos = _pos - offset * (maxDistance / length);
        offset = _pos - _startPos;
        length = maxDistance;
    }
    if (engine::Image* bg = iBg.get()) bg->transform().SetPosition({_startPos.x, _startPos.y, 0});
    // Only a static base can still exceed the limit here. The knob is held at it, but the reported
    // offset is not: 300 at scale 1 is sent as 1.5.
    const engine::Vector2 knob =
        length > maxDistance && length > 0 ? offset * (maxDistance / length) : offset;
    if (engine::Image* point = iPoint.get())
        point->transform().SetPosition({_startPos.x + knob.x, _startPos.y + knob.y, 0});
    const float scale = ScreenScaleH();
    // A scale of zero would divide by zero, so listeners then get a zero offset with the action
    // unchanged.
    onMove.Invoke(scale > 0 ? (offset / scale) / MAX_DISTANCE : engine::Vector2(0, 0), action);
}

}  // namespace game
