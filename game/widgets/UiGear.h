#pragma once

#include "engine/animation/Tween.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// A gear-shift lever with an H pattern and a speed read-out. Children: "GPositions" (the
// gear buttons, named by their gear number, "0" the neutral one on the row the lever
// crosses between columns), "ILever" (the knob), "IKmh" (the speed panel, hidden at
// start) holding "TKmh" (its text). Every button under the widget moves the lever to it.
class UiGear : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<UiGear>& type) { type.Name("UiGear").Base<QVBehaviour>(); }

    // Seconds per leg of a lever move.
    static constexpr float SPEED = 0.1f;

    // Raised with the selected gear.
    class OnChange : public engine::Event<int> {};
    OnChange onChange;

    void Awake() override;

    // Moves the lever to the i-th active gear button under "GPositions" (1 to 6) and raises
    // onChange; any other i does nothing.
    void SetLeverPosition(int i);
    // The lever on the neutral button at once, without tween or event.
    void Reset();
    // Shows the speed panel with `kmh` in it.
    void SetKmh(int kmh);

    engine::Image* lever() const { return _iLever.get(); }
    engine::Image* speedPanel() const { return _iKms.get(); }
    engine::Text* speedText() const { return _tKms.get(); }

private:
    // The lever move to `b`: straight within a column, else through the neutral row.
    void OnClick(engine::Button& b);

    engine::Ref<engine::Image> _iLever;
    engine::Ref<engine::Image> _iKms;
    engine::Ref<engine::Text> _tKms;
    engine::Ref<engine::Button> _b0;
    engine::Ref<engine::Transform> _gPositions;
    engine::TweenPtr _move;
};

}  // namespace game
