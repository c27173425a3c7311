#pragma once
// The stars a won level earns, by the help it took: three for a level won with no help, two for one
// help, one for more. A help is a booster used (a stock taken: magnet, undo, switch, spring, a paid
// hint) or a continue bought after a loss. A board built again (start, retry, leaving) starts the
// count from nothing; a continue keeps the board and so the count.
#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "Frame/Singleton.h"

class LevelStars : public Singleton<LevelStars> {
public:
    static constexpr int kMostStars = 3;
    static int StarsFor(int helps) { return helps <= 0 ? kMostStars : helps == 1 ? 2 : 1; }

    void Init();
    void CountHelp() { ++helps_; }
    int Helps() const { return helps_; }
    int Stars() const { return StarsFor(helps_); }
    void OnNewBoard(const Payload&) { helps_ = 0; }

private:
    friend Singleton<LevelStars>;
    LevelStars() = default;
    int helps_ = 0;
    Subscription sceneSub_, levelSub_;
};
