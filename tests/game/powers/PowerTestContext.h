#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/player/Player.h"
#include "game/robots/Enemy.h"
#include "tests/game/robots/RobotTestContext.h"

namespace game::testing {

// The robots' small map fixture (two stations, the avatar at the origin facing +z), with
// the shipped power templates that the Player carries.
class PowerTestContext : public RobotTestContext {
protected:
    using Vector3 = engine::Vector3;

    static float Now() { return engine::Time::time(); }

    // The power template of the Player's field at `at`, under the map; its component T.
    template <class T>
    T* Make(const std::shared_ptr<const engine::Prefab> Player::*field, const Vector3& at) {
        Player* p = PlayerOf();
        EXPECT_NE(p, nullptr);
        if (!p) return nullptr;
        EXPECT_NE(p->*field, nullptr) << "the Player carries the template";
        engine::GameObject* o = p->CreateObject(p->*field, at);
        return o ? o->GetComponent<T>() : nullptr;
    }

    engine::Ref<Enemy> Held(const std::string& name) const { return engine::Ref<Enemy>(RobotNamed(name)); }

    // Under free physics (the body dynamic).
    static bool Free(Enemy* e) { return e && e->rb() && !e->rb()->isKinematic; }
    // Pinned: kinematic, gravity off, agent off.
    static bool Pinned(Enemy* e) {
        return e && e->rb()->isKinematic && !e->rb()->useGravity && !Agent(e)->enabled();
    }
    // Untouched by a power: neither freed nor pinned (kinematic, with gravity).
    static bool Untouched(Enemy* e) { return e && e->rb()->isKinematic && e->rb()->useGravity; }
    static Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

    // Instances under the map named after a template's copy.
    int CopiesOf(const std::string& templateName) const {
        int n = 0;
        if (Map* m = map())
            for (engine::Transform* t : m->GetComponentsInChildren<engine::Transform>(true))
                n += t->gameObject().name == templateName + "(Clone)" ? 1 : 0;
        return n;
    }
};

}  // namespace game::testing
