#include "Logic/SignMgr.h"

#include <algorithm>
#include <cstdint>

#include "Data/GameTypes.h"
#include "Frame/LocalDate.h"
#include "Frame/LocalSave.h"
#include "Frame/Send.h"
#include "Logic/CurrencyMgr.h"
#include "engine/Log.h"

void SignMgr::Init() {
    dayInterval = DaysSinceLastSign();
    InitList();
}

void SignMgr::InitList() {
    signInfoList.clear();
    for (auto& [day, row] : RefSign::cacheMap()) {
        signInfoList.push_back(std::make_unique<SignInfo>(row));
        signInfoList.back()->Refresh();
    }
}

void SignMgr::RefreshList() {
    dayInterval = DaysSinceLastSign();
    for (auto& s : signInfoList) s->Refresh();
}

bool SignMgr::HasCanSign() {
    RefreshList();
    for (auto& s : signInfoList)
        if (s->signState == SignState::CanSign) return true;
    return false;
}

SignInfo* SignMgr::GetSignInfo(int day) {
    for (auto& s : signInfoList)
        if (s->Day() == day) return s.get();
    return nullptr;
}

void SignMgr::TrySign(int day) {
    SignInfo* info = GetSignInfo(day);
    if (!info) {
        engine::Log::Error("signInfo is null:" + std::to_string(day));
        return;
    }
    if (info->signState != SignState::CanSign) return;
    // The date first: whoever hears of the new count and asks whether a day can be claimed must find
    // today's claim already made.
    SetLastSignedTime(LocalDate::Today().MidnightText());
    dayInterval = DaysSinceLastSign();
    SetSignDay(SignDay() + 1);
    info->Refresh();
    auto& currency = CurrencyMgr::Instance();
    currency.SetGold(currency.Gold() + info->refSign->RewardNum);
}

int SignMgr::SignDay() const { return LocalSave::GetInt(TaskType::SignInDay, 0); }

void SignMgr::SetSignDay(int n) {
    LocalSave::SetInt(TaskType::SignInDay, n);
    Send::SendMsg(SendType::TaskValueChange, TaskType::SignInDay);
    Send::SendMsg(SendType::SignDayChange, SignDay());
}

std::string SignMgr::LastSignedTime() const {
    return LocalSave::GetString(LAST_SIGNED_TIME, LocalDate::Today().AddDays(-1).MidnightText());
}

void SignMgr::SetLastSignedTime(const std::string& text) { LocalSave::SetString(LAST_SIGNED_TIME, text); }

int SignMgr::DaysSinceLastSign() {
    const std::string text = LastSignedTime();
    const LocalDate today = LocalDate::Today();
    auto last = LocalDate::Parse(text);
    if (!last) {
        // Only this calendar writes the key; a text it cannot read counts as a claim made yesterday,
        // so the player can claim the next day and the saved count stays as it is.
        engine::Log::Error("SignMgr: " + std::string(LAST_SIGNED_TIME) + " \"" + text +
                           "\" is not a date; the next day can be claimed");
        return 1;
    }
    const int64_t days = today.DayNumber() - last->DayNumber();
    // A claim dated more than a day ahead was made while the clock was wrong (as a heart stamp that
    // far ahead is): it counts as made yesterday, and is saved so, instead of locking the calendar
    // until the clock reaches it. A day or less ahead is a clock set back a little: nothing until
    // the clock passes the claim's day.
    if (days < -1) {
        const LocalDate yesterday = today.AddDays(-1);
        engine::Log::Error("SignMgr: " + std::string(LAST_SIGNED_TIME) + " \"" + text + "\" is more than a day after today (" +
                           today.MidnightText() + "); it counts as yesterday");
        SetLastSignedTime(yesterday.MidnightText());
        return 1;
    }
    return static_cast<int>(std::min<int64_t>(days, 1'000'000));
}
