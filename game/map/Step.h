#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class Tween;
}

namespace game {

class Enemy;
class Map;

// A station of a map: the robots that stand there and the avatar's jump onto it. It ends
// once no hostile robot is left (never on a boss map), and the map moves on a second later.
class Step : public QVBehaviour {
public:
    // The station's robots; destroyed robots leave it, spawned ones join it.
    std::vector<engine::Ref<Enemy>> enemies;
    // The avatar's jump onto the station: arc height (world units), duration, jump count.
    float jumpPower = 4.f;
    float jumpDuration = 2.f;
    int jumpNb = 1;

    static void Describe(engine::TypeInfo<Step>& type);

    // The avatar jumps here; when it lands the station's robots start their chase.
    void Activation();
    // The end test; robots call it whenever their state changes, when switched off and
    // when destroyed during play.
    void CheckEndStep();
    // Drums loop while the map's current station holds a hostile drum carrier.
    void CheckSono();

    // The map this station belongs to (the nearest Map above it).
    Map* map() const;
    // The avatar's running jump onto this station, if any.
    const std::shared_ptr<engine::Tween>& jump() const { return _jump; }

    void Start() override;

protected:
    void OnDestroyNotQuitting() override;

private:
    void EndStep();

    std::shared_ptr<engine::Tween> _jump;
    // The station took robots on its first frame (one made without robots only gets the jump).
    bool _hadRobots = false;
};

}  // namespace game
