#include "Boot/GameComponents.h"

#include "Battle/AniEventProxy.h"
#include "Battle/ClickProxy.h"
#include "Battle/RotateProxy.h"
#include "Data/JsonMgr.h"
#include "Data/LangProxy.h"
#include "Frame/CoDelegator.h"
#include "Boot/Launch.h"
#include "Frame/LevelControl.h"
#include "Frame/SoundMgr.h"
#include "SDK/SDKComponents.h"
#include "UI/AdOverlay.h"
#include "UI/AnimText.h"
#include "UI/Windows/BattleWindow.h"
#include "UI/Windows/ChangeMaskWindow.h"
#include "UI/Windows/FailWindow.h"
#include "UI/Windows/GameOverWindow.h"
#include "UI/Windows/GuideWindow.h"
#include "UI/Windows/IncentiveWindow.h"
#include "UI/Windows/LoadingWindow.h"
#include "UI/Windows/MainWindow.h"
#include "UI/Windows/OutLivesWindow.h"
#include "UI/Windows/PauseWindow.h"
#include "UI/Windows/PropTipWindow.h"
#include "UI/Windows/PropWindow.h"
#include "UI/Windows/QuibMsgTipWindow.h"
#include "UI/Windows/SettingWindow.h"
#include "UI/Windows/SuccessWindow.h"
#include "UI/Windows/TopWindow.h"
#include "UI/FxCoinProxy.h"
#include "UI/KeyRouter.h"
#include "UI/FlyItemProxy.h"
#include "UI/TapRouter.h"
#include "UI/UIRootTwoD.h"
#include "UI/WindowInfo.h"
#include "engine/ComponentFactory.h"

void RegisterGameComponents() {
    RegisterSDKComponents();
    auto& f = engine::ComponentFactory::Instance();
    f.Register<Launch>("Launch");
    f.Register<CoDelegator>("CoDelegator");
    f.Register<SoundMgr>("SoundMgr");
    f.Register<LevelControl>("LevelControl");
    f.Register<JsonMgr>("JsonMgr");
    f.Register<LangProxy>("LangProxy");
    f.Register<RotateProxy>("RotateProxy");
    f.Register<ClickProxy>("ClickProxy");
    f.Register<AniEventProxy>("AniEventProxy");
    f.Register<WindowInfo>("WindowInfo");
    f.Register<UIRootTwoD>("UIRootTwoD");
    f.Register<TapRouter>("TapRouter");
    f.Register<KeyRouter>("KeyRouter");
    f.Register<AdOverlay>("AdOverlay");
    f.Register<AnimText>("AnimText");
    f.Register<FlyItemProxy>("FlyItemProxy");
    f.Register<SettingWindow>("SettingWindow");
    f.Register<ChangeMaskWindow>("ChangeMaskWindow");
    f.Register<QuibMsgTipWindow>("QuibMsgTipWindow");
    f.Register<GuideWindow>("GuideWindow");
    f.Register<LoadingWindow>("LoadingWindow");
    f.Register<SuccessWindow>("SuccessWindow");
    f.Register<FailWindow>("FailWindow");
    f.Register<OutLivesWindow>("OutLivesWindow");
    f.Register<GameOverWindow>("GameOverWindow");
    f.Register<PauseWindow>("PauseWindow");
    f.Register<FxCoinProxy>("FxCoinProxy");
    f.Register<MainWindow>("MainWindow");
    f.Register<TopWindow>("TopWindow");
    f.Register<BattleWindow>("BattleWindow");
    f.Register<PropWindow>("PropWindow");
    f.Register<PropTipWindow>("PropTipWindow");
    f.Register<IncentiveWindow>("IncentiveWindow");
}
