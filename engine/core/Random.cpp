#include "engine/core/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

struct Xoshiro128 {
    uint32_t s[4];
    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    uint32_t Next() {
        const uint32_t result = Rotl(s[1] * 5, 7) * 9;
        const uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
    void Seed(uint64_t seed) {
        // splitmix64 spreads any seed (0 included) over the whole state
        for (int i = 0; i < 4; i += 2) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            s[i] = static_cast<uint32_t>(z);
            s[i + 1] = static_cast<uint32_t>(z >> 32);
        }
    }
};

Xoshiro128& Generator() {
    static Xoshiro128 gen = [] {
        Xoshiro128 g{};
        std::random_device device;
        g.Seed((static_cast<uint64_t>(device()) << 32) ^ device());
        return g;
    }();
    return gen;
}

}  // namespace

void Random::InitState(uint64_t seed) {
    Generator().Seed(seed);
}

uint32_t Random::NextUInt() {
    return Generator().Next();
}

float Random::value() {
    // 24 bits over 2^24 - 1 steps: 0 and 1 both reachable, every value exact in float.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) {
    return RangeAt(a, b, value());
}

float Random::RangeAt(float a, float b, float t) {
    // a + (b - a) * 1 can round a step past b; the range's ends are both possible, never beyond
    return std::clamp(a + (b - a) * t, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) {
    if (a == b) return a;
    const int64_t lo = a < b ? a : b;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(a < b ? b : a) - lo);
    // Lemire's multiply-shift; the bias for spans this small is far below a float's resolution.
    const uint64_t r = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return a < b ? static_cast<int>(lo + static_cast<int64_t>(r))
                 : static_cast<int>(lo + 1 + static_cast<int64_t>(r));
}

}  // namespace engine
