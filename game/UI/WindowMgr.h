#pragma once
// Makes each window the first time it is asked for, keeps it, and opens and closes windows by name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Frame/Singleton.h"
#include "UI/MaskItemView.h"
#include "UI/Windows/BaseWindow.h"
#include "UI/Windows/WindowKeeper.h"
#include "engine/GameObject.h"

class WindowMgr : public Singleton<WindowMgr>, public WindowKeeper {
public:
    // The template of the dimming behind a window, under ui/Prefab/.
    static constexpr std::string_view kMaskPrefab = "WindowMask";
    void Init() {}
    void Clear();

    template <typename T>
    void OpenWindow() {
        OpenWindow(std::string(T::TypeName));
    }
    template <typename T>
    void CloseWindow() {
        CloseWindow(std::string(T::TypeName));
    }
    void OpenWindow(const std::string& name);
    void CloseWindow(const std::string& winName) override;
    BaseWindow* GetWindow(const std::string& name);
    BaseWindow* InstantiateWin(const std::string& winName);
    void WinSetParent(BaseWindow* window);
    void CloseGroupWindow(int group);
    MaskItemView* GetMaskView(engine::Transform* winTR) override;
    bool IsOpen(const std::string& name) const;
    // The open window the back key is for: the top-most one (highest layer, then drawn last) that
    // does not pass the key on; nullptr when none is open.
    BaseWindow* BackTarget();
    // Whether an open window holds the board, so a tap on it does nothing.
    bool BoardBlocked();
    // The two screen requests a particular window serves: the transition mask and the guide. The
    // window list hands them over when it registers the windows.
    struct ScreenWindows {
        std::function<void(std::function<void()>)> openMask;
        std::function<void(int)> showGuide;
    };
    void ServeScreensWith(ScreenWindows windows) { screenWindows_ = std::move(windows); }
    // Makes the frame's screen requests go through this manager.
    void InstallAsScreens();

    std::map<std::string, engine::Handle<BaseWindow>> allList;
    std::map<std::string, bool> failed;  // names whose window could not be made
    std::vector<std::string> openList;
    std::vector<std::unique_ptr<MaskItemView>> maskItemViewList;

private:
    friend Singleton<WindowMgr>;
    WindowMgr() = default;
    ScreenWindows screenWindows_;
};

template <typename T>
T* BaseWindowWrapper<T>::Instance() {
    if (T* t = instance_.get()) return t;
    instance_ = dynamic_cast<T*>(WindowMgr::Instance().GetWindow(std::string(T::TypeName)));
    return instance_.get();
}
