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
    // [start, icon count, currency] and, for a reward just paid, the amount: the counter then shows the
    // amount before it and counts up by a share as each icon lands, the full amount with the last.
    void ShowFlyCoin(const Payload& objs);
    void ShowFlyCoinWorld(const Payload& objs);
    // Decoration only: the sender has already granted the currency.
    void ShowFlyEffect(const glm::vec3& start, const glm::vec3& final, int count, const std::string& iconStr);
    void ShowFlyEffectWorld(const glm::vec3& start, const glm::vec3& final, int count, const std::string& iconStr);

    // The part of a currency's amount its counter does not show yet, and the icons still to land on it.
    double HeldBack(int currency) const;
    int IconsToLand(int currency) const;
    // A held amount is shown in full at the latest this long after its icons set off (icons that a
    // scene change takes away never land).
    static constexpr double kMostHold = 3.0;

private:
    struct Held {
        double amount = 0;
        int icons = 0;
        double until = 0;
    };
    void Hold(int currency, double amount, int icons);
    void Land(int currency);
    // The place of a currency in held_, -1 for none.
    static int SlotOf(int currency);
    void Fly(const glm::vec3& start, const glm::vec3& final, int count, const std::string& iconStr, bool world);
    // The counter's position and icon for a currency number.
    glm::vec3 TargetOf(int currency) const;
    static std::string IconOf(int currency);

    std::vector<Subscription> subs_;
    Held held_[2];
};
