#pragma once
// The tutorial guide: what a booster or a new kind of animal does, with the booster to claim.
#include "Data/GameTypes.h"
#include "UI/WindowMgr.h"
#include "engine/Text.h"
#include "engine/UI.h"

class GuideWindow : public BaseWindowWrapper<GuideWindow> {
public:
    static constexpr std::string_view TypeName = "GuideWindow";
    GuideAnimType guideAnimType = GuideAnimType::AnimalClick;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Button* btnClaim = nullptr;
    engine::Button* btnGuide = nullptr;
    engine::Button* btnClose = nullptr;
    void InitCtrl() override;
    void SetData(GuideAnimType type);
    void OnPreOpen() override;
    void Fresh();
    void InitMsg() override;
    void ClearMsg() override;
    void OnGuideClick();
    void OnClaimClick();
    void OnCloseClick() { CloseWindow(); }
    void OnClose() override;

private:
    bool finished_ = false;  // closed by its own guide or claim button, not by the close button
};
