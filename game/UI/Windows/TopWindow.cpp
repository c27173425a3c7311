/*
 * Shows the gold and diamond totals less any reward whose icons are still flying. A ShowFlyCoin
 * message with a paid amount goes to Hold, which lowers the shown number; each landing icon calls
 * Land, which releases a share; RefreshText subtracts what held_ still keeps from CurrencyMgr's
 * total. Update ends a hold that has run out of time and decides when the settings button and
 * level number are visible. The currency itself is never changed here, so a lost icon only delays
 * the display.
 */
#include "UI/Windows/TopWindow.h"

#include <cmath>

#include "Battle/LevelMgr.h"
#include "Battle/ToolMgr.h"
#include "Frame/MessageTable.h"
#include "Logic/CurrencyMgr.h"
#include "UI/FxCoinProxy.h"
#include "UI/UIRootTwoD.h"
#include "UI/Util.h"
#include "UI/Windows/SettingWindow.h"
#include "UI/Windows/WindowControls.h"
#include "engine/Camera.h"
#include "engine/Engine.h"

namespace {
constexpr auto kControls = windowctl::Table(windowctl::Part(&TopWindow::txtGold, "Root/coin/Text"),
                                            windowctl::Part(&TopWindow::txtDiamond, "Root/diamond/Text"),
                                            windowctl::Part(&TopWindow::goldTran, "Root/coin"),
                                            windowctl::Part(&TopWindow::diamondTran, "Root/diamond"),
                                            windowctl::Tap(&TopWindow::btnSetting, "Root/btnSetting",
                                                           &TopWindow::OnSettingClick),
                                            windowctl::Part(&TopWindow::txtLevel, "Root/LevelTxt"));

// The list is built on the first call and shared afterwards. A message added here is subscribed by
// InitMsg and dropped by ClearMsg with no further change.
const std::vector<MessageHandler<TopWindow>>& Handlers() {
    static const std::vector<MessageHandler<TopWindow>> h = {
        {SendType::GoldChange, &TopWindow::OnRefreshText},
        {SendType::DiamondChange, &TopWindow::OnRefreshText},
        {SendType::ShowFlyCoin, &TopWindow::ShowFlyCoin},
        {SendType::ShowFlyCoinWorld, &TopWindow::ShowFlyCoinWorld},
    };
    return h;
}
// A currency sent as its enumeration or as a plain number.
int CurrencyArg(const Payload& objs, size_t i, std::string_view reader) {
    // SuccessWindow sends the enumeration itself, so that type is tried before the plain number.
    if (HasArg<CurrencyType>(objs, i)) return static_cast<int>(Arg<CurrencyType>(objs, i, reader));
    return Arg<int>(objs, i, reader, -1);
}
}  // namespace

void TopWindow::InitCtrl() { windowctl::Find(*this, kControls); }

void TopWindow::InitMsg() {
    windowctl::BindTaps(*this, kControls);
    subs_ = ListenAll(this, Handlers());
}
void TopWindow::ClearMsg() {
    windowctl::UnbindTaps(*this, kControls);
    subs_.clear();
}

void TopWindow::Update() {
    // Icons a scene change took away never land: what they held back shows in the end all the same.
    const double now = engine::Engine::Get().clock().Time();
    for (Held& h : held_)
        if (h.icons > 0 && now >= h.until) {
            // Emptying the slot also makes a late icon harmless while no new hold has begun, since
            // Land returns when no icons are counted.
            h = {};
            RefreshText();
        }
    if (!btnSetting) return;
    // Only in a level that has no level screen (its home button opens the settings otherwise).
    auto& w = WindowMgr::Instance();
    bool show = LevelMgr::Instance().sceneType == SceneType::Level && !w.IsOpen("BattleWindow") && !w.IsOpen("MainWindow");
    // Update runs over and over, so the object is switched only when its visibility has to change.
    if (btnSetting->gameObject().activeSelf() != show) btnSetting->gameObject().SetActive(show);
    if (!txtLevel) return;
    // A guide's panel and the failure's panel stand where the number is, as over the level screen's title.
    const bool number = show && !w.IsOpen("GuideWindow") && !w.IsOpen("FailWindow");
    if (txtLevel->gameObject().activeSelf() != number) txtLevel->gameObject().SetActive(number);
    if (number) Util::SetTextFormat(txtLevel, "LEVEL {0}", {LevelMgr::Instance().Level()});
}

void TopWindow::OnSettingClick() { WindowMgr::Instance().OpenWindow<SettingWindow>(); }

void TopWindow::RefreshText() {
    auto& c = CurrencyMgr::Instance();
    auto shown = [this](double amount, int currency) {
        double held = HeldBack(currency);
        // Currency spent while icons fly can leave the total below the held part. A total of 150
        // with 50 held shows 100; a total of 30 with 50 held shows 0, not -20.
        return amount > held ? amount - held : 0.0;
    };
    if (txtGold) txtGold->text = ToolMgr::ACNum(shown(c.Gold(), static_cast<int>(CurrencyType::Gold)), false, 3);
    if (txtDiamond)
        txtDiamond->text = ToolMgr::ACNum(shown(c.Diamond(), static_cast<int>(CurrencyType::Diamond)), false, 3);
}

// Callers must test for -1 before indexing held_, which has places 0 and 1 only.
int TopWindow::SlotOf(int currency) {
    if (currency == static_cast<int>(CurrencyType::Gold)) return 0;
    if (currency == static_cast<int>(CurrencyType::Diamond)) return 1;
    return -1;
}

double TopWindow::HeldBack(int currency) const {
    const int slot = SlotOf(currency);
    return slot < 0 ? 0.0 : held_[slot].amount;
}

int TopWindow::IconsToLand(int currency) const {
    const int slot = SlotOf(currency);
    return slot < 0 ? 0 : held_[slot].icons;
}

void TopWindow::Hold(int currency, double amount, int icons) {
    const int slot = SlotOf(currency);
    Held* h = slot < 0 ? nullptr : &held_[slot];
    // An amount held without icons would never be released, because both Land and the time limit
    // in Update act only while icons are counted.
    if (!h || amount <= 0 || icons <= 0) return;
    // Rewards of one currency that overlap share a slot: amounts and icons add up, and the time
    // limit starts again from the newest.
    h->amount += amount;
    h->icons += icons;
    h->until = engine::Engine::Get().clock().Time() + kMostHold;
    RefreshText();
}

// With 10 held by 3 icons, the landings release 3, then floor(7 / 2) = 3, then the last 4. With
// fewer units than icons, the early landings release nothing.
void TopWindow::Land(int currency) {
    const int slot = SlotOf(currency);
    Held* h = slot < 0 ? nullptr : &held_[slot];
    if (!h || h->icons <= 0) return;
    // Each icon brings its share of what is still held; the last brings the rest, so the counter
    // ends on the amount itself.
    h->amount = h->icons == 1 ? 0.0 : h->amount - std::floor(h->amount / h->icons);
    // Lowered only after the share is worked out, since the division must still count the icon
    // landing now.
    --h->icons;
    if (h->icons == 0) *h = {};
    RefreshText();
}

glm::vec3 TopWindow::TargetOf(int currency) const {
    engine::GameObject* o = currency == static_cast<int>(CurrencyType::Gold)      ? goldTran
                            : currency == static_cast<int>(CurrencyType::Diamond) ? diamondTran
                                                                                  : nullptr;
    return o ? o->transform().position() : glm::vec3(0.0f);
}

std::string TopWindow::IconOf(int currency) {
    if (currency == static_cast<int>(CurrencyType::Gold)) return "coin_001";
    if (currency == static_cast<int>(CurrencyType::Diamond)) return "diamond_11";
    return "";
}

void TopWindow::ShowFlyCoin(const Payload& objs) {
    glm::vec3 start = Arg<glm::vec3>(objs, 0, "TopWindow.ShowFlyCoin");
    int count = Arg<int>(objs, 1, "TopWindow.ShowFlyCoin");
    int currency = CurrencyArg(objs, 2, "TopWindow.ShowFlyCoin");
    const double paid = HasArg<double>(objs, 3) ? Arg<double>(objs, 3, "TopWindow.ShowFlyCoin") : 0.0;
    // Without a paid amount nothing is held back: the icons are decoration, and the counter goes
    // on showing the total less any earlier hold.
    if (paid <= 0) {
        ShowFlyEffect(start, TargetOf(currency), count, IconOf(currency));
        return;
    }
    auto* root = UIRootTwoD::Current();
    // Held before the icons set off: one that cannot fly lands at once.
    Hold(currency, paid, count);
    // The icons land later, when this window may be gone, so the callback keeps a handle and
    // checks it instead of using a bare pointer.
    engine::Handle<TopWindow> self(this);
    const int flying = FxCoinProxy::FlyMany(root ? root->modalCanvas : nullptr, start, TargetOf(currency), count,
                                            IconOf(currency),
                                            [self, currency] {
                                                if (TopWindow* top = self.get()) top->Land(currency);
                                            },
                                            false);
    // Icons that did not set off will not call back, so their shares are released here. If 3 of 5
    // fly with 100 held, two calls release 20 each and the remaining 60 waits for the three in the
    // air.
    for (int i = flying; i < count; ++i) Land(currency);
}

// No amount is read from this message, so the counter is not held back and the landing icons do
// not move it.
void TopWindow::ShowFlyCoinWorld(const Payload& objs) {
    glm::vec3 pos = Arg<glm::vec3>(objs, 0, "TopWindow.ShowFlyCoinWorld");
    int count = Arg<int>(objs, 1, "TopWindow.ShowFlyCoinWorld");
    int currency = CurrencyArg(objs, 2, "TopWindow.ShowFlyCoinWorld");
    // The main camera is the park's while the park is shown.
    glm::vec3 start = ToolMgr::WorldPosToUI(pos, engine::Camera::Main());
    ShowFlyEffectWorld(start, TargetOf(currency), count, IconOf(currency));
}

void TopWindow::ShowFlyEffect(const glm::vec3& start, const glm::vec3& final, int count, const std::string& iconStr) {
    Fly(start, final, count, iconStr, false);
}

void TopWindow::ShowFlyEffectWorld(const glm::vec3& start, const glm::vec3& final, int count,
                                   const std::string& iconStr) {
    Fly(start, final, count, iconStr, true);
}

void TopWindow::Fly(const glm::vec3& start, const glm::vec3& final, int count, const std::string& iconStr, bool world) {
    auto* root = UIRootTwoD::Current();
    // With a null landing callback these icons never reach Land, so no amount may be held for
    // them: only the time limit would release it.
    FxCoinProxy::FlyMany(root ? root->modalCanvas : nullptr, start, final, count, iconStr, nullptr, world);
}
