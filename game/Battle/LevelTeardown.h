#pragma once
// Takes the board of the level being left down, in one order, whatever the way out: home from the
// settings or the failure window, a retry, a new start, the next level. First everything in motion
// that targets board objects (the food's walks and hops, the fail countdown, the animals' tweens and
// routines), then the food, then the animals; the floor goes last, when the level it shows changes.
// The board's first listener of a scene or level change runs it, before any manager rebuilds.
class LevelTeardown {
public:
    static void Run();
};
