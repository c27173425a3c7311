#pragma once
// Out of hearts: refill them for gold, take one for an advertisement, or wait for the next.
#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "UI/WindowMgr.h"
#include "engine/Text.h"
#include "engine/UI.h"

class OutLivesWindow : public BaseWindowWrapper<OutLivesWindow> {
public:
    static constexpr std::string_view TypeName = "OutLivesWindow";
    engine::Button* btnClose = nullptr;
    engine::Button* btnRefill = nullptr;
    engine::Button* btnFree = nullptr;
    engine::Text* txtTime = nullptr;
    engine::Text* txtCost = nullptr;  // the refill's gold price, beside its coin
    engine::GameObject* imgUnactive = nullptr;
    int cost = 75;
    void Load(const nlohmann::json& values, std::string& error) override;
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Fresh();
    void FreshTime();
    void OnUpdateHeartTime(const Payload&) { FreshTime(); }
    void OnCloseClick() { CloseWindow(); }
    void OnRefillClick();
    void OnFreeClick();
    void OnSuccess(int num);

private:
    Subscription heartTimeSub_;
};
