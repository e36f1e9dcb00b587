#pragma once

#include <cstdint>

namespace engine {

// The process's one seedable generator (xoshiro128**). Main thread only.
class Random {
public:
    static void InitState(uint64_t seed);
    // Uniform in [0, 1], both ends possible.
    static float value();
    // Uniform in [a, b] (either order), both ends possible.
    static float Range(float a, float b);
    // What Range(a, b) gives for a draw t in [0, 1]: t = 0 is a, t = 1 is b.
    static float RangeAt(float a, float b, float t);
    // a included, b excluded: [a, b) when a < b, (b, a] when a > b, a when equal.
    static int Range(int a, int b);
    static uint32_t NextUInt();
};

}  // namespace engine
