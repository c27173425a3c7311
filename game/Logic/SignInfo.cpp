/*
 * Sorts one calendar day by the count of days claimed: with 3 claimed, day 3 is Signed, day 4 may
 * open and day 5 stays locked.
 */
#include "Logic/SignInfo.h"

#include "Logic/SignMgr.h"

void SignInfo::Refresh() {
    auto& mgr = SignMgr::Instance();
    const int signed_ = mgr.SignDay();
    if (Day() <= signed_)
        signState = SignState::Signed;
    else if (Day() == signed_ + 1)
        signState = mgr.dayInterval >= 1 ? SignState::CanSign : SignState::SignLock;
    else
        signState = SignState::SignLock;
}
