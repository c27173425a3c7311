#include "Boot/Launch.h"

#include <clocale>
#include <locale>

#include "Battle/AnimalMgr.h"
#include "Battle/FoodMgr.h"
#include "Battle/LevelMgr.h"
#include "Battle/LevelStars.h"
#include "Battle/LevelViewMgr.h"
#include "Data/ColorMgr.h"
#include "Data/GetStringMgr.h"
#include "Data/JsonMgr.h"
#include "Data/LanguageMgr.h"
#include "Data/RefDataMgr.h"
#include "Frame/BattleMgr.h"
#include "Frame/CoDelegator.h"
#include "Frame/GameStateMgr.h"
#include "Frame/LocalSave.h"
#include "Frame/NumberFormat.h"
#include "Frame/ObjectPool.h"
#include "Frame/SettingsMgr.h"
#include "Frame/SkyBoxMgr.h"
#include "Frame/SoundMgr.h"
#include "Frame/TimeMgr.h"
#include "Logic/CurrencyMgr.h"
#include "Logic/GradeMgr.h"
#include "Logic/LevelScore.h"
#include "Logic/ScoreMgr.h"
#include "Logic/ShopMgr.h"
#include "Logic/SignMgr.h"
#include "Logic/TaskCounters.h"
#include "Logic/TaskMgr.h"
#include "Park/AnimalParkMgr.h"
#include "UI/BoardLook.h"
#include "Park/CameraMgr.h"
#include "Park/ParkTips.h"
#include "UI/TapRouter.h"
#include "UI/WinReward.h"
#include "UI/WindowMgr.h"
#include "UI/Windows/QuibMsgTipWindow.h"
#include "engine/Engine.h"
#include "engine/Log.h"

using engine::Log;

namespace {
// Each start-up step is logged, so the order can be read back.
void Step(std::string_view name) { Log::Debug("InitLogic: " + std::string(name)); }
}  // namespace

void Launch::Awake() {
    Log::Info(" Launch Awake Begin......");
    Log::Info(" QuibFrameWork Version:0.3.2");
    // Numbers and dates are formatted the en-US way everywhere: "." decimals, no grouping.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    auto& engine = engine::Engine::Get();
    engine.screen().neverSleep = true;
    engine.screen().vSyncCount = 1;
    if (!gameObject().GetComponent<CoDelegator>()) gameObject().AddComponent<CoDelegator>();
    if (!gameObject().GetComponent<SoundMgr>()) gameObject().AddComponent<SoundMgr>();
    engine.world().DontDestroyOnLoad(&gameObject());
}

void Launch::InitClient() {
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    RefDataMgr::Instance().InitBasic();
    // The sign-in calendar, the tasks, the translations and the looks load here too when the content
    // has them; without the first two the calendar has no days and there are no tasks.
    RefDataMgr::Instance().InitExtra();
    InitLogic();
}

void Launch::InitLogic() {
    Step("LanguageMgr.Init");
    LanguageMgr::Instance().Init();
    Step("ObjectPool.Init");
    ObjectPool::Instance().Init();
    Step("GetStringMgr.Init");
    GetStringMgr::Instance().Init();
    Step("BattleMgr");
    BattleMgr::Instance();
    Step("GradeMgr.Init");
    GradeMgr::Instance().Init();
    Step("CurrencyMgr.Init");
    CurrencyMgr::Instance().Init();
    Step("ScoreMgr.Init");
    ScoreMgr::Instance().Init();
    Step("TimeMgr.Init");
    TimeMgr::Instance().Init();
    Step("SkyBoxMgr.Init");
    SkyBoxMgr::Instance().Init();
    Step("ColorMgr.InitDic");
    ColorMgr::Instance().InitDic();
    Step("ShopMgr.Init");
    ShopMgr::Instance().Init();
    Step("LevelMgr.Init");
    LevelMgr::Instance().Init();
    // A level won before the last quit whose reward was not collected: the level is recorded as won,
    // so the reward is paid now rather than shown again.
    if (auto paid = WinReward::Pay(1); paid.Any())
        Log::Info("Launch: paid the reward of the level won before the last quit (" + numfmt::Format0(paid.gold) +
                  " gold, " + numfmt::Format0(paid.diamonds) + " diamonds)");
    Step("JsonMgr.Init");
    JsonMgr::Instance()->Init();
    LevelMgr::Instance().OnLayoutsLoaded();
    Step("CameraMgr.InitCamera");
    CameraMgr::Instance().InitCamera();
    CameraMgr::Instance().InitMsg();
    // The park's camera does not drag under the screens' buttons, and its tips show as the screens' tips.
    CameraMgr::Instance().uiAt = [](const glm::vec2& screen) { return TapRouter::UiAt(screen) != nullptr; };
    ParkTips::Install([](const std::string& message) {
        if (auto* tip = QuibMsgTipWindow::Instance()) tip->ShowTip(message);
    });
    // Tasks after the shop, so the completions found now unlock its items; the calendar after the
    // tasks, as a claim feeds a task counter.
    Step("TaskMgr.Init");
    TaskMgr::Instance().Init();
    TaskCounters::Instance().Init();
    LevelScore::Instance().Init();
    LevelStars::Instance().Init();
    Step("SignMgr.Init");
    SignMgr::Instance().Init();
    Step("SettingsMgr.Init");
    SettingsMgr::Instance().Init();
    Step("AnimalParkMgr.Init");
    AnimalParkMgr::Instance().Init();
    Step("LevelViewMgr.CreateView");
    LevelViewMgr::Instance().CreateView();
    LevelViewMgr::Instance().InitMsg();
    Step("AnimalMgr.Init");
    AnimalMgr::Instance().Init();
    Step("FoodMgr.Init");
    FoodMgr::Instance().Init();
    // The look of the collection item in use dresses every board built from here on.
    BoardLook::Instance().Init();
    Step("GameStateMgr.SwitchState(Main)");
    GameStateMgr::Instance().SwitchState(GameState::Main);
}

void Launch::Update() {
    // The per-frame driver: the park, the camera, the heart countdown, the animals and the food, in
    // that order.
    AnimalParkMgr::Instance().Update();
    CameraMgr::Instance().OnUpdate();
    LevelMgr::Instance().RecoveryCountDown();
    AnimalMgr::Instance().Update();
    FoodMgr::Instance().Update();
    TellIfSetAside();
    TellIfNotSaving();
}

// A save that could not be read was kept under a new name and the game started anew: the player is
// told so once, with the name, instead of finding a fresh game without a word.
void Launch::TellIfSetAside() {
    const auto& prefs = engine::Engine::Get().prefs();
    if (toldSetAside_ || prefs.MovedAside().empty()) return;
    toldSetAside_ = true;
    const std::string name = prefs.MovedAside().filename().string();
    Log::Warning("Launch: the save could not be read and was kept as " + prefs.MovedAside().string() +
                 "; telling the player");
    if (auto* tip = QuibMsgTipWindow::Instance()) tip->ShowTip(std::string(kSetAsideTip), {name}, kSetAsideTipSeconds);
}

// The first time in a run that the store cannot write its file, the player is told with a tip that
// progress is not being saved; play goes on, and the store keeps trying.
void Launch::TellIfNotSaving() {
    const auto& prefs = engine::Engine::Get().prefs();
    if (toldNotSaving_ || prefs.IsSaving()) return;
    // The tip about a save set aside is read first.
    if (toldSetAside_ && WindowMgr::Instance().IsOpen("QuibMsgTipWindow")) return;
    toldNotSaving_ = true;
    Log::Warning("Launch: progress is not being saved (" + prefs.SavingProblem() + "); telling the player");
    if (auto* tip = QuibMsgTipWindow::Instance()) tip->ShowTip(std::string(kNotSavingTip));
}

void Launch::OnApplicationQuit() {
    LevelMgr::Instance().StampLastPlayTime();
    LocalSave::SaveAll();
}

void Launch::OnApplicationFocus(bool focus) {
    if (!focus) LocalSave::SaveAll();
}
