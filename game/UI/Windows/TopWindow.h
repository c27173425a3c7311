#pragma once
// The currency bar above everything; reward icons fly into its counters.
#include <glm/glm.hpp>
#include <string>

#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "UI/WindowMgr.h"
#include "engine/Text.h"

class TopWindow : public BaseWindowWrapper<TopWindow> {
public:
    static constexpr std::string_view TypeName = "TopWindow";
    engine::Text* txtGold = nullptr;
    engine::Text* txtDiamond = nullptr;
    engine::GameObject* goldTran = nullptr;
    engine::GameObject* diamondTran = nullptr;
    // The first levels run without the level screen; this opens their settings.
    engine::Button* btnSetting = nullptr;
    // And this says which level it is (the level screen's title does that from level 4).
    engine::Text* txtLevel = nullptr;

    void InitCtrl() override;
    void OnOpen() override { RefreshText(); }
    void InitMsg() override;
    void ClearMsg() override;
    void RefreshText();
    void Update() override;
    void OnSettingClick();
    void OnRefreshText(const Payload&) { RefreshText(); }
    // The currency bar lies over every screen without holding it.
    bool PassesBack() const override { return true; }
    bool BlocksBoard() const override { return false; }
    void ShowFlyCoin(const Payload& objs);
    void ShowFlyCoinWorld(const Payload& objs);
    // Decoration only: the sender has already granted the currency.
    void ShowFlyEffect(const glm::vec3& start, const glm::vec3& final, int count, const std::string& iconStr);
    void ShowFlyEffectWorld(const glm::vec3& start, const glm::vec3& final, int count, const std::string& iconStr);

private:
    void Fly(const glm::vec3& start, const glm::vec3& final, int count, const std::string& iconStr, bool world);
    // The counter's position and icon for a currency number.
    glm::vec3 TargetOf(int currency) const;
    static std::string IconOf(int currency);

    std::vector<Subscription> subs_;
};
