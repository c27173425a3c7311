/*
 * Fills the engine's component factory, pairing each type with the text by which content asks for
 * it. The SDK's components go in first, then the game's own, with RegisterWindows adding the
 * windows along the way. It has to run before a scene is loaded, which GameBoot::MakeEngine
 * ensures by calling it before the engine is made.
 */
#include "Boot/GameComponents.h"

#include "Battle/AniEventProxy.h"
#include "Battle/ClickProxy.h"
#include "Battle/AnimalMoveProxy.h"
#include "Battle/RotateProxy.h"
#include "Boot/Launch.h"
#include "Data/JsonMgr.h"
#include "Data/LangProxy.h"
#include "Frame/CoDelegator.h"
#include "Frame/LevelControl.h"
#include "Frame/SoundMgr.h"
#include "Park/CameraProxy.h"
#include "Park/ParkWalkArea.h"
#include "Park/ProgressProxy.h"
#include "Park/WorldCanvas.h"
#include "SDK/SDKComponents.h"
#include "UI/AdOverlay.h"
#include "UI/GuiLabels.h"
#include "UI/BoardFraming.h"
#include "UI/DisabledTip.h"
#include "UI/FitCanvasWidth.h"
#include "UI/LandscapePlace.h"
#include "UI/LaneCount.h"
#include "UI/LossMarker.h"
#include "UI/LossShade.h"
#include "UI/WinFlourish.h"
#include "UI/TapTeacher.h"
#include "UI/AnimText.h"
#include "UI/FlyItemProxy.h"
#include "UI/FxCoinProxy.h"
#include "UI/SoundProxy.h"
#include "UI/KeyRouter.h"
#include "UI/QuibGraphicRaycaster.h"
#include "UI/SpringDemonstration.h"
#include "UI/TapRouter.h"
#include "UI/UIRootTwoD.h"
#include "UI/WindowInfo.h"
#include "UI/Windows/WindowList.h"
#include "engine/ComponentFactory.h"

// MakeEngine calls this for each engine, so a process that boots several games runs it several
// times.
void RegisterGameComponents() {
    RegisterSDKComponents();
    auto& f = engine::ComponentFactory::Instance();
    // The text is what content files hold, so changing one here means changing the scenes and
    // templates that use it. The class name can change freely as long as the text stays.
    f.Register<Launch>("Launch");
    // Launch::Awake adds this and SoundMgr by type when its object lacks them, so a scene may name
    // them but does not have to.
    f.Register<CoDelegator>("CoDelegator");
    f.Register<SoundMgr>("SoundMgr");
    f.Register<LevelControl>("LevelControl");
    f.Register<JsonMgr>("JsonMgr");
    f.Register<LangProxy>("LangProxy");
    f.Register<RotateProxy>("RotateProxy");
    f.Register<AnimalMoveProxy>("AnimalMoveProxy");
    f.Register<ClickProxy>("ClickProxy");
    f.Register<AniEventProxy>("AniEventProxy");
    f.Register<WindowInfo>("WindowInfo");
    f.Register<UIRootTwoD>("UIRootTwoD");
    f.Register<TapRouter>("TapRouter");
    f.Register<QuibGraphicRaycaster>("QuibGraphicRaycaster");
    f.Register<SpringDemonstration>("SpringDemonstration");
    f.Register<KeyRouter>("KeyRouter");
    f.Register<AdOverlay>("AdOverlay");
    f.Register<GuiLabels>("GuiLabels");
    f.Register<DisabledTip>("DisabledTip");
    f.Register<BoardFraming>("BoardFraming");
    f.Register<FitCanvasWidth>("FitCanvasWidth");
    f.Register<LandscapePlace>("LandscapePlace");
    f.Register<LossMarker>("LossMarker");
    f.Register<LossShade>("LossShade");
    f.Register<WinFlourish>("WinFlourish");
    f.Register<TapTeacher>("TapTeacher");
    f.Register<LaneCount>("LaneCount");
    f.Register<AnimText>("AnimText");
    f.Register<FlyItemProxy>("FlyItemProxy");
    // Windows are listed apart from the components here, in the code behind WindowList.h.
    RegisterWindows();
    f.Register<FxCoinProxy>("FxCoinProxy");
    f.Register<SoundProxy>("SoundProxy");
    f.Register<ProgressProxy>("ProgressProxy");
    f.Register<WorldCanvas>("WorldCanvas");
    f.Register<ParkWalkArea>("ParkWalkArea");
    f.Register<CameraProxy>("CameraProxy");
}
