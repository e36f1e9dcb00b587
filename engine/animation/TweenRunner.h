#pragma once

#include <memory>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/core/World.h"

namespace engine {

// Plays the tweens of one world, in creation order (so the last tween created on a
// property writes last), each frame after the delayed calls. Tweens created while the
// runner plays start on the next frame.
class TweenRunner : public WorldService {
public:
    explicit TweenRunner(World& world);
    ~TweenRunner() override;

    // The current world's runner; null when no world is current.
    static TweenRunner* Current();

    // Starts playing `tween` (the Tweens helpers and Tween::To call this).
    void Add(const TweenPtr& tween);
    // Kills every tween acting on `target` (for an object, also those on its
    // components); returns how many were killed.
    int Kill(const Object& target, bool complete);
    int KillAll(bool complete);
    // Tweens still playing or waiting.
    size_t ActiveCount() const;

private:
    void Tick();

    World& _world;
    SystemHandle _system;
    std::vector<TweenPtr> _tweens;
};

}  // namespace engine
