#pragma once
// The park's own random sequence (rest times, walk points), apart from the game's: the animals
// wandering in the park never change what a level or the home screen draws from the game's sequence.
// Seeded with the game's seed, so a seed still replays a whole run. Like the game's, it is the play
// session's.
#include <cstdint>
#include <random>

#include "engine/Singletons.h"

class ParkRandom {
public:
    static void Seed(uint64_t seed) { Gen().seed(seed ^ 0x7061726bULL); }
    // An integer in [min, max); min when the range is empty.
    static int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(Gen());
    }

private:
    struct State {
        std::mt19937_64 gen{0x7061726b5f776c6bULL};
    };
    static std::mt19937_64& Gen() { return engine::SessionLocal<State>().gen; }
};
