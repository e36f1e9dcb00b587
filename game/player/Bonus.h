#pragma once

#include <cstdint>

namespace game {

// The bonus a player holds for two games; 0..8 also index the catalogue's bonus icons.
enum class Bonus : int {
    None = -1,
    Push = 0,
    Rocket = 1,
    BlackHole = 2,
    Cat = 3,
    Satellite = 4,
    Tornado = 5,
    Ice = 6,
    Hurricane = 7,
    Disco = 8,
};

// Registers the field decoder (the value or its name).
void RegisterBonusCodec();

}  // namespace game
