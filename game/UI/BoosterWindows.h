#pragma once
// The windows around boosters and hearts: buying a booster that has run out, the banner while the
// player picks an animal for a booster, and a free heart for an advertisement.
#include "Data/GameTypes.h"
#include "Frame/Payload.h"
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
    BtnInfo* btnInfo = nullptr;
    PropType propType = PropType::Magnet;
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
};

class PropTipWindow : public BaseWindowWrapper<PropTipWindow> {
public:
    static constexpr std::string_view TypeName = "PropTipWindow";
    engine::Button* btnClose = nullptr;
    PropType propType = PropType::Switch;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtDesc = nullptr;

    // Opens the banner and starts picking mode for the booster.
    void SetData(PropType type);
    void InitCtrl() override;
    void OnPreOpen() override { Fresh(); }
    void InitMsg() override;
    void ClearMsg() override;
    void Fresh();
    // Ends picking mode without using the booster.
    void OnCloseClick();
    // Picking is done by tapping the board under the banner.
    bool BlocksBoard() const override { return false; }
};

class IncentiveWindow : public BaseWindowWrapper<IncentiveWindow> {
public:
    static constexpr std::string_view TypeName = "IncentiveWindow";
    engine::Button* btnClose = nullptr;
    engine::Button* btnFree = nullptr;
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnCloseClick() { CloseWindow(); }
    void OnFreeClick();
};
