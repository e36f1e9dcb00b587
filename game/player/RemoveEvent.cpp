/*
 * Creates the shared press event on first use and returns it.
 */
#include "game/player/RemoveEvent.h"

namespace game {

engine::Event<TypeRemoteButton>& RemoveEvent::onPressButton() {
    static engine::Event<TypeRemoteButton> event;
    return event;
}

}  // namespace game
