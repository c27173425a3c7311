#pragma once
// The panel over the next building for sale: its price ("FREE" or the short number) on a button that
// is blue while the diamonds cover it and grey while they do not; a click buys the building. The
// "Watch ad" button under it buys the building by a rewarded advertisement instead, without diamonds.
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/UI.h"

class AnimalParkView;

class UnlockBuildingUIView {
public:
    static constexpr std::string_view BtnBlue = "#23B1FF";
    static constexpr std::string_view ShadowBlue = "#026195";
    static constexpr std::string_view BtnGray = "#C0C0C0";
    static constexpr std::string_view ShadowGray = "#989898";
    static constexpr float kPanelHeight = 4;
    static constexpr const char* kNoMoneyTip = "Don't have enough money!";

    explicit UnlockBuildingUIView(engine::GameObject* o);
    engine::GameObject* go() const { return go_.get(); }
    engine::Transform* Tran() const { return go_ ? &go_->transform() : nullptr; }

    void SetData(AnimalParkView* park) { parkView = park; }
    void RefreshView();
    void RefreshBtn();
    void OnUnlockClick();
    void OnADClick();
    void SuccessAD();
    void ClearData() {}
    bool Affordable() const;

    engine::Handle<engine::Button> btnUnlock;
    engine::Handle<engine::Button> btnAD;  // "Canvas/chatbg/btnAD"
    engine::Handle<engine::Text> txtPrice;
    engine::Handle<engine::Image> imgBtn;
    engine::Handle<engine::Image> btnShadow;
    AnimalParkView* parkView = nullptr;

private:
    double Price() const;
    engine::Handle<engine::GameObject> go_;
};
