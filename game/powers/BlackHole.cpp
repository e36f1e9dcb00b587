/*
 * Pulls nearby robots towards itself for a fixed time, then blasts them away and destroys its own
 * object. Start launches the Attraction routine, which gathers the robots once and hands the same
 * list to Explode. The list holds references that are checked at every use, since robots can
 * disappear during the pull or the delay before the blast.
 */
#include "game/powers/BlackHole.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Prefab.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"
#include "game/map/Map.h"
#include "game/powers/PowerSupport.h"
#include "game/robots/Enemy.h"

namespace game {

void BlackHole::Describe(engine::TypeInfo<BlackHole>& type) {
    type.Name("BlackHole")
        .Base<QVBehaviour>()
        .Field("_prefFx", &BlackHole::_prefFx)
        .Field("_radius", &BlackHole::_radius)
        .Field("_force", &BlackHole::_force);
}

void BlackHole::Start() {
    StartCoroutine(Attraction());
}

engine::Routine BlackHole::Attraction() {
    // Gathered once, before the pull: a robot that comes within the radius later is neither pulled
    // nor blasted.
    std::vector<engine::Ref<Enemy>> allEnemies =
        PowerSupport::GetAllEnemy(transform().position(), _radius, PowerSupport::Pick::AnyRobot);
    for (const engine::Ref<Enemy>& e : allEnemies)
        if (Enemy* robot = e.get()) robot->EnableRb(true);
    float t = 0;
    while (t < kPullSeconds) {
        // Drops references that have become empty since the last frame.
        std::erase_if(allEnemies, [](const engine::Ref<Enemy>& e) { return !e; });
        const float dt = engine::Time::deltaTime();
        Game* g = game();
        Map* map = g ? g->map() : nullptr;
        // Without a current station nobody is pulled (a robot of no station would otherwise
        // match the missing one).
        if (Step* current = map ? map->currentStep() : nullptr) {
            for (const engine::Ref<Enemy>& e : allEnemies) {
                Enemy* robot = e.get();
                // Robots of another station are skipped for this frame but stay in the list, so
                // the blast still reaches them.
                if (!robot || robot->hisStep.get() != current) continue;
                if (engine::Rigidbody* body = robot->rb())
                    body->AddForce(
                        PowerSupport::Direction(robot->transform().position(), transform().position()) *
                        kPullForce * dt);
            }
        }
        t += dt;
        auto endOfFrame = engine::WaitForEndOfFrame();
        co_await endOfFrame;
    }
    Explode(std::move(allEnemies));
}

void BlackHole::MakeFx() {
    if (!_prefFx) return;
    Game* g = game();
    Map* map = g ? g->map() : nullptr;
    engine::Instantiate(*_prefFx, transform().position(), engine::Quaternion(1, 0, 0, 0),
                        map ? &map->transform() : nullptr);
}

// Takes the list by value because the delayed callback needs its own copy after the Attraction
// routine has ended.
void BlackHole::Explode(std::vector<engine::Ref<Enemy>> allEnemies) {
    MakeFx();
    // Only the first child goes now. The object itself has to live through the delay, because the
    // callback uses its transform.
    if (transform().childCount() > 0) engine::Destroy(&transform().GetChild(0)->gameObject());
    InvokeCallback(kBlastDelaySeconds, [this, allEnemies] {
        const engine::Vector3 centre = transform().position();
        for (const engine::Ref<Enemy>& e : allEnemies) {
            Enemy* robot = e.get();
            // Checked again, as a robot may have vanished during the delay.
            if (!robot) continue;
            robot->EnableRb(true);
            if (engine::Rigidbody* body = robot->rb())
                body->AddExplosionForce(_force, centre, _radius, 1.f, engine::ForceMode::Impulse);
        }
        PowerSupport::PlayRandomPitch(*this, PowerSupport::Numbered("Punch", 1, 3), 1.f);
        MakeFx();
        // Comes last because the blast, the sound and the second effect all still use this object.
        engine::Destroy(&gameObject());
    });
}

}  // namespace game
