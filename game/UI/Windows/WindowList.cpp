/*
 * Makes the game's window classes creatable by type name, records the templates they need, and
 * hands the window manager the callbacks for the transition mask and the guide. RegisterWindows
 * passes the class list to the Register template, then adds the two prefabs that windows share.
 */
#include "UI/Windows/WindowList.h"

#include "Frame/ContentNeeds.h"
#include "UI/WindowMgr.h"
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
#include "UI/Windows/ShopWindow.h"
#include "UI/Windows/SignWindow.h"
#include "UI/Windows/SuccessWindow.h"
#include "UI/Windows/TopWindow.h"
#include "engine/ComponentFactory.h"

namespace {
// Both folds run over the same pack, so a class gets its factory entry and its content need
// together. Each W needs a static TypeName that converts to std::string: "X" asks for "ui/Win_X".
template <typename... W>
void Register(engine::ComponentFactory& f) {
    (f.Register<W>(std::string(W::TypeName)), ...);
    // Each window opens its template by its type name.
    (ContentNeeds::Add(ContentNeeds::Kind::Template, "ui/Win_" + std::string(W::TypeName),
                       "the window " + std::string(W::TypeName)),
     ...);
}
}  // namespace

// A guide request made while GuideWindow has no instance is dropped by the null check.
void RegisterWindows() {
    Register<SettingWindow, ChangeMaskWindow, QuibMsgTipWindow, GuideWindow, LoadingWindow, SuccessWindow, FailWindow,
             OutLivesWindow, GameOverWindow, PauseWindow, MainWindow, TopWindow, BattleWindow, PropWindow, PropTipWindow,
             IncentiveWindow, SignWindow, ShopWindow>(engine::ComponentFactory::Instance());
    // The mask and the close area belong to no single window class, so the folds above cannot add
    // them.
    ContentNeeds::Add(ContentNeeds::Kind::Template, "ui/Prefab/" + std::string(WindowMgr::kMaskPrefab),
                      "the dimming behind a window");
    ContentNeeds::Add(ContentNeeds::Kind::Template, "ui/Prefab/" + std::string(BaseWindow::kClosePrefab),
                      "a window's close area");
    // The transition mask and the guide are windows of their own; the manager opens them by request.
    WindowMgr::Instance().ServeScreensWith(
        {[](std::function<void()> then) { ChangeMaskWindow::Run(std::move(then)); },
         [](int type) { { if (auto* w = GuideWindow::Instance()) w->SetData(static_cast<GuideAnimType>(type)); } }});
}
