#pragma once
// The level controller: the level number and progress, hearts with their timed and offline
// recovery, the spin counter, finished guides, the colours and the world state; it starts, finishes
// and fails levels and moves the game between home and level.
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Battle/WorldInfo.h"
#include "Data/GameTypes.h"
#include "Data/RefColor.h"
#include "Data/RefGuide.h"
#include "Frame/MessageTable.h"
#include "Frame/Payload.h"
#include "Frame/PrefKeys.h"
#include "Frame/Singleton.h"

enum class SceneType : int32_t { Scene = 0, Level = 1 };
MUNCHLANE_ENUM_NAMES(SceneType, "SceneType", {SceneType::Scene, "Scene"}, {SceneType::Level, "Level"});

class LevelMgr : public Singleton<LevelMgr> {
public:
    static constexpr std::string_view HEARTNUM = prefkey::HeartNum;
    static constexpr std::string_view SPINLEVEL = prefkey::SpinLevel;
    static constexpr std::string_view LEVEL = prefkey::Level;
    static constexpr std::string_view RECOVERTIME = prefkey::RecoverTime;
    static constexpr std::string_view LAST_PLAY_TIME = prefkey::LastPlayTime;
    static constexpr std::string_view LEVEL_PROGRESS = prefkey::LevelProgress;
    static constexpr std::string_view FINISHGUIDE = prefkey::FinishGuide;
    static constexpr std::string_view OWED_WIN_GOLD = prefkey::OwedWinGold;
    static constexpr std::string_view OWED_WIN_DIAMOND = prefkey::OwedWinDiamond;
    // No level pays more than this; a stored debt beyond it is not one the game wrote.
    static constexpr double kMaxOwed = 1e9;
    static constexpr float HEARTRECOVERYTIME = 1800.0f;
    // A stored time stamp further ahead of the clock than this is not believed.
    static constexpr int64_t kStampSlack = 24 * 60 * 60;

    int recoveryNum = 1;
    int maxHeartNum = 5;
    int startColor = 2;
    int backSceneLevel = 4;
    int rewardSpinLv = 5;
    float countDown = 0;
    SceneType sceneType = SceneType::Scene;
    std::map<int, std::shared_ptr<RefColor>> colorDic;
    std::vector<int> colorOrder;  // ColorIDs in table order
    std::map<int, std::shared_ptr<RefGuide>> guideDic;
    std::vector<std::string> guideStr;
    std::unique_ptr<WorldInfo> worldInfo;

    int Level() const { return m_level; }
    void SetLevel(int v);
    int HeartNum() const { return m_HeartNum; }
    void SetHeartNum(int v);
    // The hearts starting the current level takes (a win gives them back): none on the first three.
    int HeartCost() const { return m_level > 3 ? 1 : 0; }
    int SpinLevel() const { return m_SpinLevel; }
    void SetSpinLevel(int v);
    float curRecoveryTime() const { return m_RecoverTime; }
    void SetCurRecoveryTime(float v);
    int64_t LastPlayTime() const { return m_LastPlayTime; }
    void SetLastPlayTime(int64_t v);
    int LevelProgress() const { return m_levelProgress; }
    void SetLevelProgress(int v);
    const std::string& FinishGuide() const { return m_FinishGuide; }
    void SetFinishGuide(const std::string& v);

    void Init();
    void InitMsg();
    // The handlers in the order they listen on the bus.
    static const std::vector<MessageHandler<LevelMgr>>& Handlers();
    void ClearMsg();
    void Clear() { ClearMsg(); }
    void RecoveryCountDown();
    void Update() { RecoveryCountDown(); }

    void RecoverTimeCheck();
    // Brings the countdown up to the clock and stamps LastPlayTime (at quit).
    void StampLastPlayTime();
    bool HeartFullCheck() const { return m_HeartNum >= maxHeartNum; }
    void RewardHeart(int num);
    void SetHeartFull() { SetHeartNum(maxHeartNum); }
    int GetTime() const { return static_cast<int>(m_RecoverTime); }

    // The reward of a won level: gold and diamonds owed until it is collected.
    struct OwedWin {
        double gold = 0;
        double diamonds = 0;
        bool Any() const { return gold > 0 || diamonds > 0; }
    };

    void OnGameStart(const Payload& objs);
    // The level on the board is won: in the same frame the save holds the next level, the heart the
    // level cost comes back and its reward is owed, so a quit from here on keeps the win. Once per
    // win; the board itself moves on when the level is finished (OnGameFinish).
    void RecordWin(double gold, double diamonds);
    bool WinRecorded() const { return m_winRecorded; }
    const OwedWin& Owed() const { return m_owed; }
    // What is owed, cleared in the same frame (the caller pays it in that frame).
    OwedWin TakeOwed();
    // After the reward is collected: the next level (or home), the win recorded first if it was not.
    void OnGameFinish(std::function<void()> action);
    void OnGameFail(const Payload& objs);
    void ChangeScene(SceneType type);
    // Leaving a level for home (the fail screen's exit, the settings' exit). The first levels have no
    // home screen, so leaving one of them starts it again as at start-up, at no heart.
    void LeaveLevel();
    // Every shipped level is won: the current level has no layout and lies past the last one. The
    // saved level is kept, so play goes on once a later level ships.
    bool AllLevelsDone() const;
    // Once the layouts are loaded: a save past the last level starts at home, not inside a level.
    // After the layouts are read: a stored level past the one after the last is brought back to it.
    void OnLayoutsLoaded();
    void OnLevelStart();
    void LevelChange();
    void GameStartEvent();
    void SDKEvent(const std::string& name, int value);
    void OnLevelChange(const Payload& objs);

    WorldInfo* GetCurWorldInfo() { return worldInfo.get(); }
    void WorldInit() { worldInfo = std::make_unique<WorldInfo>(); }
    BlockInfo* BlockFullCheck() { return worldInfo ? worldInfo->BlockFullCheck() : nullptr; }
    bool AllCarArrive() const { return !worldInfo || worldInfo->AllCarArrive(); }
    std::shared_ptr<RefProp> GetRefProp(PropType t) const { return worldInfo ? worldInfo->GetRefProp(t) : nullptr; }
    void AddPropNum(const Payload& objs);

    void ColorInit();
    std::shared_ptr<RefColor> GetRefColorFromID(int id) const;
    std::shared_ptr<RefColor> GetRandomColor() const;

    void OnSpinClick(const Payload& objs);
    int GetSpinLv() const { return m_level - m_SpinLevel; }
    bool CanSpinCheck() const { return m_level - m_SpinLevel >= rewardSpinLv; }
    float GetSpinLvFill() const;

    void GuideInit();
    void TryGuide();
    // The guide the current board shows now: the guide table's for this level, else the first of the
    // board's own (BoardGuides) not yet finished; nothing when every one is finished. boardOnly: the
    // board's own alone (the next one, after a guide was finished).
    std::optional<GuideAnimType> PendingGuide(bool boardOnly = false) const;
    // After a finished guide: the board's next guide, if it has one.
    void NextBoardGuide();
    void OnAnimGuideFinish(const Payload& objs);
    bool GuideFinishCheck(GuideAnimType t) const;
    bool PropCanUseCheck(GuideAnimType t) const { return GuideFinishCheck(t); }

private:
    friend Singleton<LevelMgr>;
    LevelMgr() = default;
    void ShowGuideOfLevel();
    void LoadLevel();
    void LoadHearts();
    // Counts `seconds` of recovery from the stamp to `now`: a heart for each countdown completed, the
    // rest off the running countdown.
    void SpendRecoveryTime(int64_t seconds, int64_t now);
    void StoreCountdown(float left, int64_t stamp);

    int m_level = 1;
    int m_HeartNum = 5;
    int m_SpinLevel = 0;
    float m_RecoverTime = 0;
    int64_t m_LastPlayTime = 0;
    int m_levelProgress = 0;
    std::string m_FinishGuide;
    bool m_winRecorded = false;
    OwedWin m_owed;
    void SetOwed(const OwedWin& owed);
    void LoadOwed();

    std::vector<Subscription> subs_;
};
