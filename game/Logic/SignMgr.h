#pragma once
// The daily sign-in calendar: the days of the sign table claimed in order, at most one per local
// calendar day, each paying its gold. A missed day does not restart the series; after the last day
// nothing more is claimed. The count of days claimed is also the counter of the sign-in tasks.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Frame/Singleton.h"
#include "Logic/SignInfo.h"

class SignMgr : public Singleton<SignMgr> {
public:
    static constexpr std::string_view LAST_SIGNED_TIME = "LastSignedTime";

    void Init();
    void Clear() { signInfoList.clear(); }
    void InitList();
    void RefreshList();
    // Refreshes, then whether some day can be claimed now.
    bool HasCanSign();
    SignInfo* GetSignInfo(int day);
    void TrySign(int day);

    // Days claimed so far (key "SignInDay"); setting it saves it and sends TaskValueChange
    // [TaskType::SignInDay], then SignDayChange [count].
    int SignDay() const;
    void SetSignDay(int n);
    // The date of the last claim at midnight ("12/30/2026 12:00:00 AM"); yesterday when none is saved.
    std::string LastSignedTime() const;
    void SetLastSignedTime(const std::string& text);

    std::vector<std::unique_ptr<SignInfo>> signInfoList;
    // Whole local days from the last claim's date to today: 0 or -1 while the clock stands on or a day
    // before the claim's day; a claim dated further ahead counts as yesterday's (1).
    int dayInterval = 0;

private:
    friend Singleton<SignMgr>;
    SignMgr() = default;
    int DaysSinceLastSign();
};
