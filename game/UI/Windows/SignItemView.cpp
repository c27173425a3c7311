/*
 * Draws one sign-in day by its state, so at most one of the claim button, the lock and the claimed
 * mark shows, and hands a tap on the claim button to SignMgr.
 */
#include "UI/Windows/SignItemView.h"

#include "Logic/SignMgr.h"
#include "UI/Util.h"

namespace {
constexpr std::string_view kRow = "SignItemView";
}

SignItemView::SignItemView(engine::GameObject* row) : ItemRowView(row, kRow) {
    imgGet = Find<engine::Image>("imgGet");
    btnCanGet = FindButton("btnCanGet", [this] { OnGetClick(); });
    btnLock = FindButton("btnLock", [this] { OnLockClick(); });
    txtDay = Find<engine::Text>("txtDay");
    txtReward = Find<engine::Text>("txtReward");
}

void SignItemView::Refresh() {
    if (!signInfo) return;
    const SignState state = signInfo->signState;
    ShowIf(btnCanGet, state == SignState::CanSign);
    ShowIf(btnLock, state == SignState::SignLock);
    ShowIf(imgGet, state == SignState::Signed);
    if (txtReward) txtReward->text = std::to_string(signInfo->refSign->RewardNum);
    Util::SetTextFormat(txtDay, "Day {0}", {signInfo->Day()});
}

void SignItemView::OnGetClick() {
    if (!signInfo) return;
    SignMgr::Instance().TrySign(signInfo->Day());
    // TrySign may have changed this day's state, so the row is redrawn without waiting for a
    // message.
    Refresh();
}
