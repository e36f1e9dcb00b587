/*
 * Takes a station from the avatar's jump to its end. Start gathers the robots, Activation sends
 * the avatar over and wakes them on landing, and CheckEndStep decides whether a hostile one is
 * left. When none is, EndStep raises the map's index and schedules Map::NextStep, which activates
 * the following station. Drums are judged by the map's current station, whichever station asks.
 */
#include "game/map/Step.h"

#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "game/map/Map.h"
#include "game/player/Character.h"
#include "game/player/Player.h"
#include "game/robots/Enemy.h"

namespace game {

void Step::Describe(engine::TypeInfo<Step>& type) {
    type.Name("Step")
        .Base<QVBehaviour>()
        .Field("jumpPower", &Step::jumpPower)
        .Field("jumpDuration", &Step::jumpDuration)
        .Field("jumpNb", &Step::jumpNb);
}

Map* Step::map() const {
    return GetComponentInParent<Map>();
}

void Step::Start() {
    for (Enemy* enemy : GetComponentsInChildren<Enemy>(false)) {
        enemies.emplace_back(enemy);
        // The robot is listed and knows its station before its state is set, because a state
        // change can call back into the station's end test.
        enemy->hisStep = engine::Ref<Step>(this);
        if (enemy->dangerBase)
            enemy->StateDanger();
        else
            enemy->StateEnemy();
    }
    _hadRobots = !enemies.empty();
}

void Step::Activation() {
    Map* owner = map();
    Step* current = owner ? owner->currentStep() : nullptr;
    const engine::Vector3 destination = (current ? current : this)->transform().position();
    // The landing runs when the jump completes, and the station may be destroyed by then, so the
    // callback holds a reference it can test.
    engine::Ref<Step> self(this);
    auto land = [self] {
        Step* step = self.get();
        if (!step) return;
        std::vector<engine::Ref<Enemy>> robots = step->enemies;  // a robot may leave during its wake-up
        for (const engine::Ref<Enemy>& robot : robots)
            if (Enemy* enemy = robot.get()) enemy->Activation();
        // Robots thrown off the map or turned before the avatar got here ran the end test
        // while the station was not yet current: a station that had robots and has no hostile
        // one left ends on landing instead of never (the end test also sets the drums).
        if (step->_hadRobots)
            step->CheckEndStep();
        else
            step->CheckSono();
    };
    Player* controller = player();
    Character* avatar = controller ? controller->character.get() : nullptr;
    if (!avatar) {
        // With no avatar there is no jump to wait for, so the robots wake at once.
        land();
        return;
    }
    if (_jump) _jump->Kill();
    _jump = engine::Tweens::DOJump(avatar->transform(), destination, jumpPower, jumpNb, jumpDuration);
    if (_jump) _jump->OnComplete(land);
}

void Step::CheckSono() {
    Map* owner = map();
    Step* current = owner ? owner->currentStep() : nullptr;
    if (!current) return;
    bool drums = false;
    for (const engine::Ref<Enemy>& robot : current->enemies) {
        const Enemy* enemy = robot.get();
        if (enemy && enemy->isSono && enemy->isEnemy) drums = true;
    }
    owner->UpdateDrums(drums);
}

void Step::CheckEndStep() {
    CheckSono();
    Map* owner = map();
    if (!owner) return;
    bool open = owner->isBossMap();
    if (!open) {
        for (const engine::Ref<Enemy>& robot : enemies) {
            const Enemy* enemy = robot.get();
            if (enemy && enemy->isEnemy) open = true;
        }
    }
    // Allies of the whole map, not just this station, pick a new target, and they do so even when
    // the station stays open.
    for (Enemy* enemy : owner->GetComponentsInChildren<Enemy>(true))
        if (enemy->activated && enemy->isAlly) enemy->GetClosestTarget();
    if (open) return;
    // Only the current station can end. EndStep raises the index, so a repeated test no longer
    // matches and the station ends once. With 3 stations, ending the last moves the index from 2
    // to 3, and NextStep then wins.
    if (owner->currentStep() == this) EndStep();
}

void Step::EndStep() {
    for (const engine::Ref<Enemy>& robot : enemies)
        if (Enemy* enemy = robot.get()) enemy->isEnemy = false;
    Map* owner = map();
    if (!owner) return;
    owner->SetActualStep(owner->actualStep() + 1);
    owner->Invoke("NextStep", 1.f);
}

// The jump moves the avatar, not this station, so it would carry on after the station is gone.
void Step::OnDestroyNotQuitting() {
    if (_jump) _jump->Kill();
    _jump.reset();
}

}  // namespace game
