// The table parser: the text format, both passes, the getters and their messages.
#include <gtest/gtest.h>

#include <functional>

#include "Data/BaseRefDataMgr.h"
#include "Data/D2TableMgr.h"
#include "Frame/CoDelegator.h"
#include "TestSupport.h"

namespace {

// Small has the value 0, which is what an empty or unreadable cell of this kind is stored as.
enum class Size : int32_t { Small = 0, Big = 1, Giant = 2 };
}
// These names are what a cell may hold, matched without regard to case ("giant" reads as Giant),
// and what the messages list, in this order: "Huge" is reported as not a Size (Small, Big, Giant).
MUNCHLANE_ENUM_NAMES(Size, "Size", {Size::Small, "Small"}, {Size::Big, "Big"}, {Size::Giant, "Giant"});

namespace {

// A record with one field for each kind of getter, so a single row can exercise them all. Its key
// is a whole number, unlike that of RefSized.
class RefThing : public RefRecord<RefThing, int32_t> {
public:
    // The table's name follows from this one without "Ref" and in lower case: RefThing is read
    // from refdata/thing.tsv and logged as "thing".
    static constexpr std::string_view TypeName = "RefThing";
    std::string GetFirstKeyName() const override { return "id"; }
    // The base call must come first: it is the one given the row, while the getters after it are
    // given only a column name. The getters' order is also the order of the messages for a row
    // with several bad cells, which the tests compare exactly.
    void LoadByLine(const RowMap& v, int l) override {
        RefBase::LoadByLine(v, l);
        id = GetInt("id");
        name = GetString("name");
        count = GetInt("count");
        ratio = GetFloat("ratio");
        flag = GetBool("flag");
        // The one getter here whose missing column drops the whole row; a missing "count" is
        // reported and read as 0, and loading goes on.
        kind = GetEnum<Size>("kind");
        // With only a column name the list is split at semicolons, so "1;2" gives {1, 2}.
        parts = GetList<int32_t>("parts");
    }
    int id = 0, count = 0;
    std::string name;
    float ratio = 0;
    bool flag = false;
    Size kind = Size::Small;
    std::vector<int32_t> parts;
};

// Keyed by an enumeration.
class RefSized : public RefRecord<RefSized, Size> {
public:
    static constexpr std::string_view TypeName = "RefSized";
    // Names the column that holds the key. LoadByLine below does not read it, as the loader parses
    // the key itself and files the record under it.
    std::string GetFirstKeyName() const override { return "size"; }
    void LoadByLine(const RowMap& v, int l) override {
        RefBase::LoadByLine(v, l);
        label = GetString("label");
    }
    std::string label;
};

class TestRefMgr : public BaseRefDataMgr<TestRefMgr> {};

TableInfo Parse(const std::string& text) { return D2TableMgr::LoadTableByText("t", text, 2, 3); }

// A text that ends before the field names counts as an empty table and not as an error. Compare
// the field-list test further down, where a row does follow and the missing names are reported.
TEST(TableFirstPass, ASingleLineTableIsEmptyAndSilent) {
    engine::ScopedLogCapture log;
    EXPECT_TRUE(Parse("only a description").empty());
    EXPECT_TRUE(Parse("").empty());
    EXPECT_TRUE(log.Lines().empty());
}

// The name is the last column, so a carriage return left on the line would show up in its value.
TEST(TableFirstPass, WindowsLineEndsParseLikeLineFeeds) {
    auto unix = Parse("desc\nid\tname\n1\tone\n2\ttwo\n");
    auto windows = Parse("desc\r\nid\tname\r\n1\tone\r\n2\ttwo\r\n");
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows.Find("1")->at("name"), "one");
    EXPECT_EQ(windows.Find("2")->at("name"), unix.Find("2")->at("name"));
}

// The keys are deliberately out of numeric order, so a container that sorted them would fail. The
// long and the short row each give one warning; the row with an empty cell gives none, since its
// cell count is right.
TEST(TableFirstPass, ShortRowsAreFilledLongRowsCutAndEveryRowKeptInFileOrder) {
    engine::ScopedLogCapture log;
    auto t = Parse("d\nid\ta\tb\n9\tx\ty\n3\tp\tq\textra\n5\t\t  r  \n1\tshort\n4\tm\tn\n");
    std::vector<std::string> keys;
    for (auto& [k, row] : t) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"9", "3", "5", "1", "4"}));
    EXPECT_EQ(t.Find("3")->at("b"), "q") << "cells beyond the last column are ignored";
    EXPECT_EQ(t.Find("5")->at("a"), "") << "an empty cell is the empty text";
    EXPECT_EQ(t.Find("5")->at("b"), "r");
    EXPECT_EQ(t.Find("1")->at("a"), "short");
    EXPECT_EQ(t.Find("1")->at("b"), "") << "a missing cell is the empty text";
    ASSERT_EQ(log.Lines().size(), 2u);
    for (auto& line : log.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Warning) << line.text;
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "the row has 4 cells for 3 columns; \"extra\" beyond the last column \"b\" is ignored (at t:4:7)",
                               "the row has 2 cells for 3 columns; \"b\" is read as empty (at t:6:8)"}));
    // Where each row and its cells stand, as an editor counts.
    ASSERT_EQ(t.source.rows.size(), 5u);
    EXPECT_EQ(t.source.rows[2].line, 5);
    // Columns count from 1 and a tab takes one. In "5", tab, tab, "  r  " the empty cell stands at
    // 3, where its closing tab is, and the last cell at 6, where its text begins after two spaces.
    EXPECT_EQ(t.source.rows[2].columns, (std::vector<int>{1, 3, 6}));
}

TEST(TableFirstPass, AnyBytesAreParsedOrReportedNeverACrash) {
    std::string binary;
    // 7919 is odd, so the low byte runs through all 256 values every 256 steps; the 4096 bytes
    // hold each value 16 times, tabs, line feeds and zeros among them.
    for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 7919) & 0xFF));
    std::string huge = "d\nid\ta\n1\t" + std::string(1 << 20, 'x') + "\n";
    engine::ScopedLogCapture log;
    // The result is dropped on purpose: the check is that the parser returns.
    Parse(binary);
    Parse(std::string("d\nid\ta\n1\tx\r2\ty\n"));  // a lone carriage return stays inside the line
    auto big = Parse(huge);
    EXPECT_EQ(big.Find("1")->at("a").size(), 1u << 20);
    auto lone = Parse(std::string("d\nid\ta\n1\tx\r2\n"));
    EXPECT_EQ(lone.Find("1")->at("a"), "x\r2") << "trimmed at the ends only";
}

// Gives each test an engine that reads the test content. RefThing's map is static and outlives the
// fixture, so it is emptied here; otherwise rows loaded by one test would still be there in the
// next.
class TableLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions o;
        o.contentRoots = {TestContent()};
        eng = std::make_unique<engine::Engine>(std::move(o));
        RefThing::cacheMap().clear();
    }
    std::unique_ptr<engine::Engine> eng;
};

// Goes the whole way from the file through both passes into the record's own map, and compares the
// complete log, so an extra message fails the test as much as a missing one.
TEST_F(TableLoadTest, LoadGenericReadsEveryColumnKindAndStoresTheDefaultForACellOfTheWrongKind) {
    engine::ScopedLogCapture log;
    TestRefMgr::Instance().LoadGeneric<int32_t, RefThing>(RefThing::cacheMap());
    auto& map = RefThing::cacheMap();
    ASSERT_EQ(map.size(), 3u);
    auto one = RefThing::GetRef(1);
    EXPECT_EQ(one->name, "one");
    EXPECT_EQ(one->count, 5);
    EXPECT_FLOAT_EQ(one->ratio, 0.5f);
    EXPECT_TRUE(one->flag);
    EXPECT_EQ(one->kind, Size::Big);
    EXPECT_EQ(one->parts, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(one->line, 3);
    // Empty cells are not errors: the expected log below has nothing for this row.
    auto two = RefThing::GetRef(2);  // empty cells give each kind's default
    EXPECT_EQ(two->count, 0);
    EXPECT_FALSE(two->flag);
    EXPECT_EQ(two->kind, Size::Small);
    EXPECT_TRUE(two->parts.empty());
    // Row 3 holds a cell of the wrong kind in four columns: each is reported at its cell and reads
    // as its kind's default; the row's other cells load.
    auto three = RefThing::GetRef(3);
    // Stops the test here, since the checks below go through the pointer.
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->name, "three");
    EXPECT_EQ(three->count, 0);
    EXPECT_FLOAT_EQ(three->ratio, 1.5f);
    EXPECT_FALSE(three->flag);
    EXPECT_EQ(three->kind, Size::Small);
    // The cell is "4;y;". The bad "y" becomes 0 and is reported, while the empty piece after the
    // last semicolon becomes 0 without a message. Bad pieces keep their position and do not
    // shorten the list.
    EXPECT_EQ(three->parts, (std::vector<int32_t>{4, 0, 0}));
    // Messages come in the order LoadByLine reads the columns. A place points at the fault itself:
    // the list cell starts at column 26, but its "y" is reported at 28.
    const std::vector<std::string> want = {
        "LoadTable:<thing> start ...",
        "column \"count\" of RefThing: \"x\" is not a whole number (32-bit); 0 is stored (at refdata/thing.tsv:5:9)",
        "表\"RefThing\"：第5行第flag列数据填写错误: maybe (\"maybe\" is not True or False; False is stored) "
        "(at refdata/thing.tsv:5:15)",
        "字段名kind:填写错误 Size枚举不存在Huge这个值, 将返回一个默认值 (\"Huge\" is not a Size (Small, Big, Giant); Small "
        "is stored) (at refdata/thing.tsv:5:21)",
        "表\"RefThing\"：第5行第parts列数据填写错误: y (\"y\" in the list \"4;y;\" is not a whole number (32-bit); 0 is "
        "used) (at refdata/thing.tsv:5:28)",
        "LoadTable:<thing> end !!! cnt:3",
    };
    EXPECT_EQ(log.Texts(), want);
}

// Each rule of the table format on one small table: the messages logged (each the reader's own
// text with its place after it) and the value stored.
TEST_F(TableLoadTest, TheFormatsRulesKeepTheRowsTheyShouldWithTheirMessages) {
    const std::string head = "d\nid\tname\tcount\tratio\tflag\tkind\tparts\n";
    // `logged` leaves out the end line because the loop adds it with the row count. There is no
    // start line to expect, as LoadByTable, unlike LoadGeneric, logs none.
    struct Case {
        const char* rule;
        std::string rows;
        std::vector<std::string> logged;  // besides the end line
        std::function<void(const RefTable<int32_t, RefThing>&)> check;
    };
    // Checks that the table holds exactly one row, under the given key, and returns it. When the
    // row is missing it returns a default record, so the case's further checks fail or pass
    // harmlessly and the remaining cases still run. Find yields a pointer to the stored pointer,
    // hence the double dereference.
    auto only = [](const RefTable<int32_t, RefThing>& t, int32_t key) -> const RefThing& {
        static const RefThing none;
        EXPECT_EQ(t.size(), 1u);
        auto* r = t.Find(key);
        EXPECT_NE(r, nullptr) << "no row under " << key;
        return r ? **r : none;
    };
    // The two cases of repeated keys differ by pass. "7" and "07" are different texts, so both
    // rows get through the first pass; the second reads both as 7 and the later one wins. "7"
    // written twice is caught in the first pass, which keeps the earlier row.
    const Case cases[] = {
        {"a short row is filled with empty cells",
         "1\tone\t5\n",
         {"the row has 3 cells for 7 columns; \"ratio\", \"flag\", \"kind\", \"parts\" are read as empty (at t:3:8)"},
         [&](auto& t) {
             auto& r = only(t, 1);
             EXPECT_EQ(r.name, "one");
             EXPECT_EQ(r.count, 5);
             EXPECT_EQ(r.kind, Size::Small);
         }},
        {"cells beyond the last column are ignored",
         "1\tone\t5\t0.5\tTrue\tBig\t1;2\textra\tmore\n",
         {"the row has 9 cells for 7 columns; \"extra\" and what follows beyond the last column \"parts\" is ignored "
          "(at t:3:26)"},
         [&](auto& t) { EXPECT_EQ(only(t, 1).parts, (std::vector<int32_t>{1, 2})); }},
        {"a later row with the same key replaces the earlier",
         "7\tseven\t\t\t\t\t\n07\tagain\t\t\t\t\t\n",
         {"the key \"07\" is the same key as the row at line 3; this row at line 4 replaces it (at t:4:1)"},
         [&](auto& t) {
             EXPECT_EQ(only(t, 7).name, "again");
             EXPECT_EQ(only(t, 7).line, 4);
         }},
        {"a first cell repeated as written keeps the earlier row",
         "7\tseven\t\t\t\t\t\n7\tagain\t\t\t\t\t\n",
         {"ParseTable key repeated, name:t, key:\"7\", line:4 (the first cell repeats the row at line 3, which is kept; "
          "this row is dropped) (at t:4:1)"},
         [&](auto& t) { EXPECT_EQ(only(t, 7).name, "seven"); }},
        {"an unknown enumeration name stores the value 0",
         "1\tone\t\t\t\tHuge\t\n",
         {"字段名kind:填写错误 Size枚举不存在Huge这个值, 将返回一个默认值 (\"Huge\" is not a Size (Small, Big, Giant); "
          "Small is stored) (at t:3:10)"},
         [&](auto& t) { EXPECT_EQ(only(t, 1).kind, Size::Small); }},
        {"a number the enumeration does not list is kept",
         "1\tone\t\t\t\t7\t\n",
         {},
         [&](auto& t) { EXPECT_EQ(static_cast<int32_t>(only(t, 1).kind), 7); }},
        {"a letter in a number cell stores 0",
         "1\tone\t4x\t2,5\t\t\t\n",
         {"column \"count\" of RefThing: \"4x\" is not a whole number (32-bit); 0 is stored (at t:3:7)",
          "column \"ratio\" of RefThing: \"2,5\" is not a number; 0 is stored (at t:3:10)"},
         [&](auto& t) {
             // A cell is read whole or not at all: "4x" does not give 4, and the comma in "2,5" is
             // not taken as a decimal point.
             EXPECT_EQ(only(t, 1).count, 0);
             EXPECT_EQ(only(t, 1).ratio, 0.0f);
         }},
        {"a key of letters stores the row under 0",
         "abc\tletters\t\t\t\t\t\n",
         {"column \"id\" of RefThing: \"abc\" is not a whole number (32-bit); 0 is stored (at t:3:1)"},
         [&](auto& t) { EXPECT_EQ(only(t, 0).name, "letters"); }},
        {"a row of one cell is a blank row and skipped",
         "lonely\n1\tone\t\t\t\t\t\n",
         {"这是一个空行,表:t , 行:3 (a row of one cell and no tabs in a table of 7 columns is a blank row; it is skipped) "
          "(at t:3:1)"},
         [&](auto& t) { EXPECT_EQ(only(t, 1).line, 3) << "the second pass counts the rows it is given"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        RefTable<int32_t, RefThing> table;
        engine::ScopedLogCapture log;
        // The capture is already open when Parse runs, so `want` holds messages from both passes,
        // those of the first coming first.
        D2TableMgr::LoadByTable<int32_t, RefThing>(table, Parse(head + c.rows));
        std::vector<std::string> want = c.logged;
        want.push_back("LoadTable:<thing> end !!! cnt:" + std::to_string(table.size()));
        EXPECT_EQ(log.Texts(), want);
        c.check(table);
    }
}

// The blank line between the rows is left out of the row count but not out of the place. The
// second row is therefore row 4 in the message's own text, yet its place is t:5:1, the true line
// in the file.
TEST_F(TableLoadTest, AMissingColumnIsReportedForEachRowAndAMissingEnumerationColumnDropsEveryRow) {
    RefTable<int32_t, RefThing> table;
    engine::ScopedLogCapture log;
    D2TableMgr::LoadByTable<int32_t, RefThing>(table, Parse("d\nid\tname\n1\tx\n\n2\ty\n"));
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(log.Count("表\"RefThing\"：第3行第count列数据填写错误:  (RefThing reads the column \"count\", which the field "
                        "names lack; 0 is used) (at t:3:1)"),
              1u);
    // This is the message that decides the row's fate: the missing "count" before it was
    // survivable, but here the row is dropped, and a second message then names the dropped row.
    EXPECT_EQ(log.Count("表\"RefThing\"：第4行第kind列数据填写错误:  (RefThing reads the column \"kind\", which the field "
                        "names lack; the row is dropped) (at t:5:1)"),
              1u);
    EXPECT_EQ(log.Count("thing表第3行解析错误 字段填写错误或是枚举不存在或是存在空行 (the row is dropped) (at t:3:1)"), 1u);
    EXPECT_EQ(log.Count("thing表第4行解析错误 字段填写错误或是枚举不存在或是存在空行 (the row is dropped) (at t:5:1)"), 1u);
    EXPECT_TRUE(log.Contains("LoadTable:<thing> end !!! cnt:0"));
}

TEST_F(TableLoadTest, AFieldListAfterTheFirstRowIsReportedAndTheTableIsEmpty) {
    engine::ScopedLogCapture log;
    auto t = D2TableMgr::LoadTableByText("t", "d\n\t \n1\tx\n", 2, 3);
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"ParseTable fieldCnt null(fieldLine: 2), name: t (a row comes before "
                                                     "the field names; the table is not read) (at t:3:1)"}));
}

TEST_F(TableLoadTest, EnumerationKeysParseByNameOrNumberAndOtherwiseFailTheRow) {
    RefTable<Size, RefSized> table;
    engine::ScopedLogCapture log;
    // Four rows, three kept: "big" matches by name whatever its case, "2" is Giant by number, and
    // 7 is kept though unlisted. "nope" is neither a name nor a number and loses its row, whereas
    // a whole-number key that can't be read files its row under 0.
    D2TableMgr::LoadByTable<Size, RefSized>(table, Parse("d\nsize\tlabel\nbig\tB\n2\tG\nnope\tN\n7\tS\n"));
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ((*table.Find(Size::Big))->label, "B");
    EXPECT_EQ((*table.Find(Size::Giant))->label, "G");
    ASSERT_NE(table.Find(static_cast<Size>(7)), nullptr) << "a number the enumeration does not list is kept";
    EXPECT_EQ((*table.Find(static_cast<Size>(7)))->label, "S");
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "Requested value 'nope' was not found. (the key \"nope\" is not a Size) (at t:5:1)",
                               "sized表第5行解析错误 字段填写错误或是枚举不存在或是存在空行 (the row is dropped) (at t:5:1)",
                               "LoadTable:<sized> end !!! cnt:3"}));
}

// RefSized has no table in the test content. The load still runs to its end line with a count of
// 0, and the pending count must return to 0, or a routine waiting for it would never end.
TEST_F(TableLoadTest, AMissingTableIsLoggedAndEmpty) {
    RefTable<Size, RefSized> table;
    engine::ScopedLogCapture log;
    TestRefMgr::Instance().LoadGeneric<Size, RefSized>(table);
    EXPECT_TRUE(log.Contains("Failed Load_RefData from refdata/sized"));
    EXPECT_TRUE(log.Contains("LoadTable:<sized> end !!! cnt:0"));
    EXPECT_EQ(TestRefMgr::pendings, 0);
}

TEST_F(TableLoadTest, RoutineLoadEndsWhenNothingIsPending) {
    RefThing::cacheMap().clear();
    // The map is full as soon as Coroutine returns, without a frame being stepped, and the handle
    // is no longer running.
    auto h = CoDelegator::Coroutine(TestRefMgr::Instance().Co_LoadGeneric<int32_t, RefThing>(RefThing::cacheMap()));
    EXPECT_EQ(RefThing::cacheMap().size(), 3u);
    EXPECT_FALSE(CoDelegator::Instance()->IsRunning(h));
}

// The first half must stay silent: empty text is a valid value, surrounding spaces are trimmed,
// and names and truth values ignore case. Only then come the failures, so the line count below
// belongs to them alone.
TEST(TableValues, ParseValueByType) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(RefBase::ParseValue<int32_t>(""), 0);
    EXPECT_EQ(RefBase::ParseValue<std::string>(""), "");
    EXPECT_EQ(RefBase::ParseValue<std::string>("  hi "), "hi");
    EXPECT_EQ(RefBase::ParseValue<float>("0"), 0.0f);
    EXPECT_EQ(RefBase::ParseValue<float>(" 2.25 "), 2.25f);
    EXPECT_EQ(RefBase::ParseValue<bool>("TRUE"), true);
    // Too large for 32 bits, so it shows that the 64-bit type is parsed at its full width.
    EXPECT_EQ(RefBase::ParseValue<int64_t>("9000000000"), 9000000000LL);
    EXPECT_EQ(RefBase::ParseValue<Size>("giant"), Size::Giant);
    EXPECT_TRUE(log.Lines().empty());
    // EXPECT_FALSE here means that no value came back, which is not the same as a value of 0 or
    // false. The getters are what turn such a failure into a stored default.
    EXPECT_FALSE(RefBase::ParseValue<int32_t>("1.5"));
    // A number beyond the 32-bit range fails; it is neither wrapped nor cut to the limit.
    EXPECT_FALSE(RefBase::ParseValue<int32_t>("99999999999"));
    EXPECT_FALSE(RefBase::ParseValue<bool>("yes"));
    EXPECT_FALSE(RefBase::ParseValue<Size>("Tiny"));
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(log.Contains("ParseValue type:Boolean, value:yes, failed:"));
}

TEST(TableValues, ListsFromAGivenTextAndSeparator) {
    // No row is loaded into this record: with a separator given, the first argument is the list
    // text itself and not a column name.
    RefThing r;
    engine::ScopedLogCapture log;
    EXPECT_EQ(r.GetList<int32_t>("1,2,3", ','), (std::vector<int32_t>{1, 2, 3}));
    // An empty text passed this way is logged, though the list is simply empty; an empty list cell
    // in a loaded row passes without a message.
    EXPECT_TRUE(r.GetList<int32_t>("", ',').empty());
    EXPECT_TRUE(log.Contains("原字符串：为空 (the list text is empty)"));
    EXPECT_EQ(r.GetList<int32_t>("1,z", ','), (std::vector<int32_t>{1, 0}));
    EXPECT_TRUE(log.Contains("字符串转换失败,原字符串为1,z (\"z\" is not a whole number (32-bit); 0 is used)"));
}

}  // namespace
