#pragma once
// The loading screen, shown while the game starts.
#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "UI/WindowMgr.h"

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
public:
    static constexpr std::string_view TypeName = "LoadingWindow";
    void InitMsg() override;
    void ClearMsg() override;
    void OnLoadingProgress(const Payload&) {}

private:
    Subscription progressSub_;
};
