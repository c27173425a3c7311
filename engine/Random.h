#pragma once
// The engine's random generator: one seedable sequence for the game, so a seed replays a run. It is
// the play session's (made with it on first use), so a second session in one process starts from the
// same sequence as a new process does.
#include <cstdint>
#include <random>

#include "engine/Singletons.h"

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
    static std::mt19937_64& Gen() { return SessionLocal<State>().gen; }

private:
    struct State {
        std::mt19937_64 gen{0x6d756e63686c616eULL};
    };
};

}  // namespace engine
