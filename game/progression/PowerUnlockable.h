#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/SpriteHandle.h"
#include "game/core/QVBehaviour.h"
#include "game/player/TypeRemoteButton.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace game {

// One row of the power list: the power's icon and, while the player lacks it, an unlock
// button with the advertisement marker (a rewarded ad grants the button).
class PowerUnlockable : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<PowerUnlockable>& type);

    engine::Ref<engine::Image> iIcon;
    engine::Ref<engine::GameObject> reward;
    engine::Ref<engine::Button> bUnlock;

    void Init(TypeRemoteButton remoteButton, const engine::SpriteHandle& icon);

private:
    TypeRemoteButton _remoteButton = TypeRemoteButton::None;
    // The row's button stops being one: the marker hides and the Button component goes.
    void MarkOwned();
};

}  // namespace game
