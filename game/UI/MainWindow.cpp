/*
 * Runs the home view and the park view beside it: hearts, level number, start button and the slide
 * between the two. InitCtrl finds the controls that InitMsg then binds, along with the message
 * table, and ClearMsg undoes that binding. OnPreOpen fills the screen from LevelMgr and
 * AnimalParkMgr, and messages later refresh the parts they concern. Slides share slideOut_ and
 * slideIn_, so a new one can stop the one before it.
 */
#include "UI/MainWindow.h"

#include "Battle/LevelMgr.h"
#include "Battle/ToolMgr.h"
#include "Frame/MessageTable.h"
#include "Park/AnimalParkMgr.h"
#include "UI/FxCoinProxy.h"
#include "UI/UIRootTwoD.h"
#include "UI/Util.h"
#include "UI/WindowControls.h"
#include "engine/Engine.h"
#include "engine/Random.h"

using windowctl::Bind;
using windowctl::Control;
using windowctl::Unbind;

namespace {
// Registering and unregistering both read this table, so the two stay matched. RefreshParkTarget
// is listed twice because it concerns both the tip and the new-building button.
const std::vector<MessageHandler<MainWindow>>& Handlers() {
    static const std::vector<MessageHandler<MainWindow>> h = {
        {SendType::RefreshParkTarget, &MainWindow::OnRefreshTip},
        {SendType::RefreshParkTarget, &MainWindow::OnRefreshNewTip},
        {SendType::DiamondChange, &MainWindow::OnRefreshTip},
        {SendType::CameraClosetChange, &MainWindow::OnRefreshNewTip},
        {SendType::UpdateHeartTime, &MainWindow::OnUpdateHeartTime},
        {SendType::OnHeartChange, &MainWindow::OnHeartChange},
        {SendType::ShowFlyHeart, &MainWindow::OnShowFlyHeart},
    };
    return h;
}
// The slide moves a whole view across the canvas.
float ScreenWidth() { return engine::UiHit::kReferenceWidth; }
}  // namespace

void MainWindow::InitCtrl() {
    auto& root = gameObject();
    imgHeart = Control<engine::Image>(root, "Root/BG/HeartBG/imgHeart", TypeName);
    txtHeart = Control<engine::Text>(root, "Root/BG/HeartBG/txtNum", TypeName);
    txtTime = Control<engine::Text>(root, "Root/BG/HeartBG/txtTime", TypeName);
    btnStart = Control<engine::Button>(root, "Root/BG/Start/btnStart", TypeName);
    btnMap = Control<engine::Button>(root, "Root/BG/btnStreet", TypeName);
    btnNew = Control<engine::Button>(root, "Root/ParkBG/btnNew", TypeName);
    btnReturn = Control<engine::Button>(root, "Root/ParkBG/btnReturn", TypeName);
    btnHeart = Control<engine::Button>(root, "Root/BG/btnHeart", TypeName);
    backButton = btnReturn;  // in the park view the back key returns home; the home view has no back
    txtLevel = Control<engine::Text>(root, "Root/BG/Start/levelbg/Text", TypeName);
    tipGo = windowctl::Object(root, "Root/BG/btnStreet/tip", TypeName);
    parkTran = windowctl::Object(root, "Root/ParkBG", TypeName);
    mainTran = windowctl::Object(root, "Root/BG", TypeName);
    startGo = windowctl::Object(root, "Root/BG/Start", TypeName);
    doneGo = windowctl::Object(root, "Root/BG/Done", TypeName);
    txtDoneTitle = Control<engine::Text>(root, "Root/BG/Done/txtTitle", TypeName);
    txtDoneDesc = Control<engine::Text>(root, "Root/BG/Done/txtDesc", TypeName);
    // Cleared first so that a second run doesn't list the houses twice.
    modelList.clear();
    if (auto* houses = windowctl::Object(root, "Root/BG/Houses", TypeName))
        for (auto* child : houses->Children()) modelList.push_back(child);
}

void MainWindow::OnPreOpen() {
    Util::SetTextFormat(txtLevel, "LEVEL {0}", {LevelMgr::Instance().Level()});
    Fresh();
    if (tipGo) tipGo->SetActive(AnimalParkMgr::Instance().HasCanUnlock());
    FreshHeartTime();
    RangeShowModel();
    if (btnHeart) btnHeart->gameObject().SetActive(!LevelMgr::Instance().HeartFullCheck());
    RefreshNewShelvesTip();
    // Done and Start are set as opposites from this one reading, so they never both show when the
    // window opens.
    bool done = LevelMgr::Instance().AllLevelsDone();
    if (doneGo) doneGo->SetActive(done);
    if (done) {
        Util::SetText(txtDoneTitle, "EVERY LEVEL DONE!");
        Util::SetText(txtDoneDesc, "New levels are on their way");
    }
    if (startGo) startGo->SetActive(!done);
}

void MainWindow::OnOpen() {
    // Once every level is won the home screen stays, whatever the level: it has nothing to start.
    if (LevelMgr::Instance().Level() <= 3 && !LevelMgr::Instance().AllLevelsDone()) {
        // With levels still to win, a player at level 3 or below doesn't stay on the home screen:
        // it closes itself and TryGuide takes over.
        CloseWindow();
        LevelMgr::Instance().TryGuide();
    }
    WindowMgr::Instance().CloseWindow("BattleWindow");
}

void MainWindow::InitMsg() {
    Bind(btnStart, [this] { OnStartClick(); });
    Bind(btnHeart, [this] { OnHeartClick(); });
    Bind(btnMap, [this] { OnMapClick(); });
    Bind(btnReturn, [this] { OnReturnClick(); });
    Bind(btnNew, [this] { OnNewClick(); });
    RegisterAll(this, Handlers());
}

// Mirrors InitMsg: the button handlers capture this, so a button bound there has to be added to
// this list too.
void MainWindow::ClearMsg() {
    for (auto* b : {btnStart, btnHeart, btnMap, btnReturn, btnNew}) Unbind(b);
    UnregisterAll(this, Handlers());
}

void MainWindow::Fresh() {
    if (txtHeart) txtHeart->text = std::to_string(LevelMgr::Instance().HeartNum());
}

void MainWindow::FreshHeartTime() {
    if (!txtTime) return;
    auto& level = LevelMgr::Instance();
    if (level.HeartFullCheck())
        Util::SetText(txtTime, "FULL");
    else
        txtTime->text = ToolMgr::GetTimeDesc(level.GetTime(), true);
}

// Draws one index and sets every house by comparing with it, which also hides the house chosen
// last time. An empty list has no index to draw, hence the early return.
void MainWindow::RangeShowModel() {
    if (modelList.empty()) return;
    int pick = engine::Random::Range(0, static_cast<int>(modelList.size()));
    for (size_t i = 0; i < modelList.size(); ++i) modelList[i]->SetActive(static_cast<int>(i) == pick);
}

void MainWindow::RefreshTip() {
    if (tipGo) tipGo->SetActive(AnimalParkMgr::Instance().HasCanUnlock());
}

void MainWindow::RefreshNewShelvesTip() {
    // The button points the park camera at the next building; until the park scene has a camera
    // there is nothing to point at, so it stays hidden.
    if (btnNew) btnNew->gameObject().SetActive(false);
}

// Hearts are only checked here, not spent. With none left, the out-of-lives window opens and
// OnGameStart isn't sent.
void MainWindow::OnStartClick() {
    if (LevelMgr::Instance().AllLevelsDone()) return;  // the button is hidden then; nothing to start
    if (LevelMgr::Instance().HeartNum() <= 0) {
        WindowMgr::Instance().OpenWindow("OutLivesWindow");
        return;
    }
    Send::SendMsg(SendType::OnGameStart);
}

void MainWindow::OnHeartClick() { WindowMgr::Instance().OpenWindow("IncentiveWindow"); }

// Moves out to x = outTo and brings in to the origin over the same time. Both views are active
// during the move, and out is switched off when its tween completes.
void MainWindow::Slide(engine::GameObject* out, float outTo, engine::GameObject* in, float inFrom) {
    if (!out || !in) return;
    out->SetActive(true);
    in->SetActive(true);
    auto& tweens = engine::Engine::Get().tweens();
    // A slide started before this one ends here, or its end would hide the view this one brings in;
    // the view it was moving comes back from where it is now.
    bool turning = tweens.IsActive(slideOut_) || tweens.IsActive(slideIn_);
    // The activity check has to come before these calls, because killed tweens would no longer
    // tell whether a slide was interrupted.
    tweens.Kill(slideOut_);
    tweens.Kill(slideIn_);
    // The callback runs later, so it looks the view up again through the Ref and does nothing if
    // it gets null.
    engine::Ref<engine::GameObject> outRef(out);
    engine::TweenOptions hide;
    hide.onComplete = [outRef] {
        if (auto* o = outRef.get()) o->SetActive(false);
    };
    glm::vec3 p = out->transform().localPosition();
    slideOut_ = tweens.Move(out, {outTo, p.y, p.z}, kSlideTime, std::move(hide));
    // If return is tapped when the park has reached -0.25 of the width, the home view is at 0.75
    // and comes back from there; placing it at inFrom would make it jump to 1.0.
    if (!turning) in->transform().SetLocalPosition({inFrom, 0, 0});
    slideIn_ = tweens.Move(in, {0, 0, 0}, kSlideTime);
}

// EnterPark goes out as the slide starts, so its receivers can't count on the park view being in
// place yet.
void MainWindow::OnMapClick() {
    Slide(mainTran, ScreenWidth(), parkTran, -ScreenWidth());
    Send::SendMsg(SendType::EnterPark);
}

void MainWindow::OnReturnClick() { Slide(parkTran, -ScreenWidth(), mainTran, ScreenWidth()); }

void MainWindow::OnNewClick() { Send::SendMsg(SendType::CameraToLastLockShelves); }

// A change can fill the hearts or make room for more, so the timer text and the heart button are
// updated along with the number.
void MainWindow::OnHeartChange(const Payload&) {
    Fresh();
    FreshHeartTime();
    if (imgHeart) ToolMgr::LocalActiveAnim(&imgHeart->transform(), glm::vec3(1.0f), 0.1f, nullptr, 1.2f);
    if (btnHeart) btnHeart->gameObject().SetActive(!LevelMgr::Instance().HeartFullCheck());
}

// Used on both sides of the heart flight: with no hearts the button is hidden at first, and it
// returns once the reward raises the count above 0, unless every level is done.
void MainWindow::ShowStartWhileHearts() {
    if (startGo) startGo->SetActive(LevelMgr::Instance().HeartNum() > 0 && !LevelMgr::Instance().AllLevelsDone());
}

// The payload holds the start point, the number of icons to fly and the hearts to grant, in that
// order. The last two are independent: count only feeds the effect and num only the reward.
void MainWindow::OnShowFlyHeart(const Payload& objs) {
    glm::vec3 start = Arg<glm::vec3>(objs, 0, "MainWindow.OnShowFlyHeart");
    int count = Arg<int>(objs, 1, "MainWindow.OnShowFlyHeart");
    int num = Arg<int>(objs, 2, "MainWindow.OnShowFlyHeart");
    ShowStartWhileHearts();
    glm::vec3 target = imgHeart ? imgHeart->transform().position() : glm::vec3(0.0f);
    // Takes the depth of the out-of-lives window if there is one, while x and y still aim at the
    // heart icon.
    if (auto* outLives = WindowMgr::Instance().GetWindow("OutLivesWindow"))
        target.z = outLives->transform().position().z;
    // The hearts are granted in the callback, not when the message arrives. It captures this, so
    // the window object must still exist when the effect calls it.
    ShowFlyEffect(start, target, count, "Heart", [this, num] {
        LevelMgr::Instance().RewardHeart(num);
        ShowStartWhileHearts();
    });
}

// The icons fly on the root's system canvas, not under this window; with no current root, FlyMany
// receives a null canvas.
void MainWindow::ShowFlyEffect(const glm::vec3& start, const glm::vec3& final, int count, const std::string& iconStr,
                               std::function<void()> action) {
    auto* root = UIRootTwoD::Current();
    FxCoinProxy::FlyMany(root ? root->systemCanvas : nullptr, start, final, count, iconStr, action, false);
}
