#pragma once
// The player's play time: minute milestones, ten-minute attribution events and the day index.
#include <ctime>
#include <string>

#include "SDK/Internal/Singleton.h"
#include "engine/Timer.h"

namespace QuibGames::Bundles::Internal::Analytics {

class QuibSDKTime : public SingletonMonoBehavior<QuibSDKTime> {
public:
    static constexpr std::string_view TypeName = "QuibSDKTime";
    static constexpr const char* TAG = "[QuibSDKTime]";
    static constexpr int MINUTES = 60;
    static constexpr int TEN_MINUTE_CUTDOWN = 10;
    static constexpr int TIME_LIMIT = 300;
    static constexpr int MAX_TIME = 49;
    static constexpr const char* MINUTES_EVENT = "minutes";
    static constexpr const char* TEN_MINUTES_EVENT = "minutes_10";
    static constexpr const char* THOUSAND_MINUTES_EVENT = "minutes_thousand";
    static constexpr const char* COUNT_MINUTE_KEY = "QuibSDK_COUNT_MINUTE_KEY";
    static constexpr const char* COUNT_TEN_MINUTE_KEY = "COUNT_TEN_MINUTE_KEY";
    static constexpr const char* FIRST_QuibSDK_TIME_KEY = "QuibSDK_FIRST_TIME_KEY";
    static constexpr const char* COUNT_DAY_KEY = "QuibSDK_COUNT_DAY_KEY";

    int CountMinutes() const { return m_countMinutes; }
    void SetCountMinutes(int v);
    int Count10Minutes() const { return m_count10Minutes; }
    void SetCount10Minutes(int v);
    std::time_t FirstTime() const { return m_firstTime; }
    void SetFirstTime(std::time_t t);
    int CountDayKey() const { return m_countDayKey; }
    void SetCountDayKey(int v);

    void Start() override;
    // A minute of play has passed (of the game's time: a paused game does not play).
    void CountMinute();
    void LogMinutesEvent();
    void LogMinutes10Event();
    int CheckDay() const;

    // "M/d/yyyy h:mm:ss AM" for a UTC time, and back.
    static std::string FormatUtc(std::time_t t);
    static bool ParseUtc(const std::string& text, std::time_t& out);
    static std::time_t TodayUtc();

private:
    engine::Interval minute_;
    int m_countMinutes = -1;
    int m_count10Minutes = -1;
    std::time_t m_firstTime = 0;
    int m_countDayKey = 0;
};

}  // namespace QuibGames::Bundles::Internal::Analytics
