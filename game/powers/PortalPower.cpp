/*
 * Swallows the hostile station robots around the portal a moment after launch. launchPortal passes
 * a weak Ref to Swallow, which disables each robot found and then moves it: the launched one sinks
 * in place, the others fly along an arc run as a coroutine of this component.
 */
#include "game/powers/PortalPower.h"

#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "game/actions/ButtonAction.h"
#include "game/powers/PowerSupport.h"
#include "game/robots/Enemy.h"

namespace game {

void PortalPower::Describe(engine::TypeInfo<PortalPower>& type) {
    type.Name("PortalPower").Base<QVBehaviour>().Field("_radius", &PortalPower::_radius);
}

void PortalPower::launchPortal(Enemy* e) {
    PowerSupport::PlayRandomPitch(*this, "Blackhole", 1.f);
    engine::Ref<Enemy> launched(e);
    // Scheduled even for a null robot: no entry then matches the launched one, so each robot found
    // takes the arc.
    InvokeCallback(kDelaySeconds, [this, launched] { Swallow(launched); });
}

void PortalPower::Swallow(engine::Ref<Enemy> launched) {
    // The arcs end under the portal, not at it: a portal at height 2 gives an end point at height
    // -1.
    const engine::Vector3 below = transform().position() - kBelow * engine::vec3::up;
    for (const engine::Ref<Enemy>& entry : PowerSupport::GetAllEnemy(
             transform().position(), _radius, PowerSupport::Pick::HostileStationRobots)) {
        Enemy* robot = entry.get();
        if (!robot) continue;
        engine::Transform& t = robot->transform();
        if (t.childCount() > 0)
            engine::Tweens::DOLocalMoveY(*t.GetChild(0), t.localPosition().y, kBodySeconds);
        robot->DisableAll(true);
        if (robot == launched.get()) {
            // Sinks through the floor; the robots' fall-out rule removes it below -4.
            engine::Tweens::DOMoveY(t, kSinkHeight, kSinkSeconds);
            continue;
        }
        // The flight lasts 1.5 s and the robot may be destroyed by something else meanwhile, so
        // the end callback looks it up again through a weak Ref.
        engine::Ref<Enemy> flying(robot);
        StartCoroutine(ButtonAction::SimpleBezier(engine::Ref<engine::GameObject>(&robot->gameObject()),
                                                  below, kArcHeight, kFlightSeconds, [flying] {
                                                      if (Enemy* e = flying.get()) e->DestroyEnemy();
                                                  }));
    }
}

}  // namespace game
