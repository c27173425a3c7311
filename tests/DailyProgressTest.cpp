// The collection, the daily sign-in calendar and the tasks on small tables of their own, against a
// wall clock the test sets: claims per local calendar day, counters completing tasks once, items
// unlocking by gold held or by a task.
#include <gtest/gtest.h>

#include <ctime>

#include "Boot/GameBoot.h"
#include "Data/GameTypes.h"
#include "Data/RefShop.h"
#include "Data/RefSign.h"
#include "Data/RefTask.h"
#include "Frame/LocalDate.h"
#include "Frame/LocalSave.h"
#include "Frame/Send.h"
#include "Logic/CurrencyMgr.h"
#include "Logic/ShopMgr.h"
#include "Logic/SignMgr.h"
#include "Logic/TaskMgr.h"
#include "TestSupport.h"
#include "engine/Clock.h"

namespace {

// Microseconds of a local date and time (the machine's time zone, as the game reads it).
int64_t LocalMicros(int year, int month, int day, int hour = 12, int minute = 0) {
    // tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and 11.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // A negative value lets mktime find out whether summer time applies on that date; 0 would
    // claim that it does not and could shift the result by an hour.
    tm.tm_isdst = -1;
    // The cast comes before the multiplication, so the product is formed in 64 bits even where
    // time_t is narrower.
    return static_cast<int64_t>(std::mktime(&tm)) * 1'000'000;
}

// 24 hours of 3600 seconds, in the clock's microseconds.
constexpr int64_t kDayMicros = 86'400'000'000LL;

// Every message of the kinds asked for, in order, as "Kind:value".
class BusLog {
public:
    // Subscribes once for each kind. The handlers capture this object's address, so a BusLog has
    // to stay where it was made. It hears just what is sent after its creation, and the tests use
    // that to leave start-up messages out or to take them in.
    explicit BusLog(std::initializer_list<SendType> kinds) {
        for (SendType k : kinds)
            subs_.push_back(Send::Listen(k, this, enums::ToString(k), [this, k](const Payload& objs) {
                // The first argument's type decides the text: numbers as digits, enum values by
                // name. Gold travels as a double and is cut to a whole number, so 50.0 is written
                // as "GoldChange:50". Any other type leaves the part after the colon empty.
                std::string v;
                if (HasArg<int>(objs, 0)) v = std::to_string(*std::any_cast<int>(&objs[0]));
                else if (HasArg<TaskType>(objs, 0)) v = enums::ToString(*std::any_cast<TaskType>(&objs[0]));
                else if (HasArg<double>(objs, 0)) v = std::to_string(static_cast<int64_t>(*std::any_cast<double>(&objs[0])));
                else if (HasArg<ShopItemState>(objs, 0)) v = enums::ToString(*std::any_cast<ShopItemState>(&objs[0]));
                seen.push_back(enums::ToString(k) + ":" + v);
            }));
    }
    std::vector<std::string> seen;

private:
    // Declared after the list the handlers write to, so it is destroyed before that list.
    std::vector<Subscription> subs_;
};

// Runs the real managers on an engine whose sign, task and shop tables are empty. A test first
// adds its rows and any saved values, then calls Start, then moves the clock or claims. The
// managers are singletons, so anything left in them would reach the next test.
class DailyProgress : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is set before the engine is made, so start-up already reads the test's date.
        // One minute before midnight makes the difference between a calendar day and 24 hours
        // visible.
        clock = std::make_unique<engine::ScopedWallClock>(LocalMicros(2026, 12, 30, 23, 59));
        eng = GameBoot::MakeEngine({});
        // Emptied after the engine is made, so that no row loaded by it mixes with the test's own.
        RefSign::cacheMap().clear();
        RefTask::cacheMap().clear();
        RefShop::cacheMap().clear();
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the managers are cleared
        // while the engine still exists.
        ShopMgr::Instance().Clear();
        TaskMgr::Instance().Clear();
        SignMgr::Instance().Clear();
    }
    void Sign(int day, int gold) {
        auto r = std::make_shared<RefSign>();
        r->Day = day;
        r->RewardNum = gold;
        RefSign::cacheMap().Set(day, r);
    }
    void Task(int id, TaskType type, int condition) {
        auto r = std::make_shared<RefTask>();
        r->TaskId = id;
        r->TaskType = type;
        r->Condition = condition;
        RefTask::cacheMap().Set(id, r);
    }
    // The {0} in the description is a place for a number: the item's own param for a gold item,
    // the condition of the task for a task item.
    void Item(int id, UnLockType type, int param, const std::string& desc) {
        auto r = std::make_shared<RefShop>();
        r->ItemId = id;
        r->UnLockType = type;
        r->Param = param;
        r->Desc = desc;
        RefShop::cacheMap().Set(id, r);
    }
    // The start-up's order for these three.
    void Start() {
        // Clearing the shop and the tasks first makes a second call behave like a restart, in
        // which state has to come back from the saved values. The shop is set up before the tasks
        // because a task can complete, and be announced, during the tasks' own Init.
        CurrencyMgr::Instance().Init();
        ShopMgr::Instance().Clear();
        TaskMgr::Instance().Clear();
        ShopMgr::Instance().Init();
        TaskMgr::Instance().Init();
        SignMgr::Instance().Init();
    }
    // In list order, so index 0 is day 1. It does not look at the clock; after a change of date
    // the tests call HasCanSign first, which brings the states up to date.
    std::vector<SignState> States() {
        std::vector<SignState> out;
        for (auto& s : SignMgr::Instance().signInfoList) out.push_back(s->signState);
        return out;
    }
    void WeekOfGold() {
        // The tests count on the running totals: 50 after one claim, 130 after two, 230 after
        // three.
        const int gold[] = {50, 80, 100, 150, 200, 250, 400};
        for (int d = 1; d <= 7; ++d) Sign(d, gold[d - 1]);
    }
    std::unique_ptr<engine::ScopedWallClock> clock;
    // Declared after the clock and so destroyed before it: the engine is taken down while the
    // test's time still holds.
    std::unique_ptr<engine::Engine> eng;
};

using S = SignState;

TEST(LocalDateText, MidnightTextReadsBackAndBadTextIsRefused) {
    LocalDate d{2024, 3, 5};
    // Month and day carry no leading zeros, and midnight is 12 AM in this notation.
    EXPECT_EQ(d.MidnightText(), "3/5/2024 12:00:00 AM");
    EXPECT_EQ(LocalDate::Parse(d.MidnightText()), d);
    // The time of day is checked but not kept: one second before midnight still gives the 31st.
    EXPECT_EQ(LocalDate::Parse("12/31/2026 11:59:59 PM"), (LocalDate{2026, 12, 31}));
    EXPECT_EQ((LocalDate{2024, 2, 28}).AddDays(1), (LocalDate{2024, 2, 29}));
    EXPECT_EQ((LocalDate{2024, 3, 1}).AddDays(-1), (LocalDate{2024, 2, 29}));
    EXPECT_EQ((LocalDate{2026, 12, 31}).AddDays(1), (LocalDate{2027, 1, 1}));
    // The difference of two day numbers is the count of days between them, also across a year's
    // end: from 25 December to 1 January it is 7.
    EXPECT_EQ((LocalDate{2027, 1, 1}).DayNumber() - (LocalDate{2026, 12, 25}).DayNumber(), 7);
    // Refused are days and months that do not exist, a missing time or AM/PM, an hour of 13, a
    // negative minute, a year of five digits and any text after the end.
    for (const char* bad : {"", "yesterday", "2/30/2026 12:00:00 AM", "13/1/2026 12:00:00 AM", "1/1/2026",
                            "1/1/2026 12:00:00", "1/1/2026 13:00:00 AM", "1/1/2026 12:-1:00 AM", "1/1/20260 12:00:00 AM",
                            "1/1/2026 12:00:00 AM trailing"})
        EXPECT_FALSE(LocalDate::Parse(bad).has_value()) << bad;
}

// The --clock of the game and the simulator: a local date and time, to the minute or the second.
TEST(LocalDateText, AClockTimeIsALocalMomentAndBadTextIsRefused) {
    auto ten = LocalDate::ParseClock("2026-06-01T10:00");
    ASSERT_TRUE(ten);
    {
        // Replaces the clock within this block alone, to show that the parsed moment falls on the
        // date that was written.
        engine::ScopedWallClock at(*ten);
        EXPECT_EQ(LocalDate::Today(), (LocalDate{2026, 6, 1}));
    }
    EXPECT_EQ(LocalDate::ParseClock("2026-06-01T10:00:30"), *ten + 30 * 1000000LL);
    EXPECT_EQ(LocalDate::ParseClock("2026-06-02T10:00"), *ten + 86400 * 1000000LL);
    EXPECT_EQ(LocalDate::ParseClock("2028-02-29T00:00").has_value(), true);
    // Hour 24, minute 60 and second 61 are refused and not carried over, and so is 29 February in
    // 2026, which is not a leap year. A date before 1970, a zone letter and a space in place of
    // the T are refused too.
    for (const char* bad : {"", "now", "2026-06-01", "2026-06-01 10:00", "2026-06-01T24:00", "2026-06-01T10:60",
                            "2026-02-29T10:00", "2026-13-01T10:00", "1969-12-31T10:00", "2026-06-01T10:00:61",
                            "2026-06-01T10:00Z", "20260-06-01T10:00", "2026-6-1T1:0x"})
        EXPECT_FALSE(LocalDate::ParseClock(bad).has_value()) << bad;
}

TEST_F(DailyProgress, AFirstClaimPaysItsGoldAndCountsTheSignInOnce) {
    WeekOfGold();
    Start();
    EXPECT_EQ(States(), (std::vector<S>{S::CanSign, S::SignLock, S::SignLock, S::SignLock, S::SignLock, S::SignLock,
                                        S::SignLock}));
    // Made after Start, so the list below holds the messages of the claim alone, in the order they
    // were sent: the task counter, the new day, then the gold.
    BusLog bus{SendType::TaskValueChange, SendType::SignDayChange, SendType::GoldChange};
    SignMgr::Instance().TrySign(1);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 50);
    EXPECT_EQ(SignMgr::Instance().SignDay(), 1);
    EXPECT_EQ(eng->prefs().GetInt("SignInDay", -1), 1);
    // The claim is made at 23:59 but saved as that day's midnight: claims are compared by calendar
    // day, not by the hours between them.
    EXPECT_EQ(eng->prefs().GetString("LastSignedTime", ""), "12/30/2026 12:00:00 AM");
    EXPECT_EQ(bus.seen, (std::vector<std::string>{"TaskValueChange:SignInDay", "SignDayChange:1", "GoldChange:50"}));
    EXPECT_EQ(SignMgr::Instance().GetSignInfo(1)->signState, S::Signed);
    EXPECT_EQ(SignMgr::Instance().dayInterval, 0);
}

TEST_F(DailyProgress, WhoeverHearsOfAClaimFindsNothingMoreToClaimToday) {
    WeekOfGold();
    Start();
    std::vector<bool> heard;
    // The listener runs inside TrySign. Its false answer proves that the claim is already recorded
    // when the message goes out; a window that redraws on this message would otherwise still offer
    // a claim.
    auto sub = Send::Listen(SendType::SignDayChange, this, "probe",
                            [&](const Payload&) { heard.push_back(SignMgr::Instance().HasCanSign()); });
    SignMgr::Instance().TrySign(1);
    EXPECT_EQ(heard, (std::vector<bool>{false}));
}

TEST_F(DailyProgress, OneClaimPerCalendarDayAndTheNextDayFromLocalMidnight) {
    WeekOfGold();
    Start();
    auto& sign = SignMgr::Instance();
    sign.TrySign(1);  // at 23:59
    // Neither call pays: day 1 is already signed, and day 2 stays locked until the date changes.
    sign.TrySign(1);
    sign.TrySign(2);
    EXPECT_FALSE(sign.HasCanSign());
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 50) << "a second claim the same day pays nothing";
    // One minute after the claim by the clock, but the next calendar day, which is what counts.
    clock->Set(LocalMicros(2026, 12, 31, 0, 0));
    EXPECT_TRUE(sign.HasCanSign());
    EXPECT_EQ(States(), (std::vector<S>{S::Signed, S::CanSign, S::SignLock, S::SignLock, S::SignLock, S::SignLock,
                                        S::SignLock}));
    sign.TrySign(2);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 130);
    EXPECT_FALSE(sign.HasCanSign());
}

TEST_F(DailyProgress, AfterAWeekAwayExactlyTheNextDayIsClaimableThenOnePerDay) {
    WeekOfGold();
    Start();
    auto& sign = SignMgr::Instance();
    sign.TrySign(1);
    // Seven days pass, but the position in the series comes from the number of claims, not from
    // the date: one claim made means that day 2 is next, whatever the gap.
    clock->AddSeconds(7 * 86400.0);
    EXPECT_TRUE(sign.HasCanSign());
    EXPECT_EQ(States(), (std::vector<S>{S::Signed, S::CanSign, S::SignLock, S::SignLock, S::SignLock, S::SignLock,
                                        S::SignLock}))
        << "a missed day does not restart the series nor hand out the days missed";
    // Day 3 is refused before day 2 is claimed because it is not its turn, and after it because
    // today's claim is used up. The gold is therefore 50 + 80 = 130.
    sign.TrySign(3);
    sign.TrySign(2);
    sign.TrySign(3);
    EXPECT_EQ(sign.SignDay(), 2);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 130);
    EXPECT_FALSE(sign.HasCanSign());
}

TEST_F(DailyProgress, AfterTheLastDayNothingMoreIsEverClaimable) {
    Sign(1, 10);
    Sign(2, 20);
    Start();
    auto& sign = SignMgr::Instance();
    sign.TrySign(1);
    clock->AddSeconds(86400);
    // Called for its effect, not its answer: it looks at the calendar again under the new date
    // before the claim is made.
    sign.HasCanSign();
    sign.TrySign(2);
    for (int days : {1, 30, 400}) {
        // The steps add up, so the calendar is looked at 1, 31 and 431 days after the last claim.
        clock->AddSeconds(days * 86400.0);
        EXPECT_FALSE(sign.HasCanSign()) << days;
    }
    EXPECT_EQ(sign.SignDay(), 2);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 30);
}

TEST_F(DailyProgress, SettingTheClockBackNeitherAllowsASecondClaimNorLosesOne) {
    WeekOfGold();
    Start();
    auto& sign = SignMgr::Instance();
    clock->Set(LocalMicros(2026, 12, 30, 10, 0));
    sign.TrySign(1);
    // A day back (further back counts as a claim made with the clock ahead, below).
    clock->Set(LocalMicros(2026, 12, 30, 10, 0) - kDayMicros);
    EXPECT_FALSE(sign.HasCanSign());
    // The interval is today's day less the day of the claim, so it turns negative when the clock
    // stands before the claim. That state must refuse a claim as firmly as 0 does.
    EXPECT_LT(sign.dayInterval, 0);
    sign.TrySign(2);
    EXPECT_EQ(sign.SignDay(), 1);
    EXPECT_EQ(States()[0], S::Signed) << "the claim made stays made";
    // A restart while the clock is back does not lose the claim either.
    SignMgr::Instance().Init();
    EXPECT_EQ(States()[0], S::Signed);
    // Returning to the day of the claim must not look like a new day, although the clock has moved
    // forward since the last look.
    clock->Set(LocalMicros(2026, 12, 30, 23, 0));
    EXPECT_FALSE(sign.HasCanSign()) << "back to the day of the claim: still claimed";
    clock->Set(LocalMicros(2026, 12, 31, 0, 1));
    EXPECT_TRUE(sign.HasCanSign());
    sign.TrySign(2);
    EXPECT_EQ(sign.SignDay(), 2);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 130);
}

// A claim dated more than a day after today was made while the clock ran ahead: it counts as made
// yesterday (said once, and saved so) instead of locking the calendar until the clock gets there.
TEST_F(DailyProgress, AClaimDatedMoreThanADayAheadCountsAsYesterdays) {
    struct Case { int daysAhead; bool claimable; bool logged; };
    // Today is 30 December. One day ahead, the 31st, is tolerated and locks today's claim. Two
    // days ahead, 1 January, is beyond the limit: the saved date becomes 29 December, and day 3
    // can be claimed.
    for (auto c : {Case{-3, true, false}, Case{-1, true, false}, Case{0, false, false}, Case{1, false, false},
                   Case{2, true, true}, Case{365, true, true}, Case{3650, true, true}}) {
        SCOPED_TRACE(c.daysAhead);
        WeekOfGold();
        // Two claims made, so day 3, at index 2, is next. Count and date are written anew in each
        // round because the claim at the end of the previous round changed them.
        eng->prefs().SetInt("SignInDay", 2);
        const std::string stored = LocalDate::Today().AddDays(c.daysAhead).MidnightText();
        eng->prefs().SetString("LastSignedTime", stored);
        // The capture has to exist before Start, since the stored date is already read during
        // start-up.
        engine::ScopedLogCapture log;
        Start();
        auto& sign = SignMgr::Instance();
        EXPECT_EQ(sign.HasCanSign(), c.claimable);
        EXPECT_EQ(States()[2], c.claimable ? S::CanSign : S::SignLock);
        const std::string said = "SignMgr: LastSignedTime \"" + stored + "\" is more than a day after today (12/30/2026 12:00:00 AM); it counts as yesterday";
        EXPECT_EQ(log.Count(said), c.logged ? 1u : 0u) << "said once, however often the calendar looks";
        if (c.logged) EXPECT_EQ(eng->prefs().GetString("LastSignedTime", ""), "12/29/2026 12:00:00 AM");
        // Where the claim is allowed, it replaces the stored date with today's, so the count goes
        // to 3 and the calendar closes for the day. Where it is not, the count stays 2 and the
        // calendar was closed already.
        sign.TrySign(3);
        EXPECT_EQ(sign.SignDay(), c.claimable ? 3 : 2);
        EXPECT_FALSE(sign.HasCanSign()) << "one claim today, whatever was stored";
    }
}

// The fault as a player meets it: a claim made with the clock a year ahead, then the clock put right.
TEST_F(DailyProgress, AClaimMadeWithTheClockAYearAheadLocksNothingOnceTheClockIsRight) {
    WeekOfGold();
    Start();
    auto& sign = SignMgr::Instance();
    // The claim is saved with a date 365 days after the day the clock is set back to, far over the
    // tolerated single day.
    clock->Set(LocalMicros(2027, 12, 30, 10, 0));
    sign.TrySign(1);
    clock->Set(LocalMicros(2026, 12, 30, 10, 0));
    EXPECT_TRUE(sign.HasCanSign());
    sign.TrySign(2);
    EXPECT_EQ(sign.SignDay(), 2);
    EXPECT_FALSE(sign.HasCanSign()) << "the day claimed is today's";
    clock->Set(LocalMicros(2026, 12, 31, 0, 1));
    EXPECT_TRUE(sign.HasCanSign()) << "and the next day comes the next day";
    sign.TrySign(3);
    // Three claims in all: 50 + 80 + 100.
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 230);
}

TEST_F(DailyProgress, AClaimOfAnUnknownDayIsLoggedAndAnUnreadableDateCountsAsYesterday) {
    WeekOfGold();
    // A count of 3 with a date that cannot be read: the count is still good, so the series goes on
    // at day 4 and does not begin again.
    eng->prefs().SetInt("SignInDay", 3);
    eng->prefs().SetString("LastSignedTime", "not a date");
    engine::ScopedLogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("SignMgr: LastSignedTime \"not a date\" is not a date; the next day can be claimed"));
    // The calendar has seven rows, so day 9 has no entry; the claim is logged and changes nothing.
    SignMgr::Instance().TrySign(9);
    EXPECT_TRUE(log.Contains("signInfo is null:9"));
    EXPECT_EQ(States()[3], S::CanSign);
    SignMgr::Instance().TrySign(4);
    EXPECT_EQ(SignMgr::Instance().SignDay(), 4) << "the saved count is kept and goes on";
    EXPECT_FALSE(SignMgr::Instance().HasCanSign());
}

TEST_F(DailyProgress, ASignInTaskCompletesAtItsThresholdOnceAndForGood) {
    Sign(1, 1);
    Sign(2, 1);
    Sign(3, 1);
    Task(1, TaskType::SignInDay, 1);
    Task(2, TaskType::SignInDay, 3);
    Start();
    BusLog bus{SendType::TaskComplete};
    auto& sign = SignMgr::Instance();
    sign.TrySign(1);
    EXPECT_EQ(bus.seen, (std::vector<std::string>{"TaskComplete:1"}));
    // The second claim brings the counter to 2, below the threshold of 3, and completes nothing;
    // the third completes task 2. Task 1 is past its threshold both times and is not announced
    // again.
    for (int d = 2; d <= 3; ++d) {
        clock->AddSeconds(86400);
        sign.HasCanSign();
        sign.TrySign(d);
    }
    EXPECT_EQ(bus.seen, (std::vector<std::string>{"TaskComplete:1", "TaskComplete:2"}));
    // Completion is saved as a flag of its own, apart from the counter. That is why the tasks stay
    // complete below, after the counter has been set back to 0 and the game started again.
    EXPECT_TRUE(eng->prefs().GetInt("TaskComplete2", 0) == 1);
    // A restart finds both complete and announces nothing again; a counter that drops changes nothing.
    TaskMgr::Instance().TaskValueChange(TaskType::SignInDay, 0);
    Start();
    EXPECT_EQ(bus.seen.size(), 2u);
    EXPECT_TRUE(TaskMgr::Instance().TaskHasComplete(1));
    EXPECT_TRUE(TaskMgr::Instance().TaskHasComplete(2));
}

// Pairs a counter with the literal key it is saved under. Spelling the key out means that a
// renamed enum value, which would cut players off from their saved counts, fails the test.
struct CounterCase {
    TaskType kind;
    const char* key;
};

TEST_F(DailyProgress, EveryCounterKindIsSavedUnderItsNameAndCompletesOnlyItsOwnTasks) {
    const CounterCase cases[] = {{TaskType::SignInDay, "SignInDay"}, {TaskType::GradeNum, "GradeNum"},
                                 {TaskType::BestScore, "BestScore"}, {TaskType::GameTimes, "GameTimes"},
                                 {TaskType::ReliveTimes, "ReliveTimes"}};
    int id = 1;
    // Ids run from 1 in the order of the cases, so the case at index i owns task i + 1.
    for (auto& c : cases) Task(id++, c.kind, 5);
    Start();
    for (size_t i = 0; i < std::size(cases); ++i) {
        TaskMgr::Instance().TaskValueChange(cases[i].kind, 4);
        EXPECT_EQ(eng->prefs().GetInt(cases[i].key, -1), 4);
        EXPECT_FALSE(TaskMgr::Instance().TaskHasComplete(static_cast<int>(i) + 1));
        // The value replaces the counter and is not added to it: after 4 and then 5 the task reads
        // 5, not 9.
        TaskMgr::Instance().TaskValueChange(cases[i].kind, 5);
        // After case i has reached its threshold, the tasks up to i are complete and the later
        // ones are not, so no counter has moved another kind's task.
        for (size_t j = 0; j < std::size(cases); ++j)
            EXPECT_EQ(TaskMgr::Instance().TaskHasComplete(static_cast<int>(j) + 1), j <= i) << cases[i].key << " " << j;
        EXPECT_EQ(TaskMgr::Instance().GetTaskInfo(static_cast<int>(i) + 1)->CurValue(), 5);
    }
}

TEST_F(DailyProgress, AThresholdOfZeroCompletesAtStartAndUnknownTasksAreLogged) {
    Task(4, TaskType::GameTimes, 0);
    // Listens before Start here, because the message is sent during start-up: a counter of 0
    // already meets a threshold of 0.
    BusLog bus{SendType::TaskComplete};
    Start();
    EXPECT_EQ(bus.seen, (std::vector<std::string>{"TaskComplete:4"}));
    engine::ScopedLogCapture log;
    EXPECT_FALSE(TaskMgr::Instance().TaskHasComplete(8));
    EXPECT_TRUE(log.Contains("taskinfo is null:8"));
}

TEST_F(DailyProgress, WithNoSavedKeysEveryItemIsLockedButTheItemOfIdZeroIsInUse) {
    Item(0, UnLockType::None, 0, "Plain");
    Item(1, UnLockType::None, 0, "Farm");
    Item(2, UnLockType::Gold, 500, "Hold {0} gold");
    Start();
    auto& shop = ShopMgr::Instance();
    // With nothing chosen yet, the item of id 0 is in use without having been unlocked. Items
    // without a condition are not unlocked by that alone, as item 1 shows.
    EXPECT_EQ(shop.GetItemInfo(0)->itemState, ShopItemState::InUse);
    EXPECT_EQ(shop.GetItemInfo(1)->itemState, ShopItemState::Lock);
    EXPECT_EQ(shop.GetItemInfo(2)->itemState, ShopItemState::Lock);
    EXPECT_FALSE(shop.HasNewItem());
    EXPECT_EQ(shop.GetItemInfo(7), nullptr);
}

TEST_F(DailyProgress, AGoldItemUnlocksWhileTheGoldIsHeldAndStaysUnlockedWhenItIsSpent) {
    Item(2, UnLockType::Gold, 500, "Hold {0} gold");
    Start();
    auto& shop = ShopMgr::Instance();
    ShopItemInfo* item = shop.GetItemInfo(2);
    CurrencyMgr::Instance().SetGold(499);
    BusLog bus{SendType::TryUnLockItem, SendType::UnLockItemSuccess};
    EXPECT_EQ(item->GetProgress(), "<color=#FF0000>499</color>/500");
    // One gold short: the attempt fails in the item itself and sends no message.
    EXPECT_EQ(item->TryUnLockItem(), UnLockItemResult::Fail);
    EXPECT_TRUE(bus.seen.empty());
    // Holding exactly the amount is enough; the progress text turns from red to green at the same
    // value.
    CurrencyMgr::Instance().SetGold(500);
    EXPECT_EQ(item->GetProgress(), "<color=#00FF00>500</color>/500");
    EXPECT_EQ(item->TryUnLockItem(), UnLockItemResult::Success);
    // The shop handles the request before this later listener hears it, so the success comes first.
    EXPECT_EQ(bus.seen, (std::vector<std::string>{"UnLockItemSuccess:CanUse", "TryUnLockItem:2"}));
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 500) << "holding the gold is enough; none is spent";
    EXPECT_TRUE(shop.HasNewItem());
    CurrencyMgr::Instance().SetGold(0);
    // An item already unlocked answers before its condition is looked at, so having no gold left
    // does not matter.
    EXPECT_EQ(item->TryUnLockItem(), UnLockItemResult::Unlocked);
    EXPECT_EQ(bus.seen.size(), 2u) << "an unlocked item sends nothing";
    Start();  // a restart with the gold spent
    // The item is fetched again because Start cleared and rebuilt the shop; the pointer taken
    // earlier belongs to the state before the restart.
    EXPECT_EQ(shop.GetItemInfo(2)->itemState, ShopItemState::CanUse);
    EXPECT_EQ(shop.GetItemInfo(2)->GetDesc(), "Hold 500 gold");
}

TEST_F(DailyProgress, ChoosingAnItemSavesItAndTheOneGivenUpCanBeChosenAgain) {
    Item(1, UnLockType::None, 0, "Farm");
    Item(2, UnLockType::None, 0, "Snow");
    Start();
    auto& shop = ShopMgr::Instance();
    // Unlocks directly, without asking for a condition, so that both items can be chosen below.
    shop.GetItemInfo(1)->UnLock();
    shop.GetItemInfo(2)->UnLock();
    BusLog bus{SendType::UseItemChange};
    shop.SetUseItemId(1);
    EXPECT_EQ(bus.seen, (std::vector<std::string>{"UseItemChange:1"}));
    EXPECT_EQ(eng->prefs().GetInt("UseItemID", -1), 1);
    EXPECT_EQ(shop.GetItemInfo(1)->itemState, ShopItemState::InUse);
    // An item counts as new while it is unlocked and not in use, so choosing item 1 leaves the
    // mark on for item 2.
    EXPECT_TRUE(shop.HasNewItem()) << "item 2 is unlocked and not in use";
    shop.SetUseItemId(2);
    EXPECT_EQ(shop.GetItemInfo(1)->itemState, ShopItemState::CanUse) << "given up, so it can be chosen again";
    EXPECT_EQ(shop.GetItemInfo(2)->itemState, ShopItemState::InUse);
}

TEST_F(DailyProgress, ATaskItemUnlocksByItselfWhenItsTaskCompletes) {
    Task(3, TaskType::BestScore, 500);
    Item(6, UnLockType::Task, 3, "Score {0}");
    Start();
    ShopItemInfo* item = ShopMgr::Instance().GetItemInfo(6);
    // The number comes from the task's condition, 500; the item's own param, 3, is just the id of
    // the task.
    EXPECT_EQ(item->GetDesc(), "Score 500");
    TaskMgr::Instance().TaskValueChange(TaskType::BestScore, 120);
    EXPECT_EQ(item->GetProgress(), "<color=#FF0000>120</color>/500");
    EXPECT_EQ(item->itemState, ShopItemState::Lock);
    // Nothing here asks the shop to unlock. The completed task does it within this call, so the
    // item's state can be checked on the next line.
    TaskMgr::Instance().TaskValueChange(TaskType::BestScore, 650);
    EXPECT_EQ(item->itemState, ShopItemState::CanUse);
    // The progress shows the real counter, 650, and does not stop at the 500 needed.
    EXPECT_EQ(item->GetProgress(), "<color=#00FF00>650</color>/500");
    EXPECT_TRUE(eng->prefs().GetInt("UnLockItemId6", 0) == 1);
}

TEST_F(DailyProgress, WithoutSignAndTaskTablesTheCalendarIsEmptyAndTaskItemsStayLocked) {
    Item(1, UnLockType::None, 0, "Farm");
    Item(3, UnLockType::Task, 1, "Sign in on {0} days");
    // Captured from before Start, to prove that empty tables are a normal state at start-up.
    // Errors are logged later, when something asks for the missing task.
    engine::ScopedLogCapture log;
    Start();
    EXPECT_TRUE(SignMgr::Instance().signInfoList.empty());
    EXPECT_TRUE(TaskMgr::Instance().taskInfoList.empty());
    EXPECT_FALSE(SignMgr::Instance().HasCanSign());
    EXPECT_TRUE(log.Texts().empty()) << "starting without them logs nothing";
    ShopItemInfo* item = ShopMgr::Instance().GetItemInfo(3);
    // The item asks for task 1, which does not exist. A missing task counts as not completed, so
    // the item stays locked and the attempt fails with a log line in place of a crash.
    EXPECT_EQ(item->TryUnLockItem(), UnLockItemResult::Fail);
    EXPECT_TRUE(log.Contains("taskinfo is null:1"));
    // Without the task's row there is no number to put into the text, so the description is empty
    // and does not show a bare {0}.
    EXPECT_EQ(item->GetDesc(), "");
    EXPECT_TRUE(log.Contains("error RefTask key:1"));
    EXPECT_EQ(item->GetProgress(), "");
    // Asks the shop directly, going past the item's own check. The shop tests the condition itself
    // and logs the refusal, and an id without an item is logged as well.
    ShopMgr::Instance().TryUnLockItem(3);
    EXPECT_TRUE(log.Contains("Condition is Fail:3"));
    ShopMgr::Instance().TryUnLockItem(42);
    EXPECT_TRUE(log.Contains("iteminfo is null:42"));
    EXPECT_EQ(item->itemState, ShopItemState::Lock);
}

}  // namespace
