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

TEST(TableFirstPass, RowsAreKeptInFileOrderWithShortRowsFilled) {
    auto t = Parse("d\nid\ta\tb\n9\tx\n3\tp\tq\textra\n5\t\t  r  \n");
    std::vector<std::string> keys;
    for (auto& [k, row] : t) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"9", "3", "5"}));
    EXPECT_EQ(t.Find("9")->at("b"), "");
    EXPECT_EQ(t.Find("3")->size(), 3u) << "cells beyond the last field are ignored";
    EXPECT_EQ(t.Find("5")->at("b"), "r");
}

TEST(TableFirstPass, BlankRowsAndRepeatedKeysAreReported) {
    struct Case { const char* text; size_t rows; const char* message; };
    const Case cases[] = {
        {"d\nid\n1\n2\n", 2, nullptr},                                      // one field: one cell is a row
        {"d\nid\ta\tb\n1\tx\tz\nlonely\n", 1, "这是一个空行,表:t , 行:4"},   // one cell, three fields
        {"d\nid\ta\n1\tx\n1\ty\n", 1, "ParseTable repeated key, table:t, key:1, line:4"},
        {"d\n \nid\ta\n1\tx\n", 0, "ParseTable fieldCnt null(fieldLine: 2), name: t"},  // blank line 2
        {"d\nid\ta\n \t \n\n\n1\tx\n", 1, nullptr},  // blank lines skipped; empty ones dropped
    };
    for (auto& c : cases) {
        engine::ScopedLogCapture log;
        auto t = Parse(c.text);
        EXPECT_EQ(t.size(), c.rows) << c.text;
        if (c.message)
            EXPECT_TRUE(log.Contains(c.message)) << c.text << " logged: " << (log.Lines().empty() ? "" : log.Lines()[0].text);
        else
            EXPECT_TRUE(log.Lines().empty()) << c.text;
    }
    // The first of two rows that repeat a key is kept.
    auto t = Parse("d\nid\ta\n1\tfirst\n1\tsecond\n");
    EXPECT_EQ(t.Find("1")->at("a"), "first");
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
    auto lone = Parse(std::string("d\nid\ta\n1\tx\r2\ty\n"));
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

TEST_F(TableLoadTest, LoadGenericReadsEveryColumnKindWithItsMessages) {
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
    auto two = RefThing::GetRef(2);
    EXPECT_EQ(two->count, 0);
    EXPECT_FALSE(two->flag);
    EXPECT_EQ(two->kind, Size::Small);
    EXPECT_TRUE(two->parts.empty());
    auto three = RefThing::GetRef(3);
    EXPECT_EQ(three->count, 0) << "an integer that does not parse is 0, silently";
    EXPECT_EQ(three->kind, Size::Small);
    EXPECT_EQ(three->parts, (std::vector<int32_t>{4, 0, 0}));
    const std::vector<std::string> want = {
        "LoadTable:<thing> start ...",
        "表\"RefThing\"：第5行第flag列数据填写错误: maybe",
        "字段名kind:填写错误 Size枚举不存在Huge这个值, 将返回一个默认值",
        "ParseValue type:Int32, value:y, failed: Input string was not in a correct format.",
        "表\"RefThing\"：第5行第parts列数据填写错误: y",
        "LoadTable:<thing> end !!! cnt:3",
    };
    EXPECT_EQ(log.Texts(), want);
    EXPECT_EQ(RefThing::GetRef(42), nullptr);
    EXPECT_TRUE(log.Contains("error RefThing key:42"));
}

TEST_F(TableLoadTest, KeysParseAsTheKeyTypeAndLaterRowsReplaceEarlierOnes) {
    RefTable<int32_t, RefThing> table;
    engine::ScopedLogCapture log;
    auto info = Parse("d\nid\tname\tcount\tratio\tflag\tkind\tparts\n7\tseven\n07\tagain\nabc\tletters\n");
    D2TableMgr::LoadByTable<int32_t, RefThing>(table, info);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ((*table.Find(7))->name, "again");
    EXPECT_EQ((*table.Find(7))->line, 4);
    EXPECT_EQ((*table.Find(0))->name, "letters");
}

TEST_F(TableLoadTest, AMissingColumnIsReportedAndAMissingEnumerationColumnDropsEveryRow) {
    RefTable<int32_t, RefThing> table;
    engine::ScopedLogCapture log;
    D2TableMgr::LoadByTable<int32_t, RefThing>(table, Parse("d\nid\tname\n1\tx\n2\ty\n"));
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(log.Contains("表\"RefThing\"：第3行第count列数据填写错误: "));
    EXPECT_TRUE(log.Contains("thing表第3行解析错误 字段填写错误或是枚举不存在或是存在空行"));
    EXPECT_TRUE(log.Contains("thing表第4行解析错误 字段填写错误或是枚举不存在或是存在空行"));
    EXPECT_TRUE(log.Contains("LoadTable:<thing> end !!! cnt:0"));
}

TEST_F(TableLoadTest, EnumerationKeysParseByNameOrNumberAndOtherwiseFailTheRow) {
    RefTable<Size, RefSized> table;
    engine::ScopedLogCapture log;
    D2TableMgr::LoadByTable<Size, RefSized>(table, Parse("d\nsize\tlabel\nbig\tB\n2\tG\nnope\tN\n"));
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ((*table.Find(Size::Big))->label, "B");
    EXPECT_EQ((*table.Find(Size::Giant))->label, "G");
    EXPECT_TRUE(log.Contains("sized表第5行解析错误"));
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
    EXPECT_EQ(RefThing::cacheMap().size(), 3u);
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
    EXPECT_TRUE(log.Contains("原字符串：为空"));
    EXPECT_EQ(r.GetList<int32_t>("1,z", ','), (std::vector<int32_t>{1, 0}));
    EXPECT_TRUE(log.Contains("字符串转换失败,原字符串为1,z"));
}

}  // namespace
