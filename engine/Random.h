#pragma once
// The engine's random generator: one seedable sequence for the whole game, so a seed replays a run.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed) { Gen().seed(seed); }
    // An integer in [min, max); min when the range is empty.
    static int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(Gen());
    }
    // A float in [min, max], both ends included.
    static float Range(float min, float max) {
        if (max <= min) return min;
        float t = static_cast<float>(Gen()() >> 40) / static_cast<float>((1ULL << 24) - 1);  // [0, 1]
        return min + (max - min) * t;
    }
    static float Value() { return Range(0.0f, 1.0f); }
    static std::mt19937_64& Gen() {
        static std::mt19937_64 gen(0x6d756e63686c616eULL);
        return gen;
    }
};

}  // namespace engine
