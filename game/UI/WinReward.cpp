/*
 * Moves the owed win out of LevelMgr, multiplies both amounts and credits CurrencyMgr, skipping an
 * amount that is not positive.
 */
#include "UI/WinReward.h"

#include "Logic/CurrencyMgr.h"

LevelMgr::OwedWin WinReward::Pay(int times) {
    LevelMgr::OwedWin owed = LevelMgr::Instance().TakeOwed();
    if (!owed.Any()) return {};
    auto& c = CurrencyMgr::Instance();
    owed.gold *= times;
    owed.diamonds *= times;
    if (owed.gold > 0) c.SetGold(c.Gold() + owed.gold);
    if (owed.diamonds > 0) c.SetDiamond(c.Diamond() + owed.diamonds);
    return owed;
}
