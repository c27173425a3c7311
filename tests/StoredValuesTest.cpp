// Values a save holds that no play reaches (edited, damaged, or written by another version): a start
// brings each into its range, says so once and saves it mended, and plays on.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>

#include "Battle/LevelMgr.h"
#include "Frame/LocalSave.h"
#include "Logic/CurrencyMgr.h"
#include "Logic/GradeMgr.h"
#include "Park/AnimalParkMgr.h"
#include "TestSupport.h"

namespace {

// Reads the live value back from the manager that owns the key, so the test sees what play uses
// and not only what was saved. No case expects -12345, so a key added to the cases without a
// branch here fails the comparison.
int Held(const std::string& key) {
    if (key == "Grade") return GradeMgr::Instance().CurGrade();
    if (key == "PARKITEM_COUNT") return AnimalParkMgr::Instance().info->Count();
    if (key == "Magnet_PropNum") return LevelMgr::Instance().worldInfo->btnDic.at(PropType::Magnet)->PropNum();
    if (key == "LEVEL") return LevelMgr::Instance().Level();
    if (key == "Gold") return static_cast<int>(CurrencyMgr::Instance().Gold());
    return -12345;
}

TEST(StoredValues, EachOutsideItsRangeIsMendedOnceAtTheStart) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // A null `logged` marks a value already in range, which must be kept as it is and pass without
    // a message.
    struct Case { const char* key; std::variant<int, std::string> stored; int held; const char* logged; };
    const Case cases[] = {
        {"Grade", 0, 1, "GradeMgr: stored Grade 0 is outside 1..1000000; using 1"},
        {"Grade", kMax, 1'000'000, "GradeMgr: stored Grade 2147483647 is outside 1..1000000; using 1000000"},
        {"Grade", 7, 7, nullptr},
        {"PARKITEM_COUNT", -1, 0, "AnimalParkInfo: stored PARKITEM_COUNT -1 is outside 0..10; using 0"},
        {"PARKITEM_COUNT", 11, 10, "AnimalParkInfo: stored PARKITEM_COUNT 11 is outside 0..10; using 10"},
        {"PARKITEM_COUNT", 10, 10, nullptr},
        {"Magnet_PropNum", kMin, 0, "BtnInfo: stored Magnet_PropNum -2147483648 is outside 0..1000000; using 0"},
        {"Magnet_PropNum", kMax, 1'000'000, "BtnInfo: stored Magnet_PropNum 2147483647 is outside 0..1000000; using 1000000"},
        {"Magnet_PropNum", 3, 3, nullptr},
        {"LEVEL", 0, 1, "LevelMgr: stored LEVEL 0 is below 1; using 1"},
        {"Gold", std::string("inf"), 0, "CurrencyMgr: stored Gold inf is outside 0..1000000000000000; using 0"},
        {"Gold", std::string("-1"), 0, "CurrencyMgr: stored Gold -1 is outside 0..1000000000000000; using 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.logged ? c.logged : "in range"));
        GameHarness game;
        // Set before the case's own value, so the LEVEL case overwrites this 5 with its 0 while
        // the other cases start at level 5.
        game.engine().prefs().SetInt("LEVEL", 5);
        // The variant's alternative picks the setter: Gold is stored as text, which is how "inf"
        // can be put there at all.
        if (auto* n = std::get_if<int>(&c.stored))
            game.engine().prefs().SetInt(c.key, *n);
        else
            game.engine().prefs().SetString(c.key, std::get<std::string>(c.stored));
        // Opened before Boot, because the mending and its messages belong to the start.
        engine::ScopedLogCapture log;
        game.Boot();
        game.Step(10);
        EXPECT_EQ(Held(c.key), c.held);
        if (c.logged) {
            EXPECT_EQ(log.Count(c.logged), 1u) << "said once";
            // Only whole-number cases are read back from the save; for Gold the test checks the
            // held value and the message.
            if (std::holds_alternative<int>(c.stored)) EXPECT_EQ(game.engine().prefs().GetInt(c.key), c.held) << "saved mended";
        } else {
            // Looks for the common start of the messages, so a complaint about this key fails the
            // case whatever value or range it names.
            EXPECT_FALSE(log.Contains(std::string("stored ") + c.key));
        }
    }
}

}  // namespace
