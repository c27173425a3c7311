#pragma once
// A bot that plays the board: it taps animals that can move, preferring the colours the lane fronts
// can feed, until the level is won or lost. Designers and the tests use it to prove levels.
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"

class AnimalView;

class AutoPlayer {
public:
    enum class Result { Won, Failed, Stuck };
    static const char* ResultName(Result r);

    // The animal to tap now, or nullptr to wait (no free slot or nothing can move).
    static AnimalView* Choose();
    // Plays the current board; taps are recorded as (column, row).
    static Result PlayCurrentBoard(engine::Engine& engine, double maxSeconds,
                                   std::vector<std::pair<int, int>>* taps = nullptr);
};
