/*
 * Keeps one list of tweens per world and advances it once per frame from a system registered in
 * the constructor. Killing and finishing only mark a tween inactive; the entry stays listed until
 * the sweep at the end of Tick, so callbacks can add or kill tweens while the list is being
 * walked. Tweens marked as nested are skipped everywhere and dropped by that sweep, since their
 * sequence plays them.
 */
#include "engine/animation/TweenRunner.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

TweenRunner::TweenRunner(World& world) : _world(world) {
    _system = world.AddSystem(Phase::Tweens, SystemOrder::Tweens, [this] { Tick(); });
}

TweenRunner::~TweenRunner() = default;

TweenRunner* TweenRunner::Current() {
    World* world = World::Current();
    return world ? &world->Service<TweenRunner>() : nullptr;
}

void TweenRunner::Add(const TweenPtr& tween) {
    if (tween) _tweens.push_back(tween);
}

namespace {
bool ActsOn(const Tween& tween, const Object& target) {
    if (tween.Targets(target)) return true;
    // killing an object's tweens also stops those on its transform and components
    if (auto* object = dynamic_cast<const GameObject*>(&target)) {
        for (const auto& c : object->components())
            if (tween.Targets(*c)) return true;
    }
    return false;
}
}  // namespace

int TweenRunner::Kill(const Object& target, bool complete) {
    int killed = 0;
    // completion callbacks may add or kill tweens, so work on a snapshot
    std::vector<TweenPtr> snapshot = _tweens;
    // Activity is tested again for each entry because an earlier callback may have ended a later
    // one. Tweens that callbacks add are not in the snapshot, so they survive the call.
    for (const auto& t : snapshot) {
        if (t->nested() || !t->IsActive() || !ActsOn(*t, target)) continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenRunner::KillAll(bool complete) {
    int killed = 0;
    std::vector<TweenPtr> snapshot = _tweens;
    for (const auto& t : snapshot) {
        if (t->nested() || !t->IsActive()) continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

size_t TweenRunner::ActiveCount() const {
    return static_cast<size_t>(std::count_if(
        _tweens.begin(), _tweens.end(), [](const TweenPtr& t) { return !t->nested() && t->IsActive(); }));
}

void TweenRunner::Tick() {
    const TimeState* time = TimeState::Current();
    const double scaled = time ? time->deltaTime : 0;
    const double unscaled = time ? time->unscaledDeltaTime : 0;
    const size_t count = _tweens.size();  // tweens added from here on wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        // Holds its own reference: a callback that adds a tween can reallocate the list during
        // Advance.
        TweenPtr tween = _tweens[i];
        if (tween->nested() || !tween->IsActive()) continue;
        if (!tween->TargetsAlive()) {
            tween->EndKilled();  // no write, no OnComplete; OnKill runs
            continue;
        }
        // Tested after the target check, so a paused tween still ends when its target is
        // destroyed.
        if (tween->_paused) continue;
        tween->Advance(tween->_unscaled ? unscaled : scaled);
    }
    std::erase_if(_tweens, [](const TweenPtr& t) { return t->nested() || !t->IsActive(); });
}

}  // namespace engine
