/*
 * Runs the level screen's label, home button and booster bar. BottomPanel pairs each booster of
 * the current world with a child of the bar and wraps it in a BtnItem, which draws the booster's
 * lock and badges and handles its tap. Opening the window calls SetData() down the chain to
 * subscribe the buttons to level and stock messages; closing calls ClearData() to undo it. A tap
 * leads to a window, a message for the board, a tip or nothing.
 */
#include "UI/BattleWindow.h"

#include <string>

#include "Battle/AnimalMgr.h"
#include "Battle/FoodMgr.h"
#include "Battle/LevelMgr.h"
#include "Battle/WorldInfo.h"
#include "Frame/Send.h"
#include "UI/BoosterWindows.h"
#include "UI/OtherWindows.h"
#include "UI/Util.h"
#include "UI/WindowControls.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

using windowctl::Bind;
using windowctl::Control;
using windowctl::Unbind;

namespace {
// A missing child or component is logged and comes back null, so a faulty layout loses one part of
// the button; users of these pointers test them first.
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

// BtnItem -----------------------------------------------------------------------------------------

BtnItem::BtnItem(engine::GameObject* o, BtnInfo* info) : go(o), Trans(&o->transform()), btnInfo(info) {
    imgUnlock = ChildOf<engine::Image>(go, "lock");
    btnClick = go->GetComponent<engine::Button>();
    if (!btnClick) engine::Log::Error("BtnItem: " + go->name() + " has no button");
    imgTip = ChildOf<engine::Image>(go, "unlock/tip");
    txtTip = ChildOf<engine::Text>(go, "unlock/tip/Text");
    txtUnlockLevel = ChildOf<engine::Text>(go, "lock/Text");
    imgAddTip = ChildOf<engine::Image>(go, "unlock/addTip");
}

bool BtnItem::IsOpen() const {
    // A booster without refProp counts as locked at every level.
    return btnInfo->refProp && LevelMgr::Instance().Level() >= btnInfo->refProp->UnlockLevel;
}

void BtnItem::SetData() {
    int unlock = btnInfo->refProp ? btnInfo->refProp->UnlockLevel : 0;
    if (txtUnlockLevel) txtUnlockLevel->text = "LVL " + std::to_string(unlock);
    LevelCheck();
    FreshTip();
    go->SetActive(true);
    // The message system and the click handler now hold this object, so ClearData() must run
    // before it is destroyed, naming the same object and methods.
    Send::RegisterMsg(SendType::OnLevelChange, {this, &BtnItem::OnLevelChange});
    Send::RegisterMsg(SendType::OnPropNumChange, {this, &BtnItem::OnPropNumChange});
    Bind(btnClick, [this] { OnPropClick(); });
}

void BtnItem::ClearData() {
    go->SetActive(false);
    Send::UnregisterMsg(SendType::OnLevelChange, {this, &BtnItem::OnLevelChange});
    Send::UnregisterMsg(SendType::OnPropNumChange, {this, &BtnItem::OnPropNumChange});
    Unbind(btnClick);
}

void BtnItem::LevelCheck() {
    if (imgUnlock) imgUnlock->gameObject().SetActive(!IsOpen());
}

void BtnItem::FreshTip() {
    bool open = IsOpen();
    int stock = btnInfo->PropNum();
    // At most one badge shows: an open booster with stock 0 gets the add badge, with stock 3 the
    // badge reading 3, and a locked one neither.
    Show(imgAddTip, stock == 0 && open);
    if (btnClick) btnClick->interactable = open;
    Show(imgTip, stock > 0 && open);
    if (txtTip) txtTip->text = std::to_string(stock);
}

void BtnItem::OnPropClick() {
    // Checked before anything else, so an empty booster opens its window even when the board is
    // finished.
    if (btnInfo->PropNum() <= 0) {
        PropWindow::Instance()->SetData(btnInfo);
        return;
    }
    if (AnimalMgr::Instance().IsFinish()) return;
    auto& level = LevelMgr::Instance();
    switch (btnInfo->propType) {
        case PropType::Magnet:
            // With no free block the tap does nothing and costs nothing.
            if (BlockInfo* free = level.BlockFullCheck()) {
                // A waiting animal decides the form of the magnet: the message goes out without a
                // block if there is one, otherwise with the free block. Either way one unit is
                // spent.
                if (FoodMgr::Instance().HasWaitAnimalCheck())
                    Send::SendMsg(SendType::SetMagnetMan);
                else
                    Send::SendMsg(SendType::SetMagnetMove, free);
                btnInfo->AddPropNum(-1);
            }
            break;
        case PropType::Recover:
            // One unit is spent only when there is something to recover; otherwise a tip is shown
            // and the stock stays.
            if (FoodMgr::Instance().CanRecoverCheck()) {
                Send::SendMsg(SendType::SetRecover);
                btnInfo->AddPropNum(-1);
            } else {
                QuibMsgTipWindow::Instance()->ShowTip("No Target");
            }
            break;
        // Switch and Spring spend nothing here; they only open the tip window, and not while it is
        // already open. Spring also needs a free block.
        case PropType::Switch:
            if (!WindowMgr::Instance().IsOpen("PropTipWindow")) PropTipWindow::Instance()->SetData(PropType::Switch);
            break;
        case PropType::Spring:
            if (!WindowMgr::Instance().IsOpen("PropTipWindow") && level.BlockFullCheck())
                PropTipWindow::Instance()->SetData(PropType::Spring);
            break;
    }
}

// BottomPanel -------------------------------------------------------------------------------------

BottomPanel::BottomPanel(engine::GameObject* bar) : go(bar), Trans(&bar->transform()) {
    WorldInfo* world = LevelMgr::Instance().GetCurWorldInfo();
    if (!world) {
        engine::Log::Error("BattleWindow: no world to take the boosters from");
        return;
    }
    for (auto& [type, info] : world->btnDic) {
        int index = info->refProp ? info->refProp->Index : -1;
        // A booster without an index asks for the position one past the last child: with 4
        // children, 0 to 3 are real and it asks for 4. A null child is logged and skipped, and the
        // other boosters still get their buttons.
        engine::GameObject* child = bar->Child(static_cast<size_t>(index < 0 ? bar->ChildCount() : index));
        if (!child) {
            engine::Log::Error("BattleWindow: the booster bar has no button " + std::to_string(index) + " for " +
                               enums::ToString(type));
            continue;
        }
        // Held by unique_ptr so that a button's address stays put when the list grows, as its
        // handlers capture this. The info is only borrowed and must outlive the button.
        btnList.push_back(std::make_unique<BtnItem>(child, info.get()));
    }
}

void BottomPanel::SetData() {
    for (auto& b : btnList) b->SetData();
    go->SetActive(true);
}

void BottomPanel::ClearData() {
    for (auto& b : btnList) b->ClearData();
    go->SetActive(false);
}

// BattleWindow ------------------------------------------------------------------------------------

void BattleWindow::InitCtrl() {
    auto& root = gameObject();
    txtLevel = Control<engine::Text>(root, "Root/LevelTxt", TypeName);
    btnHome = Control<engine::Button>(root, "Root/btnHome", TypeName);
    backButton = btnHome;  // the back key opens the level's settings, as the home button does
    // Without the bar bottomPanel stays null, which is why opening and closing test it.
    if (auto* bar = windowctl::Object(root, "Root/btnRoot", TypeName)) bottomPanel = std::make_unique<BottomPanel>(bar);
}

void BattleWindow::OnPreOpen() {
    if (bottomPanel) bottomPanel->SetData();
}

void BattleWindow::OnClose() {
    // Unsubscribes the boosters before the base class does its own closing.
    if (bottomPanel) bottomPanel->ClearData();
    BaseWindow::OnClose();
}

void BattleWindow::InitMsg() {
    Bind(btnHome, [] { WindowMgr::Instance().OpenWindow("SettingWindow"); });
    Send::RegisterMsg(SendType::OnLevelChange, {this, &BattleWindow::OnLevelChange});
}

void BattleWindow::ClearMsg() {
    Unbind(btnHome);
    // Must name the same object and method as InitMsg() registered.
    Send::UnregisterMsg(SendType::OnLevelChange, {this, &BattleWindow::OnLevelChange});
}

void BattleWindow::RefreshText() { Util::SetTextFormat(txtLevel, "LEVEL {0}", {LevelMgr::Instance().Level()}); }
