#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Gradient.h"
#include "engine/input/GestureRegistry.h"
#include "game/core/Game.h"
#include "game/core/QVBehaviour.h"
#include "game/player/Bonus.h"
#include "game/player/TypeRemoteButton.h"

namespace engine {
class Animator;
class GameObject;
class LineRenderer;
class PanGesture;
class Prefab;
class Transform;
}  // namespace engine

namespace game {

class ButtonId;
class Character;
class Enemy;

// The player's side of a level: wears the avatar (a skin template instanced under it),
// turns it with the pan gesture, aims a ray from the aim line every frame to pick the target
// robot, and runs the action of each unlocked remote button pressed (RemoveEvent). It owns
// the unlocked buttons (stored under "BUTTONUNLOCK"), the level's power charges and the bonus.
//
// Template fields: "aimNull" (gradient), "prefCatProjectil", "prefOrbitalPower",
// "prefTornadoPower", "prefImpalePower", "prefPortalPower", "prefDiscoPower" (template
// assets, may be null), "_currentButtonUnlock" (the initial set: names or numbers).
class Player : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<Player>& type);

    // Aim range in world units.
    static constexpr float kRange = 35.0f;
    // Pitch limit of the avatar, degrees up or down.
    static constexpr float kPitchLimitDegrees = 40.0f;

    Player();
    ~Player() override;

    // Games left for the current bonus.
    int bonusActivation = 0;
    Bonus currentBonus = Bonus::None;
    engine::Gradient aimNull;
    std::shared_ptr<const engine::Prefab> prefCatProjectil;
    std::shared_ptr<const engine::Prefab> prefOrbitalPower;
    std::shared_ptr<const engine::Prefab> prefTornadoPower;
    std::shared_ptr<const engine::Prefab> prefImpalePower;
    std::shared_ptr<const engine::Prefab> prefPortalPower;
    std::shared_ptr<const engine::Prefab> prefDiscoPower;
    // The worn avatar (empty before the first ChangeSkin).
    engine::Ref<Character> character;

    // Charges left, and charges at the level's start.
    int powerLimit() const { return _powerLimit; }
    int powerLimitMax() const { return _powerLimitMax; }
    // The aim ray's start and direction (the aim line's transform); null without an avatar.
    engine::Transform* aimStartPos() const { return _aimStartPos.get(); }
    // The robot under the aim this frame, or null.
    Enemy* target() const;
    float range() const { return _range; }
    // The unlocked buttons.
    TypeRemoteButton currentButtonUnlock() const { return _currentButtonUnlock; }
    // The worn avatar's aim line (null without an avatar).
    engine::LineRenderer* aimLine() const { return _aimLine.get(); }
    // The worn avatar's remote buttons.
    const std::vector<engine::Ref<ButtonId>>& allButtons() const { return _allButtons; }

    // Unlocks `i` (already unlocked: unchanged), relights it and stores the whole set.
    void AddButton(TypeRemoteButton i);
    bool HaveButton(TypeRemoteButton b) const { return ContainsButton(_currentButtonUnlock, b); }
    // With reset, starts a level's charges at `modifier`; otherwise adds `modifier`. Writes
    // "left/max" to the avatar's charge text and presses the power button in at 0.
    void ChangePowerLimit(bool reset, int modifier);
    // Wears a skin template (a Character root): stores its name under "LASTSKIN", replaces
    // the avatar, re-applies the charge text and the pressed look, points Cam at the new
    // camera, and relights the unlocked buttons 0.1 s later. A null template is ignored.
    void ChangeSkin(const std::shared_ptr<const engine::Prefab>& c);
    // Sets the current bonus, shows it on the avatar, and shows the game screen's bonus
    // button for any bonus but None.
    void ActivateBonus(Bonus bonus);
    // Drops the target; the aim line takes the aimNull colours.
    void LoseTarget();
    // LoseTarget when `enemy` is the target (a robot being destroyed calls it).
    void TestLoseTarget(Enemy* enemy);
    // `pref` at `pos` with no rotation, under the current map's object (a root without a
    // map). Null for a null template.
    engine::GameObject* CreateObject(const std::shared_ptr<const engine::Prefab>& pref,
                                     const engine::Vector3& pos);
    // Flies `moveObj` on ButtonAction::SimpleBezier as a routine of this Player.
    void LaunchBezier(engine::GameObject& moveObj, const engine::Vector3& endPos, float sizeY,
                      float timeSeconds, std::function<void()> onComplete);

    // Keeps an angle in degrees within [from, to] around 0, written in [0, 360): an angle
    // past `to` up to 180 becomes `to`; an angle from 180 up to 360 + from becomes 360 + from.
    static float ClampAngle(float angle, float from, float to);
    // The avatar's local Euler angles after a pan movement of (dx, dy) pixels on a screen of
    // scale `screenScaleH` (height / 2688): yaw free, pitch clamped to +-40.
    static engine::Vector3 PanAngles(const engine::Vector3& euler, float dx, float dy, float screenScaleH);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UseButton(TypeRemoteButton button);
    void ActiveButton(TypeRemoteButton i);
    void SetTarget(Enemy& enemy);
    void SetLineRenderer(const engine::Vector3& endPos);
    void InitPan();
    void OnPan(engine::PanGesture& gesture);
    void OnStateChanged(Game::States states);
    void ReadAvatarParts(engine::GameObject& avatar);
    void WritePowerLimit();
    // Gives a new avatar the charge text and the power button's look of the old one.
    void ApplyPowerLook();

    int _powerLimit = 0;
    int _powerLimitMax = 0;
    // A map has set the charges (before that the avatar shows its template's look).
    bool _powerLimitSet = false;
    // The power button is pressed in (spent) until the next reset.
    bool _pressedIn = false;
    engine::Ref<engine::Transform> _aimStartPos;
    engine::Ref<engine::LineRenderer> _aimLine;
    engine::Ref<Enemy> _target;
    float _range = kRange;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> _buttonPowerOff;
    std::shared_ptr<engine::PanGesture> _playerPan;
    engine::GestureRegistration _panRegistration;
    engine::Event<TypeRemoteButton>::Subscription _pressSubscription;
    engine::Event<Game::States>::Subscription _stateSubscription;
    std::vector<engine::Ref<ButtonId>> _allButtons;
    TypeRemoteButton _currentButtonUnlock = TypeRemoteButton::None;
};

}  // namespace game
