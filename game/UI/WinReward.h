#pragma once
// The reward of a won level, owed from the win (LevelMgr::RecordWin) until it is collected: paying it
// takes the debt and adds the currencies in one frame, so it is paid exactly once.
#include "Battle/LevelMgr.h"

class WinReward {
public:
    // Pays what is owed, `times` over (three after the advertisement); what was paid, nothing when
    // nothing was owed.
    static LevelMgr::OwedWin Pay(int times);
};
