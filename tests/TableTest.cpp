// The table parser: the text format, both passes, the getters and their messages.
#include <gtest/gtest.h>

#include "Data/BaseRefDataMgr.h"
#include "Data/D2TableMgr.h"
#include "Frame/CoDelegator.h"
#include "TestSupport.h"

namespace {

enum class Size : int32_t { Small = 0, Big = 1, Giant = 2 };
}
MUNCHLANE_ENUM_NAMES(Size, "Size", {Size::Small, "Small"}, {Size::Big, "Big"}, {Size::Giant, "Giant"});

namespace {

class RefThing : public RefRecord<RefThing, int32_t> {
public:
    static constexpr std::string_view TypeName = "RefThing";
    std::string GetFirstKeyName() const override { return "id"; }
    void LoadByLine(const RowMap& v, int l) override {
        RefBase::LoadByLine(v, l);
        id = GetInt("id");
        name = GetString("name");
        count = GetInt("count");
        ratio = GetFloat("ratio");
        flag = GetBool("flag");
        kind = GetEnum<Size>("kind");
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
    std::string GetFirstKeyName() const override { return "size"; }
    void LoadByLine(const RowMap& v, int l) override {
        RefBase::LoadByLine(v, l);
        label = GetString("label");
    }
    std::string label;
};

class TestRefMgr : public BaseRefDataMgr<TestRefMgr> {};

TableInfo Parse(const std::string& text) { return D2TableMgr::LoadTableByText("t", text, 2, 3); }

TEST(TableFirstPass, ASingleLineTableIsEmptyAndSilent) {
    engine::ScopedLogCapture log;
    EXPECT_TRUE(Parse("only a description").empty());
    EXPECT_TRUE(Parse("").empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(TableFirstPass, WindowsLineEndsParseLikeLineFeeds) {
    auto unix = Parse("desc\nid\tname\n1\tone\n2\ttwo\n");
    auto windows = Parse("desc\r\nid\tname\r\n1\tone\r\n2\ttwo\r\n");
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows.Find("1")->at("name"), "one");
    EXPECT_EQ(windows.Find("2")->at("name"), unix.Find("2")->at("name"));
}

TEST(TableFirstPass, RowsAreKeptInFileOrderAndRowsOfTheWrongWidthAreSkipped) {
    engine::ScopedLogCapture log;
    auto t = Parse("d\nid\ta\tb\n9\tx\ty\n3\tp\tq\textra\n5\t\t  r  \n1\tshort\n4\tm\tn\n");
    std::vector<std::string> keys;
    for (auto& [k, row] : t) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"9", "5", "4"}));
    EXPECT_EQ(t.Find("5")->at("a"), "") << "an empty cell is the empty text";
    EXPECT_EQ(t.Find("5")->at("b"), "r");
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "t:4:7: the row has 4 cells for 3 columns (\"extra\" is beyond the last column \"b\"); "
                               "the row is skipped",
                               "t:6:8: the row has 2 cells for 3 columns (no cell for \"b\"); the row is skipped"}));
    // Where each kept row and its cells stand, as an editor counts.
    ASSERT_EQ(t.source.rows.size(), 3u);
    EXPECT_EQ(t.source.rows[1].line, 5);
    EXPECT_EQ(t.source.rows[1].columns, (std::vector<int>{1, 3, 6}));
}

TEST(TableFirstPass, AnyBytesAreParsedOrReportedNeverACrash) {
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 7919) & 0xFF));
    std::string huge = "d\nid\ta\n1\t" + std::string(1 << 20, 'x') + "\n";
    engine::ScopedLogCapture log;
    Parse(binary);
    Parse(std::string("d\nid\ta\n1\tx\r2\ty\n"));  // a lone carriage return stays inside the line
    auto big = Parse(huge);
    EXPECT_EQ(big.Find("1")->at("a").size(), 1u << 20);
    auto lone = Parse(std::string("d\nid\ta\n1\tx\r2\n"));
    EXPECT_EQ(lone.Find("1")->at("a"), "x\r2") << "trimmed at the ends only";
}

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

TEST_F(TableLoadTest, LoadGenericReadsEveryColumnKindAndSkipsARowWithACellOfTheWrongKind) {
    engine::ScopedLogCapture log;
    TestRefMgr::Instance().LoadGeneric<int32_t, RefThing>(RefThing::cacheMap());
    auto& map = RefThing::cacheMap();
    ASSERT_EQ(map.size(), 2u);
    auto one = RefThing::GetRef(1);
    EXPECT_EQ(one->name, "one");
    EXPECT_EQ(one->count, 5);
    EXPECT_FLOAT_EQ(one->ratio, 0.5f);
    EXPECT_TRUE(one->flag);
    EXPECT_EQ(one->kind, Size::Big);
    EXPECT_EQ(one->parts, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(one->line, 3);
    auto two = RefThing::GetRef(2);  // empty cells give each kind's default
    EXPECT_EQ(two->count, 0);
    EXPECT_FALSE(two->flag);
    EXPECT_EQ(two->kind, Size::Small);
    EXPECT_TRUE(two->parts.empty());
    // Row 3 holds a cell of the wrong kind in four columns: each is reported at its cell.
    const std::vector<std::string> want = {
        "LoadTable:<thing> start ...",
        "refdata/thing.tsv:5:9: column \"count\" of RefThing: \"x\" is not a whole number (32-bit); the row is skipped",
        "refdata/thing.tsv:5:15: column \"flag\" of RefThing: \"maybe\" is not True or False; the row is skipped",
        "refdata/thing.tsv:5:21: column \"kind\" of RefThing: \"Huge\" is not a Size (Small, Big, Giant); the row is skipped",
        "refdata/thing.tsv:5:28: column \"parts\" of RefThing: \"y\" in the list \"4;y;\" is not a whole number (32-bit); "
        "the row is skipped",
        "LoadTable:<thing> end !!! cnt:2",
    };
    EXPECT_EQ(log.Texts(), want);
    EXPECT_EQ(RefThing::GetRef(3), nullptr);
    EXPECT_TRUE(log.Contains("error RefThing key:3"));
}

TEST_F(TableLoadTest, KeysParseAsTheKeyTypeAndARepeatedKeyIsReported) {
    RefTable<int32_t, RefThing> table;
    engine::ScopedLogCapture log;
    auto info = Parse("d\nid\tname\tcount\tratio\tflag\tkind\tparts\n7\tseven\t\t\t\t\t\n07\tagain\t\t\t\t\t\n"
                      "abc\tletters\t\t\t\t\t\n");
    D2TableMgr::LoadByTable<int32_t, RefThing>(table, info);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ((*table.Find(7))->name, "seven") << "the first of two rows with the same key is kept";
    EXPECT_EQ((*table.Find(7))->line, 3);
    EXPECT_TRUE(log.Contains("t:4:1: the key \"07\" is the same key as the row at line 3; this row is skipped"));
    EXPECT_TRUE(log.Contains("t:5:1: column \"id\" of RefThing: \"abc\" is not a whole number (32-bit); the row is skipped"));
}

TEST_F(TableLoadTest, AMissingColumnIsReportedOnceAndAMissingEnumerationColumnDropsEveryRow) {
    RefTable<int32_t, RefThing> table;
    engine::ScopedLogCapture log;
    D2TableMgr::LoadByTable<int32_t, RefThing>(table, Parse("d\nid\tname\n1\tx\n2\ty\n"));
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(log.Count("t:2:8: RefThing reads the column \"count\", which the field names lack; every row reads it as empty"), 1u);
    EXPECT_EQ(log.Count("t:2:8: RefThing reads the column \"kind\", which the field names lack; every row is skipped"), 1u);
    EXPECT_TRUE(log.Contains("LoadTable:<thing> end !!! cnt:0"));
}

TEST_F(TableLoadTest, EnumerationKeysParseByNameOrNumberAndOtherwiseFailTheRow) {
    RefTable<Size, RefSized> table;
    engine::ScopedLogCapture log;
    D2TableMgr::LoadByTable<Size, RefSized>(table, Parse("d\nsize\tlabel\nbig\tB\n2\tG\nnope\tN\n7\tS\n"));
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ((*table.Find(Size::Big))->label, "B");
    EXPECT_EQ((*table.Find(Size::Giant))->label, "G");
    EXPECT_TRUE(log.Contains("t:5:1: column \"size\" of RefSized: \"nope\" is not a Size (Small, Big, Giant); the row is skipped"));
    EXPECT_TRUE(log.Contains("t:6:1: column \"size\" of RefSized: \"7\" is not a Size")) << "a number that names no value";
}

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
    auto h = CoDelegator::Coroutine(TestRefMgr::Instance().Co_LoadGeneric<int32_t, RefThing>(RefThing::cacheMap()));
    EXPECT_EQ(RefThing::cacheMap().size(), 2u);
    EXPECT_FALSE(CoDelegator::Instance()->IsRunning(h));
}

TEST(TableValues, ParseValueByType) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(RefBase::ParseValue<int32_t>(""), 0);
    EXPECT_EQ(RefBase::ParseValue<std::string>(""), "");
    EXPECT_EQ(RefBase::ParseValue<std::string>("  hi "), "hi");
    EXPECT_EQ(RefBase::ParseValue<float>("0"), 0.0f);
    EXPECT_EQ(RefBase::ParseValue<float>(" 2.25 "), 2.25f);
    EXPECT_EQ(RefBase::ParseValue<bool>("TRUE"), true);
    EXPECT_EQ(RefBase::ParseValue<int64_t>("9000000000"), 9000000000LL);
    EXPECT_EQ(RefBase::ParseValue<Size>("giant"), Size::Giant);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(RefBase::ParseValue<int32_t>("1.5"));
    EXPECT_FALSE(RefBase::ParseValue<int32_t>("99999999999"));
    EXPECT_FALSE(RefBase::ParseValue<bool>("yes"));
    EXPECT_FALSE(RefBase::ParseValue<Size>("Tiny"));
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(log.Contains("ParseValue type:Boolean, value:yes, failed:"));
}

TEST(TableValues, ListsFromAGivenTextAndSeparator) {
    RefThing r;
    engine::ScopedLogCapture log;
    EXPECT_EQ(r.GetList<int32_t>("1,2,3", ','), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(r.GetList<int32_t>("", ',').empty());
    EXPECT_TRUE(log.Contains("the list text is empty"));
    EXPECT_EQ(r.GetList<int32_t>("1,z", ','), (std::vector<int32_t>{1, 0}));
    EXPECT_TRUE(log.Contains("\"z\" in the list \"1,z\" is not a whole number (32-bit); 0 is used"));
}

}  // namespace
