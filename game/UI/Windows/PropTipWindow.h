#pragma once
// The banner shown while the player picks an animal for a booster.
#include "Data/GameTypes.h"
#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "UI/WindowMgr.h"
#include "engine/Text.h"
#include "engine/UI.h"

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
    void OnPreClose() override;
    void Fresh();
    // Ends picking mode without using the booster (the close itself ends it).
    void OnCloseClick();
    // Picking ended on the board (the booster was used): the banner goes.
    void OnPropStop(const Payload&);
    // Picking mode is on: from SetData until OnPropStop is sent or heard.
    bool aiming = false;
    // Picking is done by tapping the board under the banner.
    bool BlocksBoard() const override { return false; }

private:
    Subscription stopSub_;
};
