/*
 * Runs the home screen and the park view that slides in beside it. OnPreOpen paints hearts, level,
 * tips and the done panel from the managers, and messages then refresh the parts they concern
 * while the window listens. Taps open other windows, start a level or slide between the two views.
 * The first levels pass over the home screen: OnOpen closes it again and goes to the guide. The
 * calendar button also follows the date, which Update compares with the day last drawn.
 */
#include "UI/Windows/MainWindow.h"

#include "Battle/LevelMgr.h"
#include "Battle/ToolMgr.h"
#include "Frame/LocalDate.h"
#include "Logic/ShopMgr.h"
#include "Logic/SignMgr.h"
#include "Frame/MessageTable.h"
#include "Park/AnimalParkMgr.h"
#include "Park/CameraMgr.h"
#include "UI/FitCanvasWidth.h"
#include "UI/FxCoinProxy.h"
#include "UI/UIRootTwoD.h"
#include "UI/Util.h"
#include "UI/Windows/BattleWindow.h"
#include "UI/Windows/SettingWindow.h"
#include "UI/Windows/IncentiveWindow.h"
#include "UI/Windows/OutLivesWindow.h"
#include "UI/Windows/ShopWindow.h"
#include "UI/Windows/SignWindow.h"
#include "UI/Windows/WindowControls.h"
#include "engine/Engine.h"
#include "engine/Random.h"

namespace {
constexpr auto kControls = windowctl::Table(
    windowctl::Part(&MainWindow::imgHeart, "Root/BG/HeartBG/imgHeart"),
    windowctl::Part(&MainWindow::txtHeart, "Root/BG/HeartBG/txtNum"),
    windowctl::Part(&MainWindow::txtTime, "Root/BG/HeartBG/txtTime"),
    windowctl::Tap(&MainWindow::btnStart, "Root/BG/Start/btnStart", &MainWindow::OnStartClick),
    windowctl::Tap(&MainWindow::btnMap, "Root/BG/btnStreet", &MainWindow::OnMapClick),
    windowctl::Tap(&MainWindow::btnNew, "Root/ParkBG/btnNew", &MainWindow::OnNewClick),
    // In the park view the back key returns home; the home view has no back.
    windowctl::Tap(&MainWindow::btnReturn, "Root/ParkBG/btnReturn", &MainWindow::OnReturnClick, windowctl::Back),
    windowctl::Tap(&MainWindow::btnHeart, "Root/BG/btnHeart", &MainWindow::OnHeartClick),
    windowctl::Tap(&MainWindow::btnSetting, "Root/BG/btnSetting", &MainWindow::OnSettingClick),
    windowctl::Part(&MainWindow::txtLevel, "Root/BG/Start/levelbg/Text"),
    windowctl::Part(&MainWindow::tipGo, "Root/BG/btnStreet/tip"),
    windowctl::Part(&MainWindow::parkTran, "Root/ParkBG"),
    windowctl::Part(&MainWindow::mainTran, "Root/BG"),
    windowctl::Part(&MainWindow::startGo, "Root/BG/Start"),
    windowctl::Part(&MainWindow::doneGo, "Root/BG/Done"),
    windowctl::Part(&MainWindow::txtDoneTitle, "Root/BG/Done/txtTitle"),
    windowctl::Part(&MainWindow::txtDoneDesc, "Root/BG/Done/txtDesc"),
    windowctl::Part(&MainWindow::housesGo, "Root/BG/Houses"),
    windowctl::Tap(&MainWindow::btnSign, "Root/BG/btnSign", &MainWindow::OnSignClick),
    windowctl::Part(&MainWindow::signTipGo, "Root/BG/btnSign/tip"),
    windowctl::Part(&MainWindow::txtSignMonth, "Root/BG/btnSign/icon/Band/Month"),
    windowctl::Part(&MainWindow::txtSignDay, "Root/BG/btnSign/icon/Day"),
    windowctl::Tap(&MainWindow::btnShop, "Root/BG/btnShop", &MainWindow::OnShopClick),
    windowctl::Part(&MainWindow::shopTipGo, "Root/BG/btnShop/tip"));

// The table is built once, on the first call. RefreshParkTarget stands in it twice because it must
// refresh both the street button's tip and the park's new-building button.
const std::vector<MessageHandler<MainWindow>>& Handlers() {
    static const std::vector<MessageHandler<MainWindow>> h = {
        {SendType::RefreshParkTarget, &MainWindow::OnRefreshTip},
        {SendType::RefreshParkTarget, &MainWindow::OnRefreshNewTip},
        {SendType::DiamondChange, &MainWindow::OnRefreshTip},
        {SendType::CameraClosetChange, &MainWindow::OnRefreshNewTip},
        {SendType::UpdateHeartTime, &MainWindow::OnUpdateHeartTime},
        {SendType::OnHeartChange, &MainWindow::OnHeartChange},
        {SendType::ShowFlyHeart, &MainWindow::OnShowFlyHeart},
        {SendType::SignDayChange, &MainWindow::OnSignDayChange},
        {SendType::UnLockItemSuccess, &MainWindow::OnUnLockItemSuccess},
    };
    return h;
}
// The home view and the park slide by the width the window shows, so neither peeks in at a side.
float ScreenWidth() { return FitCanvasWidth::ShownWidth(); }
}  // namespace

// The controls are found first because housesGo comes from that search. The list is emptied before
// it is filled, so a second call does not hold the houses twice.
void MainWindow::InitCtrl() {
    windowctl::Find(*this, kControls);
    modelList.clear();
    if (housesGo)
        for (auto* child : housesGo->Children()) modelList.push_back(child);
}

void MainWindow::OnPreOpen() {
    Util::SetTextFormat(txtLevel, "LEVEL {0}", {LevelMgr::Instance().Level()});
    Fresh();
    if (tipGo) tipGo->SetActive(AnimalParkMgr::Instance().HasCanUnlock());
    FreshHeartTime();
    RangeShowModel();
    if (btnHeart) btnHeart->gameObject().SetActive(!LevelMgr::Instance().HeartFullCheck());
    RefreshNewShelvesTip();
    // The done panel and the start panel are opposites: one of them shows, depending on whether
    // any level is left to play.
    bool done = LevelMgr::Instance().AllLevelsDone();
    if (doneGo) doneGo->SetActive(done);
    if (done) {
        Util::SetText(txtDoneTitle, "EVERY LEVEL DONE!");
        Util::SetText(txtDoneDesc, "New levels are on their way");
    }
    if (startGo) startGo->SetActive(!done);
    RefreshSignTip();
    RefreshShopTip();
}

// At level 3 with levels still to win, the window closes and the guide takes over; from level 4 on
// it stays and may open the calendar for the day's first visit.
void MainWindow::OnOpen() {
    // Once every level is won the home screen stays, whatever the level: it has nothing to start.
    if (LevelMgr::Instance().Level() <= 3 && !LevelMgr::Instance().AllLevelsDone()) {
        CloseWindow();
        LevelMgr::Instance().TryGuide();
    } else {
        SignWindow::OpenOnFirstVisitToday();
    }
    WindowMgr::Instance().CloseWindow<BattleWindow>();
}

void MainWindow::InitMsg() {
    windowctl::BindTaps(*this, kControls);
    subs_ = ListenAll(this, Handlers());
}

void MainWindow::ClearMsg() {
    windowctl::UnbindTaps(*this, kControls);
    subs_.clear();
}

void MainWindow::Fresh() {
    if (txtHeart) txtHeart->text = std::to_string(LevelMgr::Instance().HeartNum());
}

// Full hearts show a word in place of the countdown, as there is no next heart to wait for.
void MainWindow::FreshHeartTime() {
    if (!txtTime) return;
    auto& level = LevelMgr::Instance();
    if (level.HeartFullCheck())
        Util::SetText(txtTime, "FULL");
    else
        txtTime->text = ToolMgr::GetTimeDesc(level.GetTime(), true);
}

// One house is picked anew at each opening and the others are switched off. An empty list returns
// early, since there would be nothing to pick from.
void MainWindow::RangeShowModel() {
    if (modelList.empty()) return;
    int pick = engine::Random::Range(0, static_cast<int>(modelList.size()));
    for (size_t i = 0; i < modelList.size(); ++i) modelList[i]->SetActive(static_cast<int>(i) == pick);
}

void MainWindow::RefreshTip() {
    if (tipGo) tipGo->SetActive(AnimalParkMgr::Instance().HasCanUnlock());
}

void MainWindow::RefreshNewShelvesTip() {
    // The button flies the park camera to the next building: offered while one can be bought and
    // its place is off screen.
    if (btnNew)
        btnNew->gameObject().SetActive(AnimalParkMgr::Instance().HasCanUnlock() && CameraMgr::Instance().IsOutScreen());
}

// With no hearts the offer for more opens and no start message is sent, so the level does not
// begin.
void MainWindow::OnStartClick() {
    if (LevelMgr::Instance().AllLevelsDone()) return;  // the button is hidden then; nothing to start
    if (LevelMgr::Instance().HeartNum() <= 0) {
        WindowMgr::Instance().OpenWindow<OutLivesWindow>();
        return;
    }
    Send::SendMsg(SendType::OnGameStart);
}

void MainWindow::OnHeartClick() { WindowMgr::Instance().OpenWindow<IncentiveWindow>(); }

// Moves one view out to outTo while the other comes in from inFrom to the middle. With a shown
// width of 1080, the map button sends the home view to 1080 and brings the park from -1080 to 0;
// the return button plays the same in reverse. Both views are switched on for the slide, and the
// one that left is switched off when it ends.
void MainWindow::Slide(engine::GameObject* out, float outTo, engine::GameObject* in, float inFrom) {
    if (!out || !in) return;
    out->SetActive(true);
    in->SetActive(true);
    auto& tweens = engine::Engine::Get().tweens();
    // A slide started before this one ends here, or its end would hide the view this one brings in;
    // the view it was moving comes back from where it is now.
    bool turning = tweens.IsActive(slideOut_) || tweens.IsActive(slideIn_);
    tweens.Kill(slideOut_);
    tweens.Kill(slideIn_);
    // The handle is looked up when the slide ends, so a view destroyed in the meantime is skipped
    // and no dead pointer is used.
    engine::Handle<engine::GameObject> outRef(out);
    engine::TweenOptions hide;
    hide.onComplete = [outRef] {
        if (auto* o = outRef.get()) o->SetActive(false);
    };
    glm::vec3 p = out->transform().localPosition();
    slideOut_ = tweens.Move(out, {outTo, p.y, p.z}, kSlideTime, std::move(hide));
    // If the return button is tapped halfway, the home view stands near 540 and goes back from
    // there; placing it at 1080 first would make it jump.
    if (!turning) in->transform().SetLocalPosition({inFrom, 0, 0});
    slideIn_ = tweens.Move(in, {0, 0, 0}, kSlideTime);
}

void MainWindow::OnMapClick() {
    Slide(mainTran, ScreenWidth(), parkTran, -ScreenWidth());
    Send::SendMsg(SendType::EnterPark);
}

void MainWindow::OnReturnClick() {
    Slide(parkTran, -ScreenWidth(), mainTran, ScreenWidth());
    CameraMgr::Instance().OnLeavePark();
}

void MainWindow::OnSignClick() {
    SignMgr::Instance().RefreshList();  // the day may have turned since the calendar last looked
    WindowMgr::Instance().OpenWindow<SignWindow>();
}

void MainWindow::OnShopClick() { WindowMgr::Instance().OpenWindow<ShopWindow>(); }

// Draws today's date on the calendar button and remembers the day in markedDay_, so that Update
// redraws it once after the date changes and not on every call. Months count from 1 and the table
// from 0: month 3 reads kMonths[2], "MAR". A month outside 1 to 12 leaves the old text.
void MainWindow::RefreshSignTip() {
    static constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const LocalDate today = LocalDate::Today();
    markedDay_ = today.DayNumber();
    if (today.month >= 1 && today.month <= 12) Util::SetText(txtSignMonth, kMonths[today.month - 1]);
    if (txtSignDay) txtSignDay->text = std::to_string(today.day);
    // A calendar without days (content with no sign-in table) has no way in.
    if (btnSign) btnSign->gameObject().SetActive(!SignMgr::Instance().signInfoList.empty());
    if (signTipGo) signTipGo->SetActive(SignMgr::Instance().HasCanSign());
}

void MainWindow::RefreshShopTip() {
    if (shopTipGo) shopTipGo->SetActive(ShopMgr::Instance().HasNewItem());
}

void MainWindow::Update() {
    if (hasOpen && LocalDate::Today().DayNumber() != markedDay_) RefreshSignTip();
}

void MainWindow::OnNewClick() { Send::SendMsg(SendType::CameraToLastLockShelves); }

void MainWindow::OnHeartChange(const Payload&) {
    Fresh();
    FreshHeartTime();
    if (imgHeart) ToolMgr::LocalActiveAnim(&imgHeart->transform(), glm::vec3(1.0f), 0.1f, nullptr, 1.2f);
    // The button for a free heart shows just while there is room for another heart, the same rule
    // as in OnPreOpen.
    if (btnHeart) btnHeart->gameObject().SetActive(!LevelMgr::Instance().HeartFullCheck());
}

// Start needs both a heart to spend and a level left to play, so arriving hearts do not bring the
// button back once every level is done.
void MainWindow::ShowStartWhileHearts() {
    if (startGo) startGo->SetActive(LevelMgr::Instance().HeartNum() > 0 && !LevelMgr::Instance().AllLevelsDone());
}

// The payload carries the starting position first and the number of hearts second. The icons fly
// to the heart image, or to the origin without one. If the out-of-lives window exists, its depth
// is used for the target. The start button is checked both now and when the flight ends, because
// the heart count may change in between.
void MainWindow::OnShowFlyHeart(const Payload& objs) {
    glm::vec3 start = Arg<glm::vec3>(objs, 0, "MainWindow.OnShowFlyHeart");
    int count = Arg<int>(objs, 1, "MainWindow.OnShowFlyHeart");
    ShowStartWhileHearts();
    glm::vec3 target = imgHeart ? imgHeart->transform().position() : glm::vec3(0.0f);
    if (auto* outLives = WindowMgr::Instance().GetWindow(std::string(OutLivesWindow::TypeName)))
        target.z = outLives->transform().position().z;
    // The hearts were granted with the purchase; the icons only show them arriving.
    ShowFlyEffect(start, target, count, "Heart", [this] { ShowStartWhileHearts(); });
}

void MainWindow::ShowFlyEffect(const glm::vec3& start, const glm::vec3& final, int count, const std::string& iconStr,
                               std::function<void()> action) {
    // Without a current 2D root the icons are given a null canvas.
    auto* root = UIRootTwoD::Current();
    FxCoinProxy::FlyMany(root ? root->systemCanvas : nullptr, start, final, count, iconStr, action, false);
}

void MainWindow::OnSettingClick() { WindowMgr::Instance().OpenWindow<SettingWindow>(); }
