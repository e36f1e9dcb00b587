#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace game {

// Operations on arrays (std::vector in this code base).
class QvArrayExtensions {
public:
    // Shuffles `that` in place (Fisher-Yates from the end) and returns it. Draws come from
    // the engine's one seeded generator, so a run's seed reproduces the order; arrays of 0
    // or 1 element are left untouched without a draw.
    template <class T>
    static std::vector<T>& RandomSelf(std::vector<T>& that) {
        for (size_t n = that.size(); n >= 2; --n) {
            const size_t j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)));
            std::swap(that[n - 1], that[j]);
        }
        return that;
    }

    // A shuffled copy; `that` keeps its order.
    template <class T>
    static std::vector<T> Random(const std::vector<T>& that) {
        std::vector<T> copy = that;
        RandomSelf(copy);
        return copy;
    }

    // A copy without the element at `index`, which must lie within the array.
    template <class T>
    static std::vector<T> RemoveAt(const std::vector<T>& that, size_t index) {
        assert(index < that.size());
        std::vector<T> out;
        out.reserve(that.empty() ? 0 : that.size() - 1);
        for (size_t i = 0; i < that.size(); ++i)
            if (i != index) out.push_back(that[i]);
        return out;
    }

    // The components of `that` whose enabled flag is set, in order (null entries dropped).
    template <class T>
    static std::vector<T*> RemoveDisable(const std::vector<T*>& that) {
        std::vector<T*> out;
        for (T* c : that)
            if (c && c->enabled()) out.push_back(c);
        return out;
    }
};

}  // namespace game
