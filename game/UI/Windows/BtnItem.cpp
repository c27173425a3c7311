/*
 * Drives one booster button from its BtnInfo. SetData paints the button and starts listening, and
 * ClearData undoes both, so the two are called as a pair. In between, a level change redraws the
 * lock and a stock change redraws the badges. A tap either offers more of an empty booster, uses
 * it at once by message, or opens the aiming tip for a booster that needs a target.
 */
#include "UI/Windows/BtnItem.h"

#include <string>

#include "Battle/AnimalMgr.h"
#include "Battle/FoodMgr.h"
#include "Battle/LevelHint.h"
#include "Battle/LevelMgr.h"
#include "Battle/ToolMgr.h"
#include "Battle/WorldInfo.h"
#include "Frame/Send.h"
#include "UI/Util.h"
#include "UI/Windows/PropTipWindow.h"
#include "UI/Windows/PropWindow.h"
#include "UI/Windows/QuibMsgTipWindow.h"
#include "UI/Windows/WindowControls.h"
#include "engine/Log.h"

namespace {
// The parts of a booster button, by path under the button (the button itself takes the taps).
struct Path {
    static constexpr const char* Lock = "lock";
    static constexpr const char* Icon = "icon";
    static constexpr const char* Tip = "unlock/tip";
    static constexpr const char* TipCount = "unlock/tip/Text";
    static constexpr const char* UnlockLevel = "lock/Text";
    static constexpr const char* AddTip = "unlock/addTip";
};

// Finds a component by path and logs an error when the child or its component is missing. The null
// result is kept, which is why later uses test the pointer first.
template <typename T>
T* ChildOf(engine::GameObject* go, const char* path) {
    engine::GameObject* o = go ? go->Find(path) : nullptr;
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (!c) engine::Log::Error("BtnItem: " + (go ? go->name() : std::string("?")) + " has no " + path);
    return c;
}
template <typename G>
void Show(G* g, bool on) {
    if (g) g->gameObject().SetActive(on);
}
}  // namespace

BtnItem::BtnItem(engine::GameObject* o, BtnInfo* info) : go(o), Trans(&o->transform()), btnInfo(info) {
    imgUnlock = ChildOf<engine::Image>(go, Path::Lock);
    imgIcon = ChildOf<engine::Image>(go, Path::Icon);
    btnClick = go->GetComponent<engine::Button>();
    if (!btnClick) engine::Log::Error("BtnItem: " + go->name() + " has no button");
    imgTip = ChildOf<engine::Image>(go, Path::Tip);
    txtTip = ChildOf<engine::Text>(go, Path::TipCount);
    txtUnlockLevel = ChildOf<engine::Text>(go, Path::UnlockLevel);
    imgAddTip = ChildOf<engine::Image>(go, Path::AddTip);
}

// The unlock level itself counts as open: with UnlockLevel 5, level 4 is locked and level 5 is
// open. A booster without a row stays locked at any level.
bool BtnItem::IsOpen() const {
    return btnInfo->refProp && LevelMgr::Instance().Level() >= btnInfo->refProp->UnlockLevel;
}

// The label, lock and badges are set before the button is switched on, so it does not appear with
// the state of an earlier opening. Listening starts last and lasts until ClearData.
void BtnItem::SetData() {
    int unlock = btnInfo->refProp ? btnInfo->refProp->UnlockLevel : 0;
    Util::SetTextFormat(txtUnlockLevel, "Level {0}", {unlock});
    LevelCheck();
    FreshTip();
    go->SetActive(true);
    levelSub_ = Send::Listen(SendType::OnLevelChange, this, &BtnItem::OnLevelChange);
    propNumSub_ = Send::Listen(SendType::OnPropNumChange, this, &BtnItem::OnPropNumChange);
    windowctl::Bind(btnClick, [this] { OnPropClick(); });
}

void BtnItem::ClearData() {
    go->SetActive(false);
    levelSub_.Reset();
    propNumSub_.Reset();
    windowctl::Unbind(btnClick);
}

void BtnItem::LevelCheck() {
    const bool open = IsOpen();
    if (imgUnlock) imgUnlock->gameObject().SetActive(!open);
    // A locked booster still shows what it is, greyed, under its lock and the level that opens it.
    if (imgIcon) imgIcon->color = open ? glm::vec4(1.0f) : kLockedIcon;
}

// An open booster with 3 left shows the count badge with "3"; with none left it shows the add
// badge instead. It stays tappable at zero because OnPropClick then opens the window that offers
// more. A locked booster shows neither badge and takes no taps.
void BtnItem::FreshTip() {
    bool open = IsOpen();
    int stock = btnInfo->PropNum();
    Show(imgAddTip, stock == 0 && open);
    if (btnClick) btnClick->interactable = open;
    Show(imgTip, stock > 0 && open);
    if (txtTip) txtTip->text = std::to_string(stock);
}

// An empty stock is handled first, so the offer opens even when the board is finished. With stock
// in hand, a finished board ignores the tap. Each case then decides for itself whether a booster
// is spent.
void BtnItem::OnPropClick() {
    if (btnInfo->PropNum() <= 0) {
        if (auto* w = PropWindow::Instance()) w->SetData(btnInfo);
        return;
    }
    if (AnimalMgr::Instance().IsFinish()) return;
    auto& level = LevelMgr::Instance();
    bool aiming = WindowMgr::Instance().IsOpen(std::string(PropTipWindow::TypeName));
    switch (btnInfo->propType) {
        case PropType::Magnet:
            // Without a block from BlockFullCheck the tap does nothing and costs nothing.
            // Otherwise one magnet is spent, whichever of the two messages goes out.
            if (BlockInfo* free = level.BlockFullCheck()) {
                if (FoodMgr::Instance().HasWaitAnimalCheck())
                    Send::SendMsg(SendType::SetMagnetMan);
                else
                    Send::SendMsg(SendType::SetMagnetMove, free);
                btnInfo->AddPropNum(-1);
            }
            break;
        case PropType::Recover:
            if (FoodMgr::Instance().CanRecoverCheck()) {
                Send::SendMsg(SendType::SetRecover);
                btnInfo->AddPropNum(-1);
            } else {
                if (auto* w = QuibMsgTipWindow::Instance()) w->ShowTip("No Target");
            }
            break;
        case PropType::Switch:
            // Switch and Spring need a target, so the tap just opens the aiming tip and takes
            // nothing from the stock here. While that tip is open, another tap is ignored.
            if (!aiming) { if (auto* w = PropTipWindow::Instance()) w->SetData(PropType::Switch); }
            break;
        case PropType::Spring:
            if (!aiming && level.BlockFullCheck()) { if (auto* w = PropTipWindow::Instance()) w->SetData(PropType::Spring); }
            break;
        case PropType::Hint:
            if (!aiming) OnHintClick();
            break;
    }
}

void BtnItem::OnHintClick() {
    // Only a hint that marks an animal is paid for.
    switch (LevelHint::Instance().Show().kind) {
        case LevelHint::Kind::Move:
            btnInfo->AddPropNum(-1);
            break;
        case LevelHint::Kind::NoWin:
            if (auto* w = QuibMsgTipWindow::Instance()) w->ShowTip("No winning move is left: try Undo");
            PulseUndo();
            break;
        case LevelHint::Kind::TooDeep:
            if (auto* w = QuibMsgTipWindow::Instance()) w->ShowTip("No hint found here");
            break;
        case LevelHint::Kind::Busy:
            if (auto* w = QuibMsgTipWindow::Instance()) w->ShowTip("Wait until the board is still");
            break;
        // A hint that is already on the board costs nothing more and needs no message.
        case LevelHint::Kind::Shown:
            break;
    }
}

// BottomPanel takes its buttons from the bar's direct children, so this button's parent is the
// bar. Without a row, or with a negative index, nothing pulses.
void BtnItem::PulseUndo() {
    // The undo button is the bar's child at the undo booster's place.
    auto row = LevelMgr::Instance().GetRefProp(PropType::Recover);
    engine::GameObject* bar = go->parent();
    engine::GameObject* undo = bar && row && row->Index >= 0 ? bar->Child(static_cast<size_t>(row->Index)) : nullptr;
    if (undo) ToolMgr::LocalActiveAnim(&undo->transform(), glm::vec3(1.0f), 0.15f, nullptr, 1.3f);
}
