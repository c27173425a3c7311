#include "UI/Windows/SignItemView.h"

#include "Logic/SignMgr.h"
#include "UI/Util.h"
#include "UI/Windows/WindowControls.h"

namespace {
constexpr std::string_view kRow = "SignItemView";
}

SignItemView::SignItemView(engine::GameObject* row) : signGo(row) {
    imgGet = windowctl::Control<engine::Image>(*row, "imgGet", kRow);
    btnCanGet = windowctl::Control<engine::Button>(*row, "btnCanGet", kRow);
    btnLock = windowctl::Control<engine::Button>(*row, "btnLock", kRow);
    txtDay = windowctl::Control<engine::Text>(*row, "txtDay", kRow);
    txtReward = windowctl::Control<engine::Text>(*row, "txtReward", kRow);
    windowctl::Bind(btnCanGet, [this] { OnGetClick(); });
    windowctl::Bind(btnLock, [this] { OnLockClick(); });
}

void SignItemView::SetData(SignInfo* info) {
    signInfo = info;
    signGo->SetActive(true);
    Refresh();
}

void SignItemView::ClearData() {
    signInfo = nullptr;
    signGo->SetActive(false);
}

void SignItemView::Refresh() {
    if (!signInfo) return;
    const SignState state = signInfo->signState;
    if (btnCanGet) Util::SetExpandActive(&btnCanGet->gameObject(), state == SignState::CanSign);
    if (btnLock) Util::SetExpandActive(&btnLock->gameObject(), state == SignState::SignLock);
    if (imgGet) Util::SetExpandActive(&imgGet->gameObject(), state == SignState::Signed);
    if (txtReward) txtReward->text = std::to_string(signInfo->refSign->RewardNum);
    if (txtDay) txtDay->text = "Day " + std::to_string(signInfo->Day());
}

void SignItemView::OnGetClick() {
    if (!signInfo) return;
    SignMgr::Instance().TrySign(signInfo->Day());
    Refresh();
}
