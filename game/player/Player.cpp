/*
 * Turns input into play for the worn avatar: pan gestures rotate it, a raycast each frame picks
 * the target and redraws the aim line, and button events run the matching ButtonAction. Most
 * methods reach the avatar through references that ReadAvatarParts collects, so replacing the
 * avatar means collecting them again. State that must outlive an avatar, such as the unlocked set,
 * the charges and the pressed flag, is kept here and painted onto the next one. Awake restores the
 * saved skin and buttons; Start then hooks up the gesture and the game-state event.
 */
#include "game/player/Player.h"

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/input/PanGesture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Text.h"
#include "game/actions/ButtonAction.h"
#include "game/core/DataManager.h"
#include "game/core/GameLayers.h"
#include "game/core/ResourcesManager.h"
#include "game/map/Map.h"
#include "game/player/ButtonId.h"
#include "game/player/Cam.h"
#include "game/player/Character.h"
#include "game/player/RemoveEvent.h"
#include "game/robots/Enemy.h"
#include "game/screens/MenuGame.h"
#include "nexari/QVManager.h"
#include "nexari/Sound/SoundManager.h"
#include "nexari/VibrationManager.h"

namespace game {

namespace {

// Scale along z of a spent power button: pressed in, it keeps 45% of its depth.
constexpr float kPressedDepth = 0.45f;
constexpr float kPressSeconds = 0.25f;
constexpr float kRelightDelaySeconds = 0.1f;
constexpr float kPanDegreesPerUnit = 0.1f;

// Silent when the hub or its sound manager is missing, so a press still runs its action without
// audio.
void PlaySound(nexari::QVManager* hub, const std::string& name) {
    nexari::SoundManager* sound = hub ? hub->soundManager() : nullptr;
    if (sound) sound->PlayEffect(name, 1.f, engine::Random::Range(0.8f, 1.2f), "", 0.03f);
}

}  // namespace

void Player::Describe(engine::TypeInfo<Player>& type) {
    type.Name("Player")
        .Base<QVBehaviour>()
        .Field("bonusActivation", &Player::bonusActivation)
        .Field("aimNull", &Player::aimNull)
        .Field("prefCatProjectil", &Player::prefCatProjectil)
        .Field("prefOrbitalPower", &Player::prefOrbitalPower)
        .Field("prefTornadoPower", &Player::prefTornadoPower)
        .Field("prefImpalePower", &Player::prefImpalePower)
        .Field("prefPortalPower", &Player::prefPortalPower)
        .Field("prefDiscoPower", &Player::prefDiscoPower)
        .Field("_currentButtonUnlock", &Player::_currentButtonUnlock);
}

Player::Player() = default;
Player::~Player() = default;

// Defined here because the header only forward-declares Enemy.
Enemy* Player::target() const {
    return _target.get();
}

void Player::Awake() {
    QVBehaviour::Awake();
    // Scoped: a reloaded scene's new Player never shares the event with a dead one.
    _pressSubscription = RemoveEvent::onPressButton().Subscribe([this](TypeRemoteButton b) { UseButton(b); });

    // The first catalogue entry is the fallback. A stored name that matches no skin also ends up
    // there, and ChangeSkin then stores the fallback's name in its place.
    if (ResourcesManager* resources = resourcesManager(); resources && !resources->Skin.empty()) {
        std::shared_ptr<const engine::Prefab> chosen = resources->Skin.front();
        DataManager* data = dataManager();
        if (data && data->SaveLastSkinExist()) {
            const std::string stored = data->GetLastSkin();
            for (const auto& skin : resources->Skin) {
                if (skin && skin->name() == stored) {
                    chosen = skin;
                    break;
                }
            }
        }
        ChangeSkin(chosen);
    }

    // An unreadable stored set reads as absent: the editor set stays.
    if (DataManager* data = dataManager(); data && data->SaveButtonExist()) {
        // The stored set replaces the template's set; the two are not merged. ChangeSkin has
        // already queued its delayed relight, but that reads this field only when it fires, so it
        // too uses the loaded set.
        _currentButtonUnlock = data->GetButton();
        ActiveButton(_currentButtonUnlock);
    }
}

void Player::Start() {
    if (!character) {
        // A Player built with its avatar already under it (no catalogue).
        if (auto* found = GetComponentInChildren<Character>(true)) ReadAvatarParts(found->gameObject());
    }
    InitPan();
    if (Game* g = game())
        _stateSubscription = g->onStateChange().Subscribe([this](Game::States s) { OnStateChanged(s); });
}

// The press, state and pan callbacks all capture this, so their registrations are released here,
// as soon as the component is destroyed.
void Player::OnDestroy() {
    QVBehaviour::OnDestroy();
    _pressSubscription.Reset();
    _stateSubscription.Reset();
    _panRegistration.Reset();
}

// The listener is attached before the gesture is registered, so the registry never holds a gesture
// without its handler. The registry is a shared instance, so showTouches is switched off for more
// than this one gesture.
void Player::InitPan() {
    _playerPan = std::make_shared<engine::PanGesture>(0.f);
    _playerPan->onStateUpdated.AddListener([this](engine::PanGesture& g) { OnPan(g); });
    auto& registry = engine::GestureRegistry::Instance();
    _panRegistration = registry.AddGesture(_playerPan);
    registry.showTouches = false;
}

// Dividing by the screen scale makes a drag over the same share of the screen give the same turn
// on any height. From a pitch of 10 at scale 1, dy = 200 gives -10, returned as 350, while dy =
// -400 gives 50, which is clamped to 40.
engine::Vector3 Player::PanAngles(const engine::Vector3& euler, float dx, float dy, float screenScaleH) {
    const float pitch = ClampAngle(euler.x - (dy / screenScaleH) * kPanDegreesPerUnit, -kPitchLimitDegrees,
                                   kPitchLimitDegrees);
    const float yaw = euler.y + (dx / screenScaleH) * kPanDegreesPerUnit;
    return {pitch, yaw, euler.z};
}

void Player::OnPan(engine::PanGesture& gesture) {
    if (gesture.state() != engine::GestureState::Executing) return;
    Character* avatar = character.get();
    if (!avatar) return;
    const float scale = ScreenScaleH();
    // Written as a negated comparison so that zero, negative and NaN scales are all refused before
    // PanAngles divides by the value.
    if (!(scale > 0)) return;
    engine::Transform& t = avatar->transform();
    // The angles are read back and moved by this update's deltas, so the turn accumulates over the
    // gesture. ClampAngle has to accept whatever form the engine returns them in, such as 350 for
    // -10.
    t.SetLocalEulerAngles(PanAngles(t.localEulerAngles(), gesture.deltaX(), gesture.deltaY(), scale));
}

float Player::ClampAngle(float angle, float from, float to) {
    // Bring any angle into (-180, 180] first, so that a pitch read back as 350 or one pushed
    // past a full turn still clamps on the right side.
    angle = std::fmod(angle, 360.f);
    // fmod keeps the sign of its input, so the value may lie anywhere between -360 and 360 here.
    // The next three steps fold it into [0, 360): -350 becomes 10, and -60 becomes 300.
    if (angle > 180.f) angle -= 360.f;
    if (angle <= -180.f) angle += 360.f;
    if (angle < 0) angle += 360.f;
    // Angles above 180 stand for negative ones, so only the lower limit applies to them; the rest
    // meet only the upper limit. With limits of -40 and 40, 300 becomes max(300, 320) = 320, 350
    // stays 350, and 50 becomes 40. This split relies on from being at most 0 and to at least 0.
    if (angle > 180.f) return std::max(angle, 360.f + from);
    return std::min(angle, to);
}

void Player::Update() {
    if (!character) return;
    engine::Transform* start = _aimStartPos.get();
    if (!start) return;
    const engine::Vector3 origin = start->position();
    engine::Vector3 forward = start->forward();
    const float length = glm::length(forward);
    // A unit direction makes forward * _range below end exactly at the aim range; the length test
    // avoids dividing by zero.
    if (length > 0) forward = forward / length;

    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, forward, hit, _range, GameLayers::kAimMask)) {
        engine::Collider* collider = hit.collider.get();
        // The collider may sit on a child of the robot, so the Enemy is looked for up the parent
        // chain.
        if (Enemy* enemy = collider ? collider->gameObject().GetComponentInParent<Enemy>() : nullptr) {
            SetTarget(*enemy);
            SetLineRenderer(hit.point);
            return;
        }
    }
    // Reached on a miss and also on a hit that belongs to no Enemy; in both cases the line is
    // drawn to the full range. Testing _target first means the idle gradient is not rewritten on
    // every frame without a target.
    if (_target) LoseTarget();
    SetLineRenderer(origin + forward * _range);
}

// Runs on every frame the aim rests on a robot, not just the first, so after a skin change the
// line picks up the new avatar's own gradient at the next hit.
void Player::SetTarget(Enemy& enemy) {
    _target = engine::Ref<Enemy>(&enemy);
    if (auto* line = _aimLine.get(); line && character) line->colorGradient = character->lasterActif;
}

void Player::LoseTarget() {
    _target.reset();
    if (auto* line = _aimLine.get()) line->colorGradient = aimNull;
}

// Another robot's end leaves the current aim alone. The null test matters because an empty _target
// would compare equal to a null enemy.
void Player::TestLoseTarget(Enemy* enemy) {
    if (enemy && _target.get() == enemy) LoseTarget();
}

void Player::SetLineRenderer(const engine::Vector3& endPos) {
    engine::LineRenderer* line = _aimLine.get();
    engine::Transform* start = _aimStartPos.get();
    if (!line || !start) return;
    if (line->positionCount() != 2) line->SetPositionCount(2);
    // Both end points are world positions, so the line must not interpret them relative to its own
    // transform.
    line->useWorldSpace = true;
    line->SetPosition(0, start->position());
    line->SetPosition(1, endPos);
}

void Player::UseButton(TypeRemoteButton button) {
    // The vibration depends on there being a target and comes before the unlock test, so it does
    // not tell whether the button is unlocked.
    if (_target) {
        nexari::QVManager* hub = qvManager();
        if (nexari::VibrationManager* vibration = hub ? hub->vibrationManager() : nullptr)
            vibration->LightImpact(0.03f, "");
    }
    // With Swap and Power unlocked the set is 2 + 4 = 6; Plus is 8, and 8 & 6 is 0, so a Plus
    // press stops here.
    if (!HaveButton(button)) return;

    const std::string trigger(TypeRemoteButtonName(button));
    engine::Ref<engine::Animator> animator = _animator;
    // Set before the action starts, so that the action finds it in place. There is one slot for
    // all actions, so each accepted press replaces the previous callback. It captures copies
    // instead of this and looks the animator up again when it runs, because the avatar may have
    // been replaced by then.
    ButtonAction::onComplete = [animator, trigger] {
        if (auto* a = animator.get(); a && !trigger.empty()) a->SetTrigger(trigger);
    };

    // Cases match single buttons only. A value combining several bits can pass HaveButton, but it
    // has no name and falls through to default, leaving an onComplete that triggers nothing.
    switch (button) {
        case TypeRemoteButton::Swap:
            ButtonAction::SwapButton(*this);
            break;
        case TypeRemoteButton::Power:
            ButtonAction::PowerButton(*this);
            break;
        case TypeRemoteButton::Plus:
            PlaySound(qvManager(), "Grow");
            ButtonAction::PlusButton(*this);
            break;
        case TypeRemoteButton::Minus:
            PlaySound(qvManager(), "Shrink");
            ButtonAction::MinusButton(*this);
            break;
        case TypeRemoteButton::Sound:
            ButtonAction::SoundOffButton(*this);
            break;
        case TypeRemoteButton::One:
            ButtonAction::OneButton(*this);
            break;
        case TypeRemoteButton::Two:
            ButtonAction::TwoButton(*this);
            break;
        case TypeRemoteButton::Three:
            ButtonAction::ThreeButton(*this);
            break;
        case TypeRemoteButton::Four:
            ButtonAction::FourButton(*this);
            break;
        case TypeRemoteButton::Five:
            ButtonAction::FiveButton(*this);
            break;
        case TypeRemoteButton::Six:
            ButtonAction::SixButton(*this);
            break;
        case TypeRemoteButton::Seven:
            ButtonAction::SevenButton(*this);
            break;
        case TypeRemoteButton::Eight:
            ButtonAction::EightButton(*this);
            break;
        case TypeRemoteButton::Nine:
            ButtonAction::NineButton(*this);
            break;
        case TypeRemoteButton::Bonus:
            ButtonAction::BonusButton(*this);
            break;
        default:
            break;
    }
}

// Only the added button is relit, but the whole set is stored: adding Plus (8) to Swap (2) saves
// 10.
void Player::AddButton(TypeRemoteButton i) {
    _currentButtonUnlock |= i;
    ActiveButton(i);
    if (DataManager* data = dataManager()) data->SetButtonSave(_currentButtonUnlock);
}

// Takes a set as well as a single button: for Swap and Power (6), a button with id 4 lights up and
// one with id 8 is passed over. It only lights buttons and never dims one, and does nothing while
// no avatar is worn.
void Player::ActiveButton(TypeRemoteButton i) {
    Character* avatar = character.get();
    if (!avatar) return;
    for (const auto& ref : _allButtons) {
        ButtonId* button = ref.get();
        if (button && ContainsButton(i, button->id))
            button->ActiveButton(avatar->matActiveButton, avatar->colorActiveIcon);
    }
}

void Player::ChangePowerLimit(bool reset, int modifier) {
    Character* avatar = character.get();
    engine::Transform* powerButton =
        avatar && avatar->buttonPowerObject ? &avatar->buttonPowerObject->transform() : nullptr;
    if (reset) {
        // Zeroed because the shared addition below brings the count up to modifier. A reset with 3
        // shows "3/3", and a following -1 shows "2/3".
        _powerLimit = 0;
        _powerLimitMax = modifier;
        _pressedIn = false;
        if (powerButton) {
            // A press-in tween still running would go on writing the scale, so it is stopped
            // before the button is restored.
            engine::Tweens::Kill(*powerButton);
            powerButton->SetLocalScale({1, 1, 1});
        }
        if (auto* off = _buttonPowerOff.get()) off->SetActive(false);
    }
    _powerLimitSet = true;
    _powerLimit += modifier;
    WritePowerLimit();
    // A reset with 0 also lands here, so a level without charges starts with the button already
    // pressed in.
    if (_powerLimit <= 0) {
        _powerLimit = 0;
        // Recorded even when no avatar or button exists, so that ApplyPowerLook can show the spent
        // state on an avatar worn later.
        _pressedIn = true;
        if (auto* off = _buttonPowerOff.get()) off->SetActive(true);
        if (powerButton)
            engine::Tweens::DOScale(*powerButton, engine::Vector3{1, 1, kPressedDepth}, kPressSeconds);
    }
}

void Player::WritePowerLimit() {
    Character* avatar = character.get();
    if (avatar && avatar->tPowerLimit)
        avatar->tPowerLimit->text = std::to_string(_powerLimit) + "/" + std::to_string(_powerLimitMax);
}

void Player::ApplyPowerLook() {
    // A new avatar shows the charges and the power button as the old one had them.
    WritePowerLimit();
    Character* avatar = character.get();
    // The scale is set directly, without the press tween: the press belongs to the past, and the
    // new avatar only has to match it.
    if (avatar && avatar->buttonPowerObject)
        avatar->buttonPowerObject->transform().SetLocalScale({1, 1, _pressedIn ? kPressedDepth : 1.f});
    if (auto* off = _buttonPowerOff.get()) off->SetActive(_pressedIn);
}

void Player::ChangeSkin(const std::shared_ptr<const engine::Prefab>& c) {
    if (!c) return;
    if (DataManager* data = dataManager()) data->SetLastSkin(c->name());
    if (Character* old = character.get()) {
        engine::GameObject& oldObject = old->gameObject();
        // Out of the Player's tree at once, so that no lookup under the Player finds it
        // during the rest of this frame.
        oldObject.SetActive(false);
        oldObject.transform().SetParent(nullptr, false);
        engine::Destroy(&oldObject);
    }
    // Cleared before the new avatar is created. If instancing yields nothing, Update, OnPan and
    // ActiveButton find no character and return early.
    character.reset();
    _target.reset();

    engine::GameObject* avatar = engine::Instantiate(*c, &transform());
    if (!avatar) return;
    // Must come before the steps below: the power look, the line colour and the relight all go
    // through the references collected here.
    ReadAvatarParts(*avatar);

    if (Cam* holder = cam()) {
        holder->qvCamera = avatar->GetComponentInChildren<engine::Camera>(true);
        holder->UpdateCam();
    }
    // Skipped until charges have been set once; otherwise the initial zeros would overwrite the
    // template's text with "0/0".
    if (_powerLimitSet) ApplyPowerLook();
    if (auto* line = _aimLine.get()) line->colorGradient = aimNull;
    // The set is read when the callback fires, so buttons unlocked or loaded during the delay are
    // lit as well.
    InvokeCallback(kRelightDelaySeconds, [this] { ActiveButton(_currentButtonUnlock); });
}

// Every reference is overwritten, with an empty one where the avatar lacks the part, so nothing
// keeps pointing into the previous avatar. The aim starts at the line's own transform, which means
// that an avatar without a LineRenderer cannot aim and Update returns early.
void Player::ReadAvatarParts(engine::GameObject& avatar) {
    character = engine::Ref<Character>(avatar.GetComponentInChildren<Character>(true));
    auto* line = avatar.GetComponentInChildren<engine::LineRenderer>(true);
    _aimLine = engine::Ref<engine::LineRenderer>(line);
    _aimStartPos =
        line ? engine::Ref<engine::Transform>(&line->transform()) : engine::Ref<engine::Transform>();
    _animator = engine::Ref<engine::Animator>(avatar.GetComponentInChildren<engine::Animator>(true));
    // Reset first because the assignment below is skipped when the power button is missing or has
    // no child.
    _buttonPowerOff.reset();
    if (Character* c = character.get();
        c && c->buttonPowerObject && c->buttonPowerObject->transform().childCount() > 0)
        _buttonPowerOff =
            engine::Ref<engine::GameObject>(&c->buttonPowerObject->transform().GetChild(0)->gameObject());
    _allButtons.clear();
    for (ButtonId* b : avatar.GetComponentsInChildren<ButtonId>(false)) _allButtons.emplace_back(b);
}

void Player::ActivateBonus(Bonus bonus) {
    // Assigned before ChangeBonus, which takes no argument and shows the current bonus.
    currentBonus = bonus;
    if (Character* avatar = character.get()) avatar->ChangeBonus();
    Game* g = game();
    MenuGame* menu = g ? g->menuGame.get() : nullptr;
    if (menu && menu->bonusButton) menu->bonusButton->SetActive(bonus != Bonus::None);
}

void Player::OnStateChanged(Game::States states) {
    if (states == Game::States::Playing) {
        // The count is taken at the start of a game, so a count of 0 still covers the game now
        // beginning. From 1, the first Playing gives 0 and keeps the bonus; a second would give -1
        // and clear it.
        bonusActivation -= 1;
        if (bonusActivation < 0) ActivateBonus(Bonus::None);
        return;
    }
    Game* g = game();
    // Back at Home no game is running, so 0 already means used up here, whereas the Playing branch
    // waits for a negative count.
    if (g && g->state() == Game::States::Home && bonusActivation <= 0) ActivateBonus(Bonus::None);
}

engine::GameObject* Player::CreateObject(const std::shared_ptr<const engine::Prefab>& pref,
                                         const engine::Vector3& pos) {
    if (!pref) return nullptr;
    Game* g = game();
    Map* map = g ? g->map() : nullptr;
    // The quaternion is written w first, so 1, 0, 0, 0 is the identity.
    return engine::Instantiate(*pref, pos, engine::Quaternion{1, 0, 0, 0}, map ? &map->transform() : nullptr);
}

void Player::LaunchBezier(engine::GameObject& moveObj, const engine::Vector3& endPos, float sizeY,
                          float timeSeconds, std::function<void()> onComplete) {
    // The object is passed as a Ref because the flight lasts over many frames and the object may
    // be gone before it ends.
    StartCoroutine(ButtonAction::SimpleBezier(engine::Ref<engine::GameObject>(&moveObj), endPos, sizeY,
                                              timeSeconds, std::move(onComplete)));
}

}  // namespace game
