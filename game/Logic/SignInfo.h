#pragma once
// One day of the sign-in calendar and whether it can be claimed.
#include <memory>

#include "Data/RefSign.h"
#include "Frame/EnumInfo.h"

enum class SignState : int32_t { CanSign = 0, Signed = 1, SignLock = 2 };
MUNCHLANE_ENUM_NAMES(SignState, "SignState", {SignState::CanSign, "CanSign"}, {SignState::Signed, "Signed"},
                     {SignState::SignLock, "SignLock"});

class SignInfo {
public:
    explicit SignInfo(std::shared_ptr<RefSign> row) : refSign(std::move(row)) {}
    // From the days claimed so far and the days since the last claim (SignMgr's last refresh):
    // claimed days are Signed, the next one CanSign once a local midnight has passed, the rest locked.
    void Refresh();
    int Day() const { return refSign->Day; }

    std::shared_ptr<RefSign> refSign;
    SignState signState = SignState::SignLock;
};
