#pragma once
// The home screen: the level button, the hearts and their recovery timer, the heart refill, a
// decoration picked at random, and the slide between home and the park.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "UI/WindowMgr.h"
#include "engine/Text.h"
#include "engine/UI.h"

class MainWindow : public BaseWindowWrapper<MainWindow> {
public:
    static constexpr std::string_view TypeName = "MainWindow";
    static constexpr float kSlideTime = 0.5f;

    engine::Image* imgHeart = nullptr;
    engine::Text* txtHeart = nullptr;
    engine::Text* txtTime = nullptr;
    engine::Button* btnStart = nullptr;
    engine::Button* btnMap = nullptr;
    engine::Button* btnNew = nullptr;
    engine::Button* btnReturn = nullptr;
    engine::Button* btnHeart = nullptr;
    engine::Button* btnSetting = nullptr;  // the settings, reachable from home
    // The sign-in calendar, with its marker while today's claim waits, and the collection.
    engine::Button* btnSign = nullptr;
    engine::GameObject* signTipGo = nullptr;
    engine::Text* txtSignMonth = nullptr;  // the calendar's page shows today
    engine::Text* txtSignDay = nullptr;
    engine::Button* btnShop = nullptr;
    engine::GameObject* shopTipGo = nullptr;  // on while an unlocked look waits to be seen
    engine::Text* txtLevel = nullptr;
    engine::GameObject* tipGo = nullptr;
    engine::GameObject* parkTran = nullptr;
    engine::GameObject* mainTran = nullptr;
    engine::GameObject* startGo = nullptr;
    // Shown instead of the start button once every shipped level is won.
    engine::GameObject* doneGo = nullptr;
    engine::Text* txtDoneTitle = nullptr;
    engine::Text* txtDoneDesc = nullptr;
    // The decorations under it; one of them, picked at random, shows.
    engine::GameObject* housesGo = nullptr;
    std::vector<engine::GameObject*> modelList;

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    // While open: a new local day turns the calendar's marker on when a claim waits.
    void Update() override;

    void Fresh();
    void FreshHeartTime();
    void RangeShowModel();
    void RefreshTip();
    void RefreshNewShelvesTip();
    // count icons from start to final on the System layer, each calling action when it arrives.
    void ShowFlyEffect(const glm::vec3& start, const glm::vec3& final, int count, const std::string& iconStr,
                       std::function<void()> action);

    void OnStartClick();
    void OnHeartClick();
    void OnSettingClick();
    void OnMapClick();
    void OnReturnClick();
    void OnNewClick();
    void OnSignClick();
    void OnShopClick();
    void RefreshSignTip();
    void OnSignDayChange(const Payload&) { RefreshSignTip(); }
    void RefreshShopTip();
    void OnUnLockItemSuccess(const Payload&) { RefreshShopTip(); }

    void OnRefreshTip(const Payload&) { RefreshTip(); }
    void OnRefreshNewTip(const Payload&) { RefreshNewShelvesTip(); }
    void OnUpdateHeartTime(const Payload&) { FreshHeartTime(); }
    void OnHeartChange(const Payload&);
    void OnShowFlyHeart(const Payload& objs);

private:
    void ShowStartWhileHearts();
    void Slide(engine::GameObject* out, float outTo, engine::GameObject* in, float inFrom);
    // The running slide's two moves; a new slide kills them, with the old "hide when done", first.
    engine::TweenHandle slideOut_, slideIn_;
    int64_t markedDay_ = 0;  // the local day the calendar's marker was last set for

    std::vector<Subscription> subs_;
};
