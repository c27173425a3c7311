// The game's encodings on the preference store.
#include <gtest/gtest.h>

#include "Frame/LocalSave.h"
#include "Frame/NumberFormat.h"
#include "TestSupport.h"

namespace {

// Checks how LocalSave turns booleans, counters, long numbers, doubles, lists and dictionaries
// into the integers and texts of the preference store. Most tests write through LocalSave and look
// at the raw value in the store, then read it back. Others put damaged text into the store
// directly and check the fallback value and the log line. The enumeration here exists only to
// serve as a set of keys.
enum class Counter : int32_t { BestScore = 2, GameTimes = 3 };
}
// The anonymous namespace is closed for this macro and opened again after it. The names given here
// become the keys in the store.
MUNCHLANE_ENUM_NAMES(Counter, "Counter", {Counter::BestScore, "BestScore"}, {Counter::GameTimes, "GameTimes"});

namespace {

class LocalSaveTest : public ::testing::Test {
protected:
    // LocalSave is called without naming an engine; the tests rely on it using the store of this
    // one.
    engine::Engine eng;
    engine::Preferences& store() { return eng.prefs(); }
};

TEST_F(LocalSaveTest, BooleansAreOneOrZeroAndOnlyOneReadsTrue) {
    LocalSave::SetBool("on", true);
    LocalSave::SetBool("off", false);
    EXPECT_EQ(store().GetInt("on"), 1);
    // The fallback of 5 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store().GetInt("off", 5), 0);
    store().SetInt("two", 2);
    struct Case { const char* key; bool def; bool want; };
    // The default counts only for a missing key. The stored 2 reads false even with a default of
    // true.
    for (auto c : {Case{"on", false, true}, Case{"off", true, false}, Case{"two", true, false},
                   Case{"missing", true, true}, Case{"missing", false, false}})
        EXPECT_EQ(LocalSave::GetBool(c.key, c.def), c.want) << c.key << " default " << c.def;
}

TEST_F(LocalSaveTest, EnumerationCountersUseTheValuesName) {
    LocalSave::SetInt(Counter::BestScore, 120);
    // The key is the text BestScore; the enumeration's number 2 plays no part in it.
    EXPECT_EQ(store().GetInt("BestScore"), 120);
    EXPECT_EQ(LocalSave::GetInt(Counter::BestScore, 0), 120);
    EXPECT_EQ(LocalSave::GetInt(Counter::GameTimes, 4), 4);
}

TEST_F(LocalSaveTest, SixtyFourBitNumbersAreDecimalText) {
    // This value needs more than 32 bits, which is why it cannot be stored as a plain integer.
    LocalSave::SetLong("LastPlayTime", 1798598400123LL);
    EXPECT_EQ(store().GetString("LastPlayTime"), "1798598400123");
    EXPECT_EQ(LocalSave::GetLong("LastPlayTime", 0), 1798598400123LL);
    EXPECT_EQ(LocalSave::GetLong("missing", -5), -5);
    engine::ScopedLogCapture log;
    // The text begins with digits, yet it must be a number as a whole: the result is the default
    // 77, not 12.
    store().SetString("LastPlayTime", "12abc");
    EXPECT_EQ(LocalSave::GetLong("LastPlayTime", 77), 77);
    EXPECT_TRUE(log.Contains("LocalSave: key LastPlayTime holds \"12abc\""));
}

TEST(NumberFormat, ZeroFormatRoundsHalvesAwayFromZero) {
    struct Case { double v; const char* text; };
    // The halves are the cases where printf's %.0f would differ, giving 2 and -2. -0.4 must lose
    // its sign, and 1e20 is beyond any 64-bit integer, so the text cannot come from a cast.
    for (auto c : {Case{0, "0"}, Case{12, "12"}, Case{2.5, "3"}, Case{-2.5, "-3"}, Case{0.4, "0"}, Case{-0.4, "0"},
                   Case{1234567.49, "1234567"}, Case{1e15, "1000000000000000"}, Case{1e20, "100000000000000000000"}})
        EXPECT_EQ(numfmt::Format0(c.v), c.text) << c.v;
}

TEST_F(LocalSaveTest, DoublesAreStoredInTheZeroFormat) {
    LocalSave::SetDouble("Gold", 1500.0);
    EXPECT_EQ(store().GetString("Gold"), "1500");
    EXPECT_EQ(LocalSave::GetDouble("Gold", 0), 1500.0);
    EXPECT_EQ(LocalSave::GetDouble("Diamond", 0), 0.0);
    engine::ScopedLogCapture log;
    store().SetString("Gold", "lots");
    EXPECT_EQ(LocalSave::GetDouble("Gold", 3), 3.0);
    EXPECT_TRUE(log.Contains("not a number"));
}

TEST_F(LocalSaveTest, ListsAreJsonOfTheTargetRecord) {
    LocalSave::SetList<int>("L", {3, 1, 2});
    EXPECT_EQ(store().GetString("L"), R"({"target":[3,1,2]})");
    EXPECT_EQ(LocalSave::GetList<int>("L"), (std::vector<int>{3, 1, 2}));
    LocalSave::SetList<std::string>("S", {"a", "b"});
    EXPECT_EQ(LocalSave::GetList<std::string>("S"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(LocalSaveTest, MissingEmptyAndBrokenListsReadAsEmpty) {
    store().SetString("empty", "");
    store().SetString("broken", "{\"target\":[1,2");
    store().SetString("wrongType", R"({"target":["x"]})");
    engine::ScopedLogCapture log;
    EXPECT_TRUE(LocalSave::GetList<int>("missing").empty());
    EXPECT_TRUE(LocalSave::GetList<int>("empty").empty());
    // Checked before the damaged lists are read: a missing key and an empty text are normal and
    // must not be logged.
    EXPECT_FALSE(log.Contains("LocalSave"));
    EXPECT_TRUE(LocalSave::GetList<int>("broken").empty());
    EXPECT_TRUE(LocalSave::GetList<int>("wrongType").empty());
    // One line for the cut-off JSON and one for the element of the wrong type.
    EXPECT_EQ(log.Count("does not hold a list"), 2u);
    EXPECT_EQ(store().GetString("broken"), "{\"target\":[1,2") << "the stored text is left as it was";
}

TEST_F(LocalSaveTest, DictionariesKeepTheirOrderAndLoadOnlyWholePairs) {
    engine::OrderedMap<std::string, int> d;
    d.Set("z", 1);
    d.Set("a", 2);
    LocalSave::SetDic("D", d);
    // Keys and values are two parallel arrays in the order of insertion, so z stays ahead of a.
    EXPECT_EQ(store().GetString("D"), R"({"keys":["z","a"],"values":[1,2]})");
    auto back = LocalSave::GetDic<std::string, int>("D");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back.begin()->first, "z");
    // Three keys but two values: a pairs with 10 and b with 20, while c has no partner and is left
    // out.
    store().SetString("D", R"({"keys":["a","b","c"],"values":[10,20]})");
    auto cut = LocalSave::GetDic<std::string, int>("D");
    EXPECT_EQ(cut.size(), 2u);
    EXPECT_FALSE(cut.Contains("c"));
    EXPECT_EQ(*cut.Find("b"), 20);
}

}  // namespace
