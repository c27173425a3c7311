/*
 * Declares the booster purchase window, whose texts and price are rebuilt by Fresh on opening and
 * on each gold change. SetData is the entry that ties it to one booster button.
 */
#pragma once
// Buying a booster that has run out: for gold, or for an advertisement.
#include "Data/GameTypes.h"
#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "UI/WindowMgr.h"
#include "engine/Text.h"
#include "engine/UI.h"

class BtnInfo;

class PropWindow : public BaseWindowWrapper<PropWindow> {
public:
    static constexpr std::string_view TypeName = "PropWindow";
    engine::Text* txtTitle = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Button* btnBuy = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Text* txtMoney = nullptr;
    engine::Image* imgUnactive = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Button* btnAD = nullptr;
    // Borrowed from the caller of SetData; this class never deletes it.
    BtnInfo* btnInfo = nullptr;
    PropType propType = PropType::Magnet;
    // Pieces given per purchase, by gold or advertisement alike; the template may override it.
    int rewardCount = 3;

    void Load(const nlohmann::json& values, std::string& error) override;
    // Keeps the booster to sell and opens the window.
    void SetData(BtnInfo* info);
    void InitCtrl() override;
    void OnPreOpen() override { Fresh(); }
    void InitMsg() override;
    void ClearMsg() override;
    void Fresh();
    void OnGoldChange(const Payload&) { Fresh(); }
    void OnBuyClick();
    void OnADClick();
    void OnCloseClick() { CloseWindow(); }

private:
    Subscription goldSub_;
};
