/*
 * Keeps one instance of each window by name and tracks which are open. OpenWindow and CloseWindow
 * get the instance through GetWindow, update openList and then hand over to the window's own
 * DoOpen or DoClose. BackTarget and BoardBlocked read the same list to route the back key and
 * board taps, while GetMaskView lends out pooled masks. InstallAsScreens connects the frame's
 * screen requests and the board's tap check to these methods.
 */
#include "UI/WindowMgr.h"

#include <algorithm>

#include "Battle/ClickProxy.h"
#include "Data/TableText.h"
#include "Frame/LocalAssetMgr.h"
#include "Frame/Screens.h"
#include "UI/UIRootTwoD.h"
#include "engine/Engine.h"
#include "engine/Log.h"

// Forgets the windows without destroying their objects, and lets failed names be tried again. The
// mask views are destroyed, so no window may still use its mask pointer afterwards.
void WindowMgr::Clear() {
    allList.clear();
    failed.clear();
    openList.clear();
    maskItemViewList.clear();
}

// hasOpen drops as soon as closing begins, so a window still playing its closing animation counts
// as not open.
bool WindowMgr::IsOpen(const std::string& name) const {
    auto it = allList.find(name);
    return it != allList.end() && it->second && it->second->hasOpen;
}

BaseWindow* WindowMgr::BackTarget() {
    BaseWindow* top = nullptr;
    // The layer decides first and the sibling index only breaks ties: a Modal window at index 0 is
    // above a Normal one at index 5.
    auto above = [](BaseWindow* a, BaseWindow* b) {
        int la = static_cast<int>(a->windowInfo()->windowType), lb = static_cast<int>(b->windowInfo()->windowType);
        if (la != lb) return la > lb;
        return a->transform().GetSiblingIndex() > b->transform().GetSiblingIndex();
    };
    for (auto& name : openList) {
        auto it = allList.find(name);
        BaseWindow* w = it == allList.end() ? nullptr : it->second.get();
        if (!w || !w->hasOpen || w->PassesBack()) continue;
        if (!top || above(w, top)) top = w;
    }
    return top;
}

bool WindowMgr::BoardBlocked() {
    for (auto& name : openList) {
        auto it = allList.find(name);
        BaseWindow* w = it == allList.end() ? nullptr : it->second.get();
        if (w && w->hasOpen && w->BlocksBoard()) return true;
    }
    return false;
}

// A window whose handle has gone empty is made anew, but a name that failed once is not tried
// again until Clear.
BaseWindow* WindowMgr::GetWindow(const std::string& name) {
    if (auto it = allList.find(name); it != allList.end() && it->second) return it->second.get();
    if (failed.count(name)) return nullptr;
    BaseWindow* w = InstantiateWin(name);
    if (w)
        allList[name] = w;
    else
        failed[name] = true;
    return w;
}

BaseWindow* WindowMgr::InstantiateWin(const std::string& winName) {
    auto tmpl = LocalAssetMgr::Instance().Load_UI(winName);
    if (!tmpl) {
        engine::Log::Error(tabletext::Format("无法获得窗口{0}资源！", {winName}));
        return nullptr;
    }
    auto& world = engine::Engine::Get().world();
    engine::GameObject* go = tmpl->Instantiate(world, nullptr, "");
    go->SetName("Win_" + winName);
    go->SetActive(false);
    auto* window = go->GetComponent<BaseWindow>();
    if (!window) {
        engine::Log::Error("预制上没有挂对应的脚本:" + winName);
        // Without its script the instance is of no use, so it is removed rather than left in the
        // world.
        world.Destroy(go);
        return nullptr;
    }
    WinSetParent(window);
    return window;
}

void WindowMgr::WinSetParent(BaseWindow* window) {
    // The UI root must exist before the first window is made, since it is used here without a
    // check.
    UIRootTwoD::Instance()->SortWindow(&window->transform(), window->windowInfo()->windowType);
}

void WindowMgr::OpenWindow(const std::string& name) {
    BaseWindow* w = GetWindow(name);
    if (!w) {
        engine::Log::Error("open window fail window is null " + name);
        return;
    }
    // This has to come before the group is closed, or opening an already open window would close
    // it along with its group.
    if (w->hasOpen) return;
    if (int group = w->windowInfo()->group; group != 0) CloseGroupWindow(group);
    openList.push_back(name);
    // Last among its siblings means drawn on top within its layer, which BackTarget relies on.
    w->transform().SetAsLastSibling();
    w->DoOpen();
}

// GetWindow makes a window that was not made yet; being closed, it then ends at the hasOpen check.
void WindowMgr::CloseWindow(const std::string& winName) {
    BaseWindow* w = GetWindow(winName);
    if (!w) {
        engine::Log::Error("open window fail window is null " + winName);
        return;
    }
    if (!w->hasOpen) return;
    openList.erase(std::remove(openList.begin(), openList.end(), winName), openList.end());
    w->DoClose(true);
}

void WindowMgr::CloseGroupWindow(int group) {
    // Closing a window erases its name from openList, so the loop must run over a copy.
    auto copy = openList;
    for (auto& name : copy) {
        BaseWindow* w = GetWindow(name);
        if (w && w->windowInfo()->group == group) w->CloseWindow();
    }
}

MaskItemView* WindowMgr::GetMaskView(engine::Transform* winTR) {
    MaskItemView* view = nullptr;
    for (auto& m : maskItemViewList)
        if (m->State == UIMaskState::None && m->ItemGO && m->ItemGO->IsAlive()) {
            view = m.get();
            break;
        }
    if (!view) {
        auto tmpl = LocalAssetMgr::Instance().Load_UIPrefab(std::string(kMaskPrefab));
        if (!tmpl) return nullptr;
        auto* go = tmpl->Instantiate(engine::Engine::Get().world(), nullptr, "");
        // Each view is held by its own pointer, so the raw mask pointers kept by windows stay
        // valid when the list grows.
        maskItemViewList.push_back(std::make_unique<MaskItemView>(go));
        view = maskItemViewList.back().get();
    }
    view->SetData(winTR);
    return view;
}

void WindowMgr::InstallAsScreens() {
    // A board tap under a window that holds play does nothing.
    ClickProxy::IsBlockedByWindow = [this] { return BoardBlocked(); };
    Screens::Install({[this](const std::string& n) { OpenWindow(n); }, [this](const std::string& n) { CloseWindow(n); },
                      [this](std::function<void()> then) {
                          // The handlers are looked up when the request comes, so ServeScreensWith
                          // may be called after this. With no mask handler the continuation still
                          // runs, or the screen change would never go on.
                          if (screenWindows_.openMask) {
                              screenWindows_.openMask(std::move(then));
                              return;
                          }
                          engine::Log::Error("no window serves the transition mask; continuing at once");
                          if (then) then();
                      },
                      [this](int type) {
                          if (screenWindows_.showGuide)
                              screenWindows_.showGuide(type);
                          else
                              engine::Log::Error("no window serves the guide " + std::to_string(type));
                      }});
}
