#include "Battle/LevelMgr.h"

#include <algorithm>
#include <cmath>

#include "Battle/AnimalMgr.h"
#include "Battle/BoardGuides.h"
#include "Data/JsonMgr.h"
#include "Frame/GameStateMgr.h"
#include "Frame/LocalSave.h"
#include "Frame/Screens.h"
#include "Frame/Send.h"
#include "Frame/TimeMgr.h"
#include "SDK/SDKBundle.h"
#include "engine/Engine.h"
#include "engine/Random.h"

void LevelMgr::SetLevel(int v) {
    m_level = v;
    LocalSave::SetInt(LEVEL, v);
    Send::SendMsg(SendType::OnLevelChange);
}
void LevelMgr::SetHeartNum(int v) {
    m_HeartNum = v;
    LocalSave::SetInt(HEARTNUM, v);
    Send::SendMsg(SendType::OnHeartChange);
}
void LevelMgr::SetSpinLevel(int v) {
    m_SpinLevel = v;
    LocalSave::SetInt(SPINLEVEL, v);
    Send::SendMsg(SendType::OnSpinLvChange);
}
void LevelMgr::SetCurRecoveryTime(float v) { StoreCountdown(v, TimeMgr::GetTimeStamp(true)); }
// The countdown and the moment it holds for are always stored together, in the same frame's commit,
// so a restart after a crash counts from where the countdown stood and never counts a second twice.
void LevelMgr::StoreCountdown(float left, int64_t stamp) {
    m_RecoverTime = left;
    LocalSave::SetFloat(RECOVERTIME, left);
    SetLastPlayTime(stamp);
}
void LevelMgr::SetLastPlayTime(int64_t v) {
    m_LastPlayTime = v;
    LocalSave::SetLong(LAST_PLAY_TIME, v);
}
void LevelMgr::SetLevelProgress(int v) {
    m_levelProgress = v;
    LocalSave::SetInt(LEVEL_PROGRESS, v);
}
void LevelMgr::SetFinishGuide(const std::string& v) {
    m_FinishGuide = v;
    LocalSave::SetString(FINISHGUIDE, v);
}

void LevelMgr::Init() {
    LoadLevel();
    m_SpinLevel = LocalSave::GetInt(SPINLEVEL, 0);
    LoadHearts();
    m_FinishGuide = LocalSave::GetString(FINISHGUIDE, "");
    guideStr.clear();
    for (size_t start = 0; start <= m_FinishGuide.size();) {
        size_t comma = m_FinishGuide.find(',', start);
        guideStr.push_back(m_FinishGuide.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    m_levelProgress = LocalSave::GetInt(LEVEL_PROGRESS, 0);
    m_winRecorded = false;
    LoadOwed();
    if (m_HeartNum < maxHeartNum) RecoverTimeCheck();
    sceneType = m_level < backSceneLevel ? SceneType::Level : SceneType::Scene;
    InitMsg();
    ColorInit();
    worldInfo = std::make_unique<WorldInfo>();
    GuideInit();
}

const std::vector<MessageHandler<LevelMgr>>& LevelMgr::Handlers() {
    static const std::vector<MessageHandler<LevelMgr>> handlers = {
        {SendType::OnGameStart, &LevelMgr::OnGameStart},
        {SendType::AddPropNum, &LevelMgr::AddPropNum},
        {SendType::OnSpinClick, &LevelMgr::OnSpinClick},
        {SendType::OnAnimGuideFinish, &LevelMgr::OnAnimGuideFinish},
        {SendType::OnGameFail, &LevelMgr::OnGameFail},
        {SendType::OnLevelChange, &LevelMgr::OnLevelChange},
    };
    return handlers;
}

void LevelMgr::InitMsg() { subs_ = ListenAll(this, Handlers()); }
void LevelMgr::ClearMsg() { subs_.clear(); }

// The level as stored, from 1: no level comes before the first, and a board of level 0 would stay
// empty at every start with no way on. The end of the levels is known once the layouts are read
// (OnLayoutsLoaded).
void LevelMgr::LoadLevel() {
    const int stored = LocalSave::GetInt(LEVEL, 1);
    m_level = std::max(stored, 1);
    if (m_level != stored) {
        engine::Log::Error("LevelMgr: stored " + std::string(LEVEL) + " " + std::to_string(stored) + " is below 1; using 1");
        LocalSave::SetInt(LEVEL, m_level);
    }
}

// Hearts, countdown and stamp as stored, each brought into its range: the save is the player's file
// and may hold anything.
void LevelMgr::LoadHearts() {
    const int64_t now = TimeMgr::GetTimeStamp(true);
    int hearts = LocalSave::GetInt(HEARTNUM, 5);
    m_HeartNum = std::clamp(hearts, 0, maxHeartNum);
    if (m_HeartNum != hearts) {
        engine::Log::Error("LevelMgr: stored " + std::string(HEARTNUM) + " " + std::to_string(hearts) + " is outside 0.." +
                           std::to_string(maxHeartNum) + "; using " + std::to_string(m_HeartNum));
        LocalSave::SetInt(HEARTNUM, m_HeartNum);
    }
    float left = LocalSave::GetFloat(RECOVERTIME, 0);
    m_RecoverTime = std::isnan(left) ? HEARTRECOVERYTIME : std::clamp(left, 0.0f, HEARTRECOVERYTIME);
    if (!(m_RecoverTime == left)) {
        engine::Log::Error("LevelMgr: stored " + std::string(RECOVERTIME) + " " + std::to_string(left) + " is outside 0.." +
                           std::to_string(static_cast<int>(HEARTRECOVERYTIME)) + "; using " +
                           std::to_string(static_cast<int>(m_RecoverTime)));
        LocalSave::SetFloat(RECOVERTIME, m_RecoverTime);
    }
    m_LastPlayTime = LocalSave::GetLong(LAST_PLAY_TIME, now);
    // Before 1970 or more than a day ahead is no time the game wrote: count from now. A stamp a little
    // ahead is a clock set back, and the countdown waits for the clock to pass it.
    if (m_LastPlayTime < 0 || m_LastPlayTime > now + kStampSlack) {
        engine::Log::Error("LevelMgr: stored " + std::string(LAST_PLAY_TIME) + " " + std::to_string(m_LastPlayTime) +
                           " is not a time the game wrote; counting from now (" + std::to_string(now) + ")");
        SetLastPlayTime(now);
    }
}

// The countdown follows the wall clock: each frame counts the whole seconds since the stored stamp,
// so a heart takes its 1800 seconds to the second whatever the frame rate, and a clock set back
// counts nothing until it passes the stamp again.
void LevelMgr::RecoveryCountDown() {
    const int64_t now = TimeMgr::GetTimeStamp(true);
    if (m_HeartNum >= maxHeartNum) {
        m_LastPlayTime = now;  // nothing to count; written at quit
        return;
    }
    if (m_LastPlayTime > now + kStampSlack) {
        engine::Log::Error("LevelMgr: the clock went back more than a day; the heart countdown counts from now");
        StoreCountdown(m_RecoverTime, now);
        return;
    }
    if (now <= m_LastPlayTime) return;
    SpendRecoveryTime(now - m_LastPlayTime, now);
    Send::SendMsg(SendType::UpdateHeartTime);
}

void LevelMgr::RecoverTimeCheck() {
    const int64_t now = TimeMgr::GetTimeStamp(true);
    if (m_LastPlayTime < 0 || m_LastPlayTime >= now) return;
    SpendRecoveryTime(now - m_LastPlayTime, now);
}

void LevelMgr::SpendRecoveryTime(int64_t seconds, int64_t now) {
    double e = static_cast<double>(seconds);
    for (;;) {
        if (m_HeartNum >= maxHeartNum) {
            StoreCountdown(0, now);
            return;
        }
        // Below the maximum with no countdown running (hearts taken without starting one, or a stored
        // countdown of zero): one starts now, for the full period.
        if (!(m_RecoverTime > 0)) m_RecoverTime = HEARTRECOVERYTIME;
        const double remaining = m_RecoverTime;
        if (e >= remaining) {
            SetHeartNum(std::min(maxHeartNum, m_HeartNum + recoveryNum));
            StoreCountdown(m_HeartNum < maxHeartNum ? HEARTRECOVERYTIME : 0, now);
            e -= remaining;
            if (!(e > 0)) return;
        } else {
            StoreCountdown(static_cast<float>(remaining - e), now);
            return;
        }
    }
}

void LevelMgr::StampLastPlayTime() {
    RecoveryCountDown();
    // A clock behind the stamp keeps the stamp, so the seconds between are not counted twice.
    SetLastPlayTime(std::max(m_LastPlayTime, TimeMgr::GetTimeStamp(true)));
}

void LevelMgr::RewardHeart(int num) {
    int hearts = m_HeartNum + num;
    if (hearts > maxHeartNum) hearts = maxHeartNum;
    SetHeartNum(hearts);
    if (m_HeartNum == maxHeartNum) SetCurRecoveryTime(0);
}

void LevelMgr::ShowGuideOfLevel() {
    if (std::optional<GuideAnimType> guide = PendingGuide()) Screens::ShowGuide(static_cast<int>(*guide));
}

void LevelMgr::NextBoardGuide() {
    if (std::optional<GuideAnimType> guide = PendingGuide(true)) Screens::ShowGuide(static_cast<int>(*guide));
}

std::optional<GuideAnimType> LevelMgr::PendingGuide(bool boardOnly) const {
    auto it = guideDic.find(m_level);
    if (!boardOnly && it != guideDic.end() && !GuideFinishCheck(it->second->guideAnimType))
        return it->second->guideAnimType;
    if (sceneType != SceneType::Level) return std::nullopt;
    BoardGuides board;
    board.obstacleCode = AnimalMgr::Instance().obstacleID;
    board.portalCode = AnimalMgr::Instance().PortalID;
    auto* json = JsonMgr::Current();
    for (GuideAnimType t : board.Of(json ? json->GetCurLevels() : nullptr, worldInfo.get()))
        if (!GuideFinishCheck(t)) return t;
    return std::nullopt;
}

void LevelMgr::OnLevelStart() {
    if (int cost = HeartCost(); cost > 0) {
        SetHeartNum(m_HeartNum - cost);
        if (m_HeartNum + cost == maxHeartNum) SetCurRecoveryTime(HEARTRECOVERYTIME);
    }
}

void LevelMgr::OnGameStart(const Payload&) {
    if (AllLevelsDone()) {
        engine::Log::Info("LevelMgr: every level is done; level " + std::to_string(m_level) + " is not there yet");
        return;
    }
    Screens::OpenMask([this] {
        if (worldInfo) worldInfo->ResetBlockState();
        sceneType = SceneType::Level;
        OnLevelStart();
        Screens::Close("MainWindow");
        Send::SendMsg(SendType::OnSceneChange);
        GameStateMgr::Instance().SwitchState(GameState::Battle);
        ShowGuideOfLevel();
    });
}

void LevelMgr::RecordWin(double gold, double diamonds) {
    if (m_winRecorded) return;
    m_winRecorded = true;
    LevelChange();
    LocalSave::SetInt(LEVEL, m_level + 1);
    if (m_HeartNum < maxHeartNum) SetHeartNum(m_HeartNum + 1);
    SetOwed({std::max(0.0, gold), std::max(0.0, diamonds)});
}

LevelMgr::OwedWin LevelMgr::TakeOwed() {
    OwedWin owed = m_owed;
    if (owed.Any()) SetOwed({});
    return owed;
}

void LevelMgr::SetOwed(const OwedWin& owed) {
    m_owed = owed;
    LocalSave::SetDouble(OWED_WIN_GOLD, owed.gold);
    LocalSave::SetDouble(OWED_WIN_DIAMOND, owed.diamonds);
}

void LevelMgr::LoadOwed() {
    auto read = [](std::string_view key) {
        double v = LocalSave::GetDouble(key, 0);
        if (std::isfinite(v) && v >= 0 && v <= kMaxOwed) return v;
        engine::Log::Error("LevelMgr: stored " + std::string(key) + " " + std::to_string(v) + " is not a reward; nothing is owed");
        LocalSave::SetDouble(key, 0);
        return 0.0;
    };
    m_owed = {read(OWED_WIN_GOLD), read(OWED_WIN_DIAMOND)};
}

void LevelMgr::OnGameFinish(std::function<void()> action) {
    RecordWin(0, 0);
    Screens::OpenMask([this, action] {
        m_winRecorded = false;
        SetLevel(m_level + 1);
        // Past the last level there is no next board: home, which says every level is done.
        if (m_level >= backSceneLevel || AllLevelsDone()) {
            ChangeScene(SceneType::Scene);
            if (action) action();
        }
    });
}

void LevelMgr::OnGameFail(const Payload&) { Screens::Open("FailWindow"); }

void LevelMgr::ChangeScene(SceneType type) {
    if (worldInfo) worldInfo->ResetBlockState();
    sceneType = type;
    Send::SendMsg(SendType::OnSceneChange);
    if (type == SceneType::Level)
        GameStateMgr::Instance().SwitchState(GameState::Battle);
    else
        Screens::Open("MainWindow");
}

void LevelMgr::LeaveLevel() {
    if (m_level >= backSceneLevel || AllLevelsDone()) {
        ChangeScene(SceneType::Scene);
        return;
    }
    if (worldInfo) worldInfo->ResetBlockState();
    sceneType = SceneType::Level;
    Send::SendMsg(SendType::OnSceneChange);
    // The start-up's main state: its home screen closes itself on these levels and shows their guide.
    GameStateMgr::Instance().SwitchState(GameState::Main);
}

bool LevelMgr::AllLevelsDone() const {
    const JsonMgr* layouts = JsonMgr::Current();
    if (!layouts || layouts->LayoutOf(m_level)) return false;
    return layouts->levelDic.empty() || m_level > layouts->levelDic.rbegin()->first;
}

void LevelMgr::OnLayoutsLoaded() {
    // Past the level after the last, only while every layout file was read: content that lost a file
    // must not take the player's progress with it.
    const JsonMgr* layouts = JsonMgr::Current();
    if (layouts && layouts->unreadFiles == 0 && layouts->lastLevel > 0 && m_level > layouts->lastLevel + 1) {
        const int after = layouts->lastLevel + 1;
        engine::Log::Error("LevelMgr: stored " + std::string(LEVEL) + " " + std::to_string(m_level) + " is outside 1.." +
                           std::to_string(after) + "; using " + std::to_string(after));
        m_level = after;
        LocalSave::SetInt(LEVEL, m_level);
        sceneType = m_level < backSceneLevel ? SceneType::Level : SceneType::Scene;
    }
    if (AllLevelsDone()) sceneType = SceneType::Scene;
}

void LevelMgr::SDKEvent(const std::string& name, int value) {
    SDKBundle::TrackCustomEvent(name, EventValues{std::to_string(value)});
}

void LevelMgr::GameStartEvent() {
    SDKEvent("LevelStart", m_level);
    if (m_levelProgress < m_level) {
        SetLevelProgress(m_level);
        SDKEvent("LevelProgress", m_levelProgress);
    }
}

void LevelMgr::LevelChange() {
    SDKEvent("LevelWin", m_level);
    SDKBundle::LevelTotalEvent();
}

void LevelMgr::OnLevelChange(const Payload&) {
    if (worldInfo) worldInfo->OnLevelChange();
}

void LevelMgr::AddPropNum(const Payload& objs) {
    const PropType* type = ArgPtr<PropType>(objs, 0, "LevelMgr.AddPropNum");
    if (!type || !worldInfo) return;
    int count = objs.size() < 2 ? 1 : Arg<int>(objs, 1, "LevelMgr.AddPropNum", 1);
    worldInfo->AddPropNum(*type, count);
}

void LevelMgr::ColorInit() {
    colorDic.clear();
    colorOrder.clear();
    for (auto& [id, color] : RefColor::cacheMap()) {
        if (!colorDic.count(color->ColorID)) colorOrder.push_back(color->ColorID);
        colorDic[color->ColorID] = color;
    }
}

std::shared_ptr<RefColor> LevelMgr::GetRefColorFromID(int id) const {
    auto it = colorDic.find(id);
    if (it == colorDic.end()) {
        engine::Log::Error("LevelMgr: no colour " + std::to_string(id));
        return nullptr;
    }
    return it->second;
}

std::shared_ptr<RefColor> LevelMgr::GetRandomColor() const {
    int count = static_cast<int>(colorOrder.size());
    if (count <= startColor) return nullptr;
    int p = engine::Random::Range(startColor, count);
    return colorDic.at(colorOrder[static_cast<size_t>(p)]);
}

void LevelMgr::OnSpinClick(const Payload&) { SetSpinLevel(m_SpinLevel + rewardSpinLv); }

float LevelMgr::GetSpinLvFill() const {
    int q = (m_level - m_SpinLevel) / rewardSpinLv;
    if (q < 0) return 0.0f;
    return static_cast<float>(std::min(q, 1));
}

void LevelMgr::GuideInit() {
    guideDic.clear();
    std::string finished = m_FinishGuide;
    for (auto& [id, guide] : RefGuide::cacheMap()) {
        guideDic[guide->Level] = guide;
        std::string name = enums::ToString(guide->guideAnimType);
        if (guide->Level < m_level && finished.find(name) == std::string::npos) {
            finished += name + ",";
            SetFinishGuide(finished);
        }
    }
    // The last slot opened before this level: its announcement counts as made, as a passed level's guide.
    int slotLevel = BoardGuides::LastSlotLevel(worldInfo.get());
    std::string slot = enums::ToString(GuideAnimType::Slot);
    if (slotLevel > 0 && slotLevel < m_level && finished.find(slot) == std::string::npos) SetFinishGuide(finished + slot + ",");
}

void LevelMgr::TryGuide() { ShowGuideOfLevel(); }

void LevelMgr::OnAnimGuideFinish(const Payload& objs) {
    const GuideAnimType* type = ArgPtr<GuideAnimType>(objs, 0, "LevelMgr.OnAnimGuideFinish");
    if (!type) return;
    SetFinishGuide(m_FinishGuide + enums::ToString(*type) + ",");
}

bool LevelMgr::GuideFinishCheck(GuideAnimType t) const {
    return m_FinishGuide.find(enums::ToString(t)) != std::string::npos;
}
