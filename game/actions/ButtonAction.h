#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class Player;

// What each remote button does to the Player's target. Every operation checks its
// condition first and does nothing at all when it fails; when it takes effect it runs and
// clears onComplete (the avatar's trigger that Player::UseButton armed). Never instantiated.
class ButtonAction {
public:
    ButtonAction() = delete;

    // Armed by Player::UseButton before each dispatch; run and cleared by an effective action.
    static std::function<void()> onComplete;

    static void SwapButton(Player& player);
    static void PowerButton(Player& player);
    static void PlusButton(Player& player);
    static void MinusButton(Player& player);
    static void SoundOffButton(Player& player);
    static void OneButton(Player& player);
    static void TwoButton(Player& player);
    static void ThreeButton(Player& player);
    static void FourButton(Player& player);
    static void FiveButton(Player& player);
    static void SixButton(Player& player);
    static void SevenButton(Player& player);
    static void EightButton(Player& player);
    static void NineButton(Player& player);
    // The action of the Player's current bonus; completes even with no bonus.
    static void BonusButton(Player& player);

    // A quadratic Bezier flight of `moveObj` from where it is to `endPos`, arcing `sizeY`
    // above the midpoint, over `timeSeconds` of scaled time; then `onComplete` (may be
    // empty). Start it on a component of the caller's (StartCoroutine).
    static engine::Routine SimpleBezier(engine::Ref<engine::GameObject> moveObj, engine::Vector3 endPos,
                                        float sizeY, float timeSeconds, std::function<void()> onComplete);

    // Smallest uniform scale that Minus leaves a robot at.
    static constexpr float kMinScale = 0.25f;

private:
    static void Complete();
};

}  // namespace game
