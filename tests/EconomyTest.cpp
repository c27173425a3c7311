// Gold, diamonds, grade and score.
#include <gtest/gtest.h>

#include "Data/GameTypes.h"
#include "Frame/Send.h"
#include "Logic/CurrencyMgr.h"
#include "Logic/GradeMgr.h"
#include "Logic/ScoreMgr.h"
#include "TestSupport.h"

namespace {

// Collects announcements of all four kinds in one list, in order of arrival, so a test with
// several subscriptions can check the order between kinds as well as the arguments. The tag comes
// from the handler, not from the message, so each handler must be bound to its own SendType.
struct Recorder {
    std::vector<std::pair<SendType, Payload>> got;
    void Grade(const Payload& p) { got.emplace_back(SendType::GradeChange, p); }
    void Exp(const Payload& p) { got.emplace_back(SendType::ExpChange, p); }
    void Gold(const Payload& p) { got.emplace_back(SendType::GoldChange, p); }
    void Task(const Payload& p) { got.emplace_back(SendType::TaskValueChange, p); }
};

TEST(Economy, AFirstStartHasNothingAndGradeOne) {
    engine::Engine eng;
    // The managers are single instances that outlive a test, so what they held before must be
    // replaced: with a new engine in place, Init reads the amounts again from its prefs.
    CurrencyMgr::Instance().Init();
    GradeMgr::Instance().Init();
    ScoreMgr::Instance().Init();
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0.0);
    EXPECT_EQ(GradeMgr::Instance().CurGrade(), 1);
    EXPECT_EQ(GradeMgr::Instance().MaxExp(), 200);
    EXPECT_EQ(ScoreMgr::Instance().BestScore(), 0);
}

TEST(Economy, AmountsAreWholeSavedAsHeldAndAnnounced) {
    engine::Engine eng;
    Recorder r;
    // Listening starts before Init, so the count of four below also proves that Init announces
    // nothing. The handle is declared after the recorder and so is destroyed before it.
    auto heardGoldChange = Send::Listen(SendType::GoldChange, &r, &Recorder::Gold);
    auto& c = CurrencyMgr::Instance();
    c.Init();
    struct Case { double set, held; const char* saved; };
    // Halves go to the even neighbour: 2.5 gives 2 where rounding up would give 3, and 3.5 gives
    // 4. The -2 is held and saved as it is, since the setter does not apply the lower bound that
    // Init applies to stored amounts.
    for (auto k : {Case{2.5, 2, "2"}, Case{3.5, 4, "4"}, Case{120, 120, "120"}, Case{-1.5, -2, "-2"}}) {
        c.SetGold(k.set);
        EXPECT_EQ(c.Gold(), k.held) << k.set;
        EXPECT_EQ(eng.prefs().GetString("Gold"), k.saved) << k.set;
    }
    ASSERT_EQ(r.got.size(), 4u);
    // The change is taken between held amounts: 4 - 2 = 2, not 3.5 - 2.5 = 1.
    EXPECT_EQ(Arg<double>(r.got[1].second, 0, "t"), 2.0) << "the change against the previous amount";
    EXPECT_EQ(Arg<double>(r.got[1].second, 1, "t"), 4.0);
    c.SetDiamond(7.5);
    EXPECT_EQ(eng.prefs().GetString("Diamond"), "8");
    // Written past the manager, so only the next Init sees it. The unreadable gold falls to 0
    // while the diamonds keep their 8.
    eng.prefs().SetString("Gold", "lots");
    engine::ScopedLogCapture log;
    c.Init();
    EXPECT_EQ(c.Gold(), 0.0);
    EXPECT_TRUE(log.Contains("lots Error:"));
    EXPECT_EQ(c.Diamond(), 8.0);
}

// The save is the player's file: an amount it holds that no play can reach is mended on the first
// start that reads it, said once, and saved mended, so the next start reads it quietly.
TEST(Economy, StoredAmountsOutsideTheirRangeAreMendedOnceAndSaved) {
    struct Case { const char* stored; double held; const char* saved; const char* logged; };
    // Infinity of either sign and NaN become 0, while a finite amount that is too large, such as
    // 1e300, is cut to the upper bound. Both bounds are themselves valid, so 0 and
    // 1000000000000000 load without a message.
    const Case cases[] = {
        {"inf", 0, "0", "CurrencyMgr: stored Gold inf is outside 0..1000000000000000; using 0"},
        {"Infinity", 0, "0", "CurrencyMgr: stored Gold Infinity is outside 0..1000000000000000; using 0"},
        {"-inf", 0, "0", "CurrencyMgr: stored Gold -inf is outside 0..1000000000000000; using 0"},
        {"NaN", 0, "0", "CurrencyMgr: stored Gold NaN is outside 0..1000000000000000; using 0"},
        {"nan", 0, "0", "CurrencyMgr: stored Gold nan is outside 0..1000000000000000; using 0"},
        {"-250", 0, "0", "CurrencyMgr: stored Gold -250 is outside 0..1000000000000000; using 0"},
        {"1e300", 1e15, "1000000000000000",
         "CurrencyMgr: stored Gold 1e300 is outside 0..1000000000000000; using 1000000000000000"},
        {"lots", 0, "0", "lots Error:not a decimal number; 0 is used"},
        {"1000000000000000", 1e15, "1000000000000000", nullptr},
        {"1500", 1500, "1500", nullptr},
        {"0", 0, "0", nullptr},
    };
    for (const Case& c : cases) {
        engine::Engine eng;
        eng.prefs().SetString("Gold", c.stored);
        eng.prefs().SetString("Diamond", c.stored);
        {
            engine::ScopedLogCapture log;
            CurrencyMgr::Instance().Init();
            EXPECT_EQ(CurrencyMgr::Instance().Gold(), c.held) << c.stored;
            EXPECT_EQ(CurrencyMgr::Instance().Diamond(), c.held) << c.stored;
            EXPECT_EQ(eng.prefs().GetString("Gold"), c.saved) << c.stored;
            EXPECT_EQ(eng.prefs().GetString("Diamond"), c.saved) << c.stored;
            if (c.logged) {
                EXPECT_TRUE(log.Contains(c.logged)) << c.stored;
                // The diamond message is the gold one with the name swapped. The "lots" message
                // names no currency, so for that row the same text is looked for twice.
                std::string diamond = c.logged;
                if (auto at = diamond.find("Gold"); at != std::string::npos) diamond.replace(at, 4, "Diamond");
                EXPECT_TRUE(log.Contains(diamond)) << c.stored;
            } else {
                EXPECT_FALSE(log.Contains("CurrencyMgr")) << c.stored;
            }
        }
        // The first capture has ended with its block, and the engine is the same, so this Init
        // reads the mended text and this capture holds only what the second start logs.
        engine::ScopedLogCapture again;
        CurrencyMgr::Instance().Init();
        EXPECT_EQ(CurrencyMgr::Instance().Gold(), c.held) << c.stored;
        EXPECT_FALSE(again.Contains("CurrencyMgr")) << c.stored << ": mended once";
        EXPECT_FALSE(again.Contains("Error")) << c.stored << ": mended once";
    }
}

TEST(Economy, ExperienceRaisesOneGradeAtATime) {
    engine::Engine eng;
    Recorder r;
    auto heardGradeChange = Send::Listen(SendType::GradeChange, &r, &Recorder::Grade);
    auto heardExpChange = Send::Listen(SendType::ExpChange, &r, &Recorder::Exp);
    auto& g = GradeMgr::Instance();
    g.Init();
    // 150 stays below the 200 that grade 1 needs. Clearing the recorder afterwards makes the
    // messages of the next call start at index 0.
    g.SetCurExp(150);
    r.got.clear();
    // 150 + 100 = 250 passes 200, so the grade rises and 50 is carried over. The grade message
    // comes first; the experience message then gives the 100 added, the 50 now held and the 300
    // the new grade needs.
    g.OnExpAdd({100});
    EXPECT_EQ(g.CurGrade(), 2);
    EXPECT_EQ(g.CurExp(), 50);
    ASSERT_EQ(r.got.size(), 2u);
    EXPECT_EQ(r.got[0].first, SendType::GradeChange);
    EXPECT_EQ(Arg<int>(r.got[0].second, 0, "t"), 1);
    EXPECT_EQ(Arg<int>(r.got[0].second, 1, "t"), 2);
    EXPECT_EQ(r.got[1].first, SendType::ExpChange);
    EXPECT_EQ(Arg<int>(r.got[1].second, 0, "t"), 100);
    EXPECT_EQ(Arg<int>(r.got[1].second, 1, "t"), 50);
    EXPECT_EQ(Arg<int>(r.got[1].second, 2, "t"), 300);
    EXPECT_EQ(eng.prefs().GetInt("Grade"), 2);

    g.SetCurGrade(1);
    // 700 - 200 = 500 is left in grade 2. Going on would take another 300 and reach grade 3 with
    // 200.
    g.SetCurExp(700);
    EXPECT_EQ(g.CurGrade(), 2);
    EXPECT_EQ(g.CurExp(), 500) << "above the new threshold, but one grade per change";
}

TEST(Economy, AHigherScoreBecomesTheBestAndFeedsTheTask) {
    engine::Engine eng;
    Recorder r;
    auto heardTaskValueChange = Send::Listen(SendType::TaskValueChange, &r, &Recorder::Task);
    auto& s = ScoreMgr::Instance();
    s.Init();
    s.SetScore(40);
    // 10 does not beat 40, so the best score stays and no second task message is sent.
    s.SetScore(10);
    EXPECT_EQ(s.BestScore(), 40);
    EXPECT_EQ(eng.prefs().GetInt("BestScore"), 40);
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_EQ(Arg<TaskType>(r.got[0].second, 0, "t"), TaskType::BestScore);
}

}  // namespace
