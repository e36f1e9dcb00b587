/*
 * Turns remote buttons into effects on the Player's target. A handler looks up the target, returns
 * early if its condition fails, applies the effect and ends in Complete, which runs the callback
 * held in the static onComplete; an early return leaves that callback armed. Buttons Five to Nine
 * create a power object through LaunchPower, and BonusButton reuses the same helpers for the
 * current bonus. SimpleBezier stands apart as a coroutine that moves an object along an arc frame
 * by frame.
 */
#include "game/actions/ButtonAction.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Prefab.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"
#include "game/core/GameLayers.h"
#include "game/map/Map.h"
#include "game/player/Character.h"
#include "game/player/Player.h"
#include "game/powers/CatPower.h"
#include "game/powers/DiscoPower.h"
#include "game/powers/ImpalePower.h"
#include "game/powers/OrbitalPower.h"
#include "game/powers/PortalPower.h"
#include "game/powers/TornadoPower.h"
#include "game/robots/Enemy.h"

namespace game {

std::function<void()> ButtonAction::onComplete;

namespace {

constexpr float kScaleStep = 0.25f;
constexpr float kScaleSeconds = 0.25f;
constexpr float kCatBehind = 1.5f;
constexpr float kCatSide = 4.5f;
constexpr float kCatArcHeight = 6.f;
constexpr float kCatFlightSeconds = 0.8f;
constexpr float kPowerLift = 0.1f;

// The target when it is a live robot of a station; null otherwise.
Enemy* TargetAtStation(const Player& player) {
    Enemy* target = player.target();
    return target && target->hisStep ? target : nullptr;
}

// Reads x alone, so the scale is taken to be uniform. The step counts from the size at this
// moment: a press during a running tween starts from the size reached so far, not from that
// tween's end.
void ScaleBy(Enemy& target, float step) {
    engine::Transform& t = target.transform();
    const float current = t.localScale().x;
    // Shrinking stops at the floor; a robot already smaller (still growing in) keeps its size.
    float end = current + step;
    // From 0.4 a step of -0.25 would give 0.15, so the end is held at 0.25. From 0.1 the floor
    // becomes 0.1 itself, so Minus does not enlarge a small robot.
    if (step < 0) end = std::max(end, std::min(current, ButtonAction::kMinScale));
    engine::Tweens::DOScale(t, end, kScaleSeconds)->SetEase(engine::Ease::OutElastic);
}

// The knock-back point: where the aim ray meets the scene, or the target itself when the
// ray misses.
engine::Vector3 KnockBackPoint(const Player& player, const Enemy& target) {
    if (engine::Transform* start = player.aimStartPos()) {
        engine::Vector3 forward = start->forward();
        // A zero vector is left as it is, since dividing by its length would put NaNs into the
        // ray.
        if (const float length = glm::length(forward); length > 0) forward /= length;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(start->position(), forward, hit, player.range(), GameLayers::kAimMask))
            return hit.point;
    }
    return target.transform().position();
}

// A power object at the target; without a template nothing happens beyond one warning.
engine::GameObject* SpawnPower(Player& player, const std::shared_ptr<const engine::Prefab>& pref,
                               const engine::Vector3& pos, const char* button) {
    if (!pref) {
        engine::Log::Warning(std::string("[ButtonAction] no power template for button ") + button, "game");
        return nullptr;
    }
    return player.CreateObject(pref, pos);
}

// Creates the power object and starts it on the target; false without a template.
template <class Power>
bool LaunchPower(Player& player, const std::shared_ptr<const engine::Prefab>& pref,
                 const engine::Vector3& pos, const char* button, Enemy& target,
                 void (Power::*launch)(Enemy*)) {
    engine::GameObject* obj = SpawnPower(player, pref, pos, button);
    // A null from CreateObject counts as a failed launch too, though without the warning.
    if (!obj) return false;
    // Power is deduced from the member pointer, so the component looked up matches the method
    // called. An object lacking that component still counts as launched.
    if (Power* power = obj->GetComponent<Power>()) (power->*launch)(&target);
    return true;
}

}  // namespace

void ButtonAction::Complete() {
    // Cleared before it runs, so that an action armed from inside it is kept.
    std::function<void()> action = std::move(onComplete);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onComplete = nullptr;
    if (action) action();
}

void ButtonAction::SwapButton(Player& player) {
    Enemy* target = TargetAtStation(player);
    // A target marked isSono is left to SoundOffButton.
    if (!target || target->isSono || !target->canSwap) return;
    target->RandomChange();
    Complete();
}

// Works in two directions, so it reads the target directly instead of through TargetAtStation. A
// robot at a station must be an enemy and is switched off; one without a station must not be an
// enemy and joins the current station. Both paths reach ChangePowerLimit only after their checks,
// so a refused press leaves the limit alone.
void ButtonAction::PowerButton(Player& player) {
    Enemy* target = player.target();
    if (!target || player.powerLimit() < 1 || target->isSono) return;
    if (target->hisStep) {
        if (!target->isEnemy) return;
        target->StateOff();
    } else {
        if (target->isEnemy) return;
        // An idle ally joins the current station; with none there is nothing to join.
        Game* g = player.game();
        Map* map = g ? g->map() : nullptr;
        if (!map || !map->currentStep()) return;
        target->StartAlly();
    }
    player.ChangePowerLimit(false, -1);
    Complete();
}

void ButtonAction::PlusButton(Player& player) {
    Enemy* target = TargetAtStation(player);
    if (!target) return;
    ScaleBy(*target, kScaleStep);
    target->ChangeSpeed(-0.25f, -0.25f);
    Complete();
}

void ButtonAction::MinusButton(Player& player) {
    Enemy* target = TargetAtStation(player);
    if (!target) return;
    ScaleBy(*target, -kScaleStep);
    // These arguments are not the negatives of the ones in PlusButton, so do not assume that a
    // Plus and a Minus cancel out.
    target->ChangeSpeed(1.f, 0.25f);
    Complete();
}

void ButtonAction::SoundOffButton(Player& player) {
    Enemy* target = TargetAtStation(player);
    // The reverse of the test in SwapButton and PowerButton: only an isSono target passes, and the
    // power limit plays no part.
    if (!target || !target->isSono) return;
    target->StateOff();
    Complete();
}

namespace {

void Push(Player& player, Enemy& target) {
    target.Repulse(KnockBackPoint(player, target));
}

// The cat runs from beside the avatar to the target on an arc. False without a template.
bool CatFlight(Player& player, Enemy& target) {
    Character* avatar = player.character.get();
    if (!player.prefCatProjectil) {
        engine::Log::Warning("[ButtonAction] no cat template", "game");
        return false;
    }
    const engine::Transform& from = avatar ? avatar->transform() : player.transform();
    // Any draw other than -1 counts as the other side, so the factor is exactly -1 or 1 and the
    // sideways offset cannot vanish.
    const float side = engine::Random::Range(-1, 1) == -1 ? -1.f : 1.f;
    // With forward (0, 0, 1), right (1, 0, 0) and side 1, the cat starts at (-4.5, 0, -1.5) from
    // the avatar: behind it and to its left.
    const engine::Vector3 start =
        from.position() - kCatBehind * from.forward() - kCatSide * side * from.right();
    engine::GameObject* cat = player.CreateObject(player.prefCatProjectil, start);
    if (!cat) return false;
    if (auto* animator = cat->GetComponentInChildren<engine::Animator>(true)) animator->SetTrigger("Jump");
    target.EnableRb(true);
    // Both held weakly: a cat removed in flight never lands; a robot gone by the landing
    // still gets its fight (the cat sits), without the knock-out.
    engine::Ref<CatPower> catPower(cat->GetComponent<CatPower>());
    engine::Ref<Enemy> robot(&target);
    // The flight is aimed at a point, not at the robot, so it does not follow a target that moves
    // after launch.
    player.LaunchBezier(*cat, target.transform().position(), kCatArcHeight, kCatFlightSeconds,
                        [catPower, robot] {
                            if (CatPower* c = catPower.get()) c->LaunchFight(robot.get());
                        });
    return true;
}

}  // namespace

void ButtonAction::OneButton(Player& player) {
    Enemy* target = TargetAtStation(player);
    if (!target) return;
    Push(player, *target);
    Complete();
}

void ButtonAction::TwoButton(Player& player) {
    Enemy* target = TargetAtStation(player);
    if (!target) return;
    target->RocketPower();
    Complete();
}

void ButtonAction::ThreeButton(Player& player) {
    Enemy* target = TargetAtStation(player);
    if (!target) return;
    target->Explode();
    Complete();
}

void ButtonAction::FourButton(Player& player) {
    Enemy* target = TargetAtStation(player);
    if (!target) return;
    // A missing cat counts as no effect, so onComplete stays armed; BonusButton treats the same
    // failure differently.
    if (!CatFlight(player, *target)) return;
    Complete();
}

void ButtonAction::FiveButton(Player& player) {
    Enemy* target = TargetAtStation(player);
    if (!target) return;
    const engine::Vector3 at = target->transform().position();
    const bool launched =
        LaunchPower(player, player.prefOrbitalPower, at, "Five", *target, &OrbitalPower::LaunchOrbitalPower);
    if (!launched) return;
    Complete();
}

void ButtonAction::SixButton(Player& player) {
    Enemy* target = TargetAtStation(player);
    if (!target) return;
    const engine::Vector3 at = target->transform().position();
    const bool launched =
        LaunchPower(player, player.prefTornadoPower, at, "Six", *target, &TornadoPower::LaunchTornado);
    if (!launched) return;
    Complete();
}

void ButtonAction::SevenButton(Player& player) {
    Enemy* target = TargetAtStation(player);
    if (!target) return;
    const engine::Vector3 at = target->transform().position();
    const bool launched =
        LaunchPower(player, player.prefImpalePower, at, "Seven", *target, &ImpalePower::LaunchImpale);
    if (!launched) return;
    Complete();
}

void ButtonAction::EightButton(Player& player) {
    Enemy* target = TargetAtStation(player);
    if (!target) return;
    // Portal and disco objects start 0.1 above the target, the orbital, tornado and impale ones
    // right at it. BonusButton keeps the same split, so change both together.
    const engine::Vector3 pos = target->transform().position() + kPowerLift * engine::vec3::up;
    const bool launched =
        LaunchPower(player, player.prefPortalPower, pos, "Eight", *target, &PortalPower::launchPortal);
    if (!launched) return;
    Complete();
}

void ButtonAction::NineButton(Player& player) {
    Enemy* target = TargetAtStation(player);
    if (!target) return;
    const engine::Vector3 pos = target->transform().position() + kPowerLift * engine::vec3::up;
    const bool launched =
        LaunchPower(player, player.prefDiscoPower, pos, "Nine", *target, &DiscoPower::LaunchDiscoPartyBaby);
    if (!launched) return;
    Complete();
}

// Ignores what CatFlight and LaunchPower return, so Complete runs even when a template is missing.
// Only the lack of a target at a station stops it.
void ButtonAction::BonusButton(Player& player) {
    Enemy* target = TargetAtStation(player);
    if (!target) return;
    const engine::Vector3 at = target->transform().position();
    const engine::Vector3 lifted = at + kPowerLift * engine::vec3::up;
    switch (player.currentBonus) {
        case Bonus::Push:
            Push(player, *target);
            break;
        case Bonus::Rocket:
            target->RocketPower();
            break;
        case Bonus::BlackHole:
            target->Explode();
            break;
        case Bonus::Cat:
            CatFlight(player, *target);
            break;
        case Bonus::Satellite:
            LaunchPower(player, player.prefOrbitalPower, at, "Bonus", *target,
                        &OrbitalPower::LaunchOrbitalPower);
            break;
        case Bonus::Tornado:
            LaunchPower(player, player.prefTornadoPower, at, "Bonus", *target, &TornadoPower::LaunchTornado);
            break;
        case Bonus::Ice:
            LaunchPower(player, player.prefImpalePower, at, "Bonus", *target, &ImpalePower::LaunchImpale);
            break;
        case Bonus::Hurricane:
            LaunchPower(player, player.prefPortalPower, lifted, "Bonus", *target, &PortalPower::launchPortal);
            break;
        case Bonus::Disco:
            LaunchPower(player, player.prefDiscoPower, lifted, "Bonus", *target,
                        &DiscoPower::LaunchDiscoPartyBaby);
            break;
        case Bonus::None:
            break;
    }
    Complete();
}

// The coroutine outlives the call that starts it, so its parameters are taken by value and the
// object through a Ref that can turn null.
engine::Routine ButtonAction::SimpleBezier(engine::Ref<engine::GameObject> moveObj, engine::Vector3 endPos,
                                           float sizeY, float timeSeconds, std::function<void()> onComplete) {
    engine::GameObject* obj = moveObj.get();
    if (!obj) co_return;
    const engine::Vector3 startPos = obj->transform().position();
    const engine::Vector3 toEnd = endPos - startPos;
    const float distance = glm::length(toEnd);
    // When start and end coincide there is no direction to divide out; zero puts the control point
    // straight above the start.
    const engine::Vector3 direction = distance > 1e-5f ? toEnd / distance : engine::vec3::zero;
    // This is the curve's control point, which the path bends towards without touching. On a level
    // flight with sizeY 6 it lies 6 up, while the path peaks at 3, halfway through.
    const engine::Vector3 midPos = startPos + direction * (distance * 0.5f) + engine::vec3::up * sizeY;

    float t = 0;
    engine::Vector3 newPos = startPos;
    while (t < timeSeconds) {
        t += engine::Time::deltaTime();
        // Looked up again after each wait, since the object may have been destroyed meanwhile;
        // finding it gone here ends the flight without onComplete.
        obj = moveObj.get();
        if (!obj) co_return;
        engine::Transform& tr = obj->transform();
        // Turning comes before moving, while newPos still lies ahead; afterwards the two would
        // coincide and give no direction. The distance test also skips the first pass, where
        // newPos is the start.
        if (glm::length(newPos - tr.position()) > 1e-5f) tr.LookAt(newPos);
        tr.SetPosition(newPos);
        // The last pass usually overshoots: 0.82 of 0.8 seconds is 1.025, which the clamp brings
        // back to 1.
        const float u = timeSeconds > 0 ? std::clamp(t / timeSeconds, 0.f, 1.f) : 1.f;
        // Blending along both legs and then between the two results gives the quadratic curve; at
        // u = 0.5 that is a quarter start, half control point and a quarter end.
        const engine::Vector3 a = startPos + u * (midPos - startPos);
        const engine::Vector3 b = midPos + u * (endPos - midPos);
        newPos = a + u * (b - a);
        auto endOfFrame = engine::WaitForEndOfFrame();
        co_await endOfFrame;
    }
    // With a duration of 0 or less the loop is skipped, and this runs with the object still where
    // it was.
    if (onComplete) onComplete();
}

}  // namespace game
