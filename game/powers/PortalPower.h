#pragma once

#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"

namespace game {

class Enemy;

// The portal: opens above the target and 0.1 s later swallows the hostile station robots
// around it: the target sinks through the floor, the others fly into the portal on an arc
// and vanish 3 units below it. An allied target is left alone.
class PortalPower : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<PortalPower>& type);

    static constexpr float kDelaySeconds = 0.1f;
    static constexpr float kSinkHeight = -5.f;
    static constexpr float kSinkSeconds = 1.f;
    static constexpr float kBodySeconds = 0.2f;
    static constexpr float kArcHeight = 10.f;
    static constexpr float kFlightSeconds = 1.5f;
    static constexpr float kBelow = 3.f;

    // Editor data: radius of the query that picks the robots to swallow.
    float _radius = 5.f;

    void launchPortal(Enemy* e);

private:
    void Swallow(engine::Ref<Enemy> e);
};

}  // namespace game
