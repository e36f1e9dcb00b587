#pragma once

#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace game {

struct QvArrayExtensions {
    // Shuffles in place (Fisher-Yates on the engine's seeded generator): every order is
    // equally likely, so a seeded run draws the same order again.
    template <class T>
    static void RandomSelf(std::vector<T>& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
            std::swap(items[i], items[engine::Random::Range(0, i + 1)]);
    }
};

}  // namespace game
