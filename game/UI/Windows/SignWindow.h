#pragma once
// The daily sign-in calendar: a row per day of the series. The home screen opens it by itself on the
// first visit of a day while a claim waits, unless the player has turned that off here.
#include <memory>
#include <string_view>
#include <vector>

#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "UI/WindowMgr.h"
#include "UI/Windows/SignItemView.h"
#include "engine/Text.h"
#include "engine/UI.h"

class SignWindow : public BaseWindowWrapper<SignWindow> {
public:
    static constexpr std::string_view TypeName = "SignWindow";
    // The player's choice (1 on, 0 off; on by default) and the last day it opened by itself.
    static constexpr std::string_view AUTO_OPEN = "SignAutoOpen";
    static constexpr std::string_view AUTO_OPEN_DAY = "SignAutoOpenDay";

    // The home screen's first visit of the day: opens the calendar when the player wants it and a
    // day can be claimed; at most once a local calendar day.
    static void OpenOnFirstVisitToday();

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void RefreshList();
    void RefreshAutoLabel();
    void OnCloseClick() { CloseWindow(); }
    void OnAutoClick();
    void OnSignDayChange(const Payload&) { RefreshList(); }
    // A level starting or the way home: the calendar belongs to the home screen.
    void OnSceneChange(const Payload&) { CloseWindow(); }

    std::vector<std::unique_ptr<SignItemView>> signProxyList;
    engine::GameObject* dayPrefab = nullptr;
    engine::GameObject* transListParent = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* btnAuto = nullptr;
    engine::Text* txtAuto = nullptr;

private:
    Subscription signSub_, sceneSub_;
};
