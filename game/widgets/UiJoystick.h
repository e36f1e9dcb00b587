#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Registration.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class Image;
class PanGesture;
}  // namespace engine

namespace game {

// An on-screen joystick driven by a pan: the base (`iBg`) shows where the touch began
// and the knob (`iPoint`) follows the finger up to the travel limit; onMove reports the
// offset in units of that limit. A following base (isStatic false) is pulled after the
// finger so that the offset never passes 1.
class UiJoystick : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<UiJoystick>& type);

    enum class e_Action { BEGAN = 0, EXECUTING = 1, ENDED = 2 };
    class OnMove : public engine::Event<engine::Vector2, e_Action> {};

    // The knob's travel at the reference screen height (2688 pixels).
    static constexpr float MAX_DISTANCE = 200;

    bool isStatic = false;
    engine::Ref<engine::Image> iBg;
    engine::Ref<engine::Image> iPoint;
    std::shared_ptr<engine::PanGesture> pan;
    OnMove onMove;
    OnMove onMoveV3;  // kept for listeners of the 3D form; not raised

    void Awake() override;

    bool isPan() const { return _isPan; }
    engine::Vector2 startPos() const { return _startPos; }

private:
    float GetMaxDistance() const;
    void OnGesture(engine::PanGesture& gesture);
    void UpdateUI(e_Action action);

    engine::Registration _panRegistration;  // the pan leaves the registry with the widget
    bool _isPan = false;
    engine::Vector2 _startPos{0, 0};
    engine::Vector2 _pos{0, 0};
};

}  // namespace game
