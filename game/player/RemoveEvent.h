#pragma once

#include "engine/core/Event.h"
#include "game/player/TypeRemoteButton.h"

namespace game {

// The one road of every remote-button press: a RemoteButton raises onPressButton with its
// type and the Player, its only listener, runs the button's action. Never instantiated.
class RemoveEvent {
public:
    RemoveEvent() = delete;

    // Process-wide; listeners subscribe with a scoped Subscription tied to their own life.
    static engine::Event<TypeRemoteButton>& onPressButton();
};

}  // namespace game
