#pragma once
// The bot's choice: which animal to tap now. Once the board is at rest it taps the first move of a
// winning line the solver finds from the position; while the board moves, or when the solver finds
// no win, it prefers the colours the lane fronts can feed. The scenario runner
// (Scenario::AutoplayLevel) plays levels with it through the real input path.
class AnimalView;

class AutoPlayer {
public:
    // The animal to tap now, or nullptr to wait (no free slot or nothing can move).
    static AnimalView* Choose();
};
