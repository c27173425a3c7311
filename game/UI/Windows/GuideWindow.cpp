#include "UI/Windows/GuideWindow.h"

#include <string>
#include <utility>

#include "Battle/LevelMgr.h"
#include "Frame/Send.h"
#include "UI/Util.h"
#include "UI/Windows/BattleWindow.h"
#include "UI/Windows/WindowControls.h"
#include "engine/Log.h"

namespace {
constexpr auto kControls = windowctl::Table(
    windowctl::Part(&GuideWindow::imgIcon, "Root/BG2/btnClaim/imgIconBG/icon"),
    windowctl::Part(&GuideWindow::txtTitle, "Root/BG2/Mask/BG/txtTitle"),
    windowctl::Part(&GuideWindow::txtDesc, "Root/BG2/Mask/txtDesc"),
    windowctl::Tap(&GuideWindow::btnClaim, "Root/BG2/btnClaim", &GuideWindow::OnClaimClick),
    windowctl::Tap(&GuideWindow::btnGuide, "Root/BG2/btnGuide", &GuideWindow::OnGuideClick),
    windowctl::Tap(&GuideWindow::btnClose, "Root/BG2/btnClose", &GuideWindow::OnCloseClick, windowctl::Back));

// What the guide shows for each guide type. A booster's page shows its icon and gives one of the
// booster: its claim button is all it offers, so the free booster cannot be closed away (the back
// key claims it too). The other pages only explain (the guide button).
struct GuidePage {
    GuideAnimType type;
    const char* title;
    const char* desc;
    const char* icon;  // nullptr: nothing to claim
    PropType gives;
};
constexpr GuidePage kPages[] = {
    {GuideAnimType::AnimalClick, "ANIMAL CLICK", "Click on the animals with the black border to feed them food", nullptr, {}},
    {GuideAnimType::Magnet, "MAGNET BOOSTER", "Pull animals to collect them", "Magnet", PropType::Magnet},
    {GuideAnimType::Recover, "UNDO BOOSTER", "Undo your last move", "Recover", PropType::Recover},
    {GuideAnimType::Switch, "SWITCH BOOSTER", "Tap any animal to switch it", "Switch", PropType::Switch},
    {GuideAnimType::Balloon, "SPRING BOOSTER", "Tap any animal to move it", "Spring", PropType::Spring},
    {GuideAnimType::Mask, "ANIMAL COVER", "Clear the way for hidden animals to reveal", nullptr, {}},
    {GuideAnimType::Portal, "PORTAL", "Each animal that leaves the cell in front lets the next one out", nullptr, {}},
    {GuideAnimType::Obstacle, "ROCKS", "Rocks never move: animals walk around them", nullptr, {}},
    {GuideAnimType::Slot, "NEW SLOT", "A fifth waiting slot is open: more room for animals", nullptr, {}},
};

const GuidePage* PageOf(GuideAnimType type) {
    for (const GuidePage& p : kPages)
        if (p.type == type) return &p;
    return nullptr;
}
}  // namespace

void GuideWindow::InitCtrl() { windowctl::Find(*this, kControls); }

void GuideWindow::SetData(GuideAnimType type) {
    guideAnimType = type;
    WindowMgr::Instance().OpenWindow<GuideWindow>();
    Send::SendMsg(SendType::ShowGuideAnim, type);
}

void GuideWindow::Fresh() {
    const GuidePage* page = PageOf(guideAnimType);
    if (!page) {
        engine::Log::Error("GuideWindow: no page for guide " + std::to_string(static_cast<int>(guideAnimType)));
        // Nothing to claim or read: it can still be closed.
        if (btnClose) btnClose->gameObject().SetActive(true);
        backButton = btnClose;
        return;
    }
    bool claim = page->icon != nullptr;
    Util::SetText(txtTitle, page->title);
    Util::SetText(txtDesc, page->desc);
    if (imgIcon && claim) {
        imgIcon->atlas = "UI";
        imgIcon->sprite = page->icon;
    }
    if (btnClaim) btnClaim->gameObject().SetActive(claim);
    if (btnGuide) btnGuide->gameObject().SetActive(!claim);
    if (btnClose) btnClose->gameObject().SetActive(!claim);
    backButton = claim ? btnClaim : btnClose;
}

void GuideWindow::InitMsg() { windowctl::BindTaps(*this, kControls); }
void GuideWindow::ClearMsg() { windowctl::UnbindTaps(*this, kControls); }

void GuideWindow::OnGuideClick() {
    Send::SendMsg(SendType::OnAnimGuideFinish, guideAnimType);
    finished_ = true;
    CloseWindow();
}

void GuideWindow::OnClaimClick() {
    if (const GuidePage* page = PageOf(guideAnimType); page && page->icon)
        Send::SendMsg(SendType::AddPropNum, page->gives);
    Send::SendMsg(SendType::OnAnimGuideFinish, guideAnimType);
    finished_ = true;
    CloseWindow();
}

void GuideWindow::OnPreOpen() {
    // The panel stands where the level's title and the hint's button are.
    if (auto* level = BattleWindow::Instance()) level->ShowHeader(false);
    Fresh();
}

void GuideWindow::OnClose() {
    BaseWindow::OnClose();
    if (auto* level = BattleWindow::Instance()) level->ShowHeader(true);
    Send::SendMsg(SendType::HideGuideAnim);
    // A board that has more to explain (a guide of the level and a portal, say) shows the next one.
    if (std::exchange(finished_, false) && LevelMgr::Instance().sceneType == SceneType::Level)
        LevelMgr::Instance().NextBoardGuide();
}
