#pragma once

#include "game/core/QVBehaviour.h"
#include "game/player/TypeRemoteButton.h"

namespace game {

// An on-screen remote button of one type, on an object with an engine::Button. Its click
// writes "huhu" to the debug log and raises RemoveEvent::onPressButton(typeButton). A
// button of type Bonus hides its own object whenever it is enabled.
//
// Template fields: "typeButton": a TypeRemoteButton name or number ("Swap", "Plus", ...).
class RemoteButton : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<RemoteButton>& type);

    TypeRemoteButton typeButton() const { return _typeButton; }
    // For widgets built in code (tests, tools); templates set the field.
    void SetTypeButton(TypeRemoteButton button) { _typeButton = button; }

    void OnEnable() override;
    void Start() override;

private:
    TypeRemoteButton _typeButton = TypeRemoteButton::None;
};

}  // namespace game
