#pragma once

#include <cstdint>

namespace game {

// The project's named layers. Templates name them ("layer": "Robot"); code uses these.
struct GameLayers {
    static constexpr int kDefault = 0;   // floors, walls, everything else
    static constexpr int kRobot = 8;     // robots' colliders, the boss
    static constexpr int kKillZone = 9;  // kill-zone triggers
    static constexpr int kAvatar = 10;   // the avatar
    static constexpr int kPower = 11;    // power effects

    // What the aim ray hits: walls stop it and robots are picked; kill zones are left out.
    static constexpr uint32_t kAimMask = (1u << kDefault) | (1u << kRobot);

    // Names the layers above in the engine's layer table (idempotent).
    static void Register();
};

}  // namespace game
