// The shipped tables and layouts, the content checker, layouts across files, languages and names.
#include <gtest/gtest.h>

#include <fstream>

#include "Data/ColorMgr.h"
#include "Data/ContentChecker.h"
#include "Data/GetStringMgr.h"
#include "Data/JsonMgr.h"
#include "Data/LangProxy.h"
#include "Data/LanguageMgr.h"
#include "Data/RefBlock.h"
#include "Data/RefDataMgr.h"
#include "Data/RefLanguage.h"
#include "Data/RefLevel.h"
#include "Data/RefProp.h"
#include "Data/RefUnits.h"
#include "Frame/LocalSave.h"
#include "Frame/NumberFormat.h"
#include "Frame/Send.h"
#include "Boot/PlaySession.h"
#include "TestSupport.h"
#include "UI/WindowMgr.h"
#include "engine/Log.h"
#include "engine/TextRaster.h"
#include "UI/Util.h"

namespace fs = std::filesystem;

namespace {

// Feeds the loaders shipped, broken and partial content and checks what they keep, what they skip
// and what they log. EngineOn builds an engine over content roots in order of priority, so a test
// folder can stand ahead of the shipped content and replace single files of it. Results are then
// read from singletons such as JsonMgr and from the static row caches. Those and the environment
// variables live as long as the process, so a test sets up the ones it depends on before it reads
// them. Two tests run the simulator program instead and check its output and exit code.
std::unique_ptr<engine::Engine> EngineOn(std::vector<fs::path> roots) {
    BootOptions o;
    o.contentRoots = std::move(roots);
    return GameBoot::MakeEngine(std::move(o));
}

TEST(ContentChecker, TheShippedContentHasNoProblems) {
    auto eng = EngineOn({GameBoot::ShippedContent()});
    auto problems = ContentChecker::Check(*eng);
    std::string all;
    // Joined into one text so that a failure shows the whole list at once.
    for (auto& p : problems) all += p.ToString() + "\n";
    EXPECT_TRUE(problems.empty()) << all;
    // Guards against an empty pass: a check that loaded no layouts would have no layout problems
    // to report either.
    EXPECT_GE(JsonMgr::Current()->levelDic.size(), 30u);
}

// One fixture per kind of mistake a designer makes (tests/content-broken): each problem with its
// exact place and message, and nothing else.
TEST(ContentChecker, EachKindOfFaultIsReportedWithItsPlace) {
    // The broken folder comes first so its files win, and the shipped content fills in the rest;
    // without it the list would also name every template the broken folder lacks.
    auto eng = EngineOn({fs::path(TestContent()).parent_path() / "content-broken", GameBoot::ShippedContent()});
    auto problems = ContentChecker::Check(*eng);
    // Most entries give file, line and column before the message. Level numbers run on through
    // unreadable entries: level 13 has no layout, yet the next one is still level 14. Level 9
    // shows the food rule: 6 animals at three each need 18 items, and 21 are there. Level 1 shows
    // the shape rule: 7 cells cannot fill rows of 3.
    const std::vector<std::string> wants = {
        "refdata/shop.tsv:3:1: 表\"RefShop\"：第3行第Param列数据填写错误:  (RefShop reads the column \"Param\", which the field names lack; 0 is used)",
        "refdata/shop.tsv:4:1: 表\"RefShop\"：第4行第Param列数据填写错误:  (RefShop reads the column \"Param\", which the field names lack; 0 is used)",
        "refdata/level.tsv:4:1: column \"Level\" of RefLevel: \"x8\" is not a whole number (32-bit); 0 is stored",
        "refdata/level.tsv:5:5: warning: the row has 3 cells for 2 columns; \"extra\" beyond the last column \"FloorIndex\" is ignored",
        "refdata/level.tsv:6:1: 这是一个空行,表:level , 行:6 (a row of one cell and no tabs in a table of 2 columns is a blank row; it is skipped)",
        "refdata/prop.tsv: no row for the booster Recover",
        "refdata/prop.tsv:4:1: prop表第4行解析错误 字段填写错误或是枚举不存在或是存在空行 (the row is dropped)",
        "refdata/prop.tsv:4:15: column \"Price\" of RefProp is empty; it needs a number; the row is dropped",
        "refdata/prop.tsv:5:10: column \"UnlockLevel\" of RefProp: \"x8\" is not a whole number (32-bit); 0 is stored",
        "refdata/color.tsv:4:1: 这是一个空行,表:color , 行:4 (a row of one cell and no tabs in a table of 6 columns is a blank row; it is skipped)",
        "refdata/color.tsv:6:1: ParseTable key repeated, name:color, key:\"1\", line:5 (the first cell repeats the row at line 3, which is kept; this row is dropped)",
        "refdata/guide.tsv:4:5: 字段名GuideAnimType:填写错误 GuideAnimType枚举不存在Wobble这个值, 将返回一个默认值 (\"Wobble\" is not a GuideAnimType (AnimalClick, Magnet, Recover, Switch, Balloon, Mask, Portal, Obstacle, Slot); AnimalClick is stored)",
        "refdata/guide.tsv:5:3: guide 3 is shown at level 99, which has no layout",
        "refdata/park.tsv:4:8: building 2 has VisitCount 0, below 1",
        "refdata/floor.tsv:4:3: floor 2 names the template \"3x9_9\", but there is no Prefab/Floor/3x9_9",
        "Prefab/Floor/Broken.json:5:34: Broken/Broken/Tile: \"position\" must be an array of 3 numbers",
        "Json/Broken_Bad.json:2:1: not JSON: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal; the file's levels have no layout",
        "Json/Broken_Layouts.json:11:14: level 1: \"b_t\" has 7 cells, not a multiple of bx = 3",
        "Json/Broken_Layouts.json:69:14: level 2: \"b_t\" is empty",
        "Json/Broken_Layouts.json:113:8: level 3: cell 4 has the code 1, which is not a cell",
        "Json/Broken_Layouts.json:196:18: level 4: 1 portal cells but only 0 tubes",
        "Json/Broken_Layouts.json:253:10: level 5: tube 0 has the colour code 12, outside 4 to 10",
        "Json/Broken_Layouts.json:303:8: level 6: food item 18 has the colour code 13, outside 5 to 11",
        "Json/Broken_Layouts.json:304:8: level 6: food item 19 has the colour code 13, outside 5 to 11",
        "Json/Broken_Layouts.json:305:8: level 6: food item 20 has the colour code 13, outside 5 to 11",
        "Json/Broken_Layouts.json:332:14: level 7: \"b_o\" has 5 entries for 6 cells",
        "Json/Broken_Layouts.json:377:8: level 8: an empty cell comes before every animal in row order, so the level would be won while it is built",
        "Json/Broken_Layouts.json:442:14: level 9: colour 0: 21 food items for 6 animals (three each)",
        "Json/Broken_Layouts.json:481:13: level 10: no floor template Prefab/Floor/2x3_3 for this shape",
        "Json/Broken_Layouts.json:531:17: entry 10 has no element in \"o_levels\"; level 11 has no layout",
        "Json/JsonSettings.json:1:44: the layout file \"Json/Missing\" is missing; its levels have no layout",
        "Json/Broken_More.json:4:58: level 12: tube 0 has no \"tube_colors\": its portal releases nothing",
        "Json/Broken_More.json:5:34: o_list[1].level.o_levels[0].bx must be a whole number (32-bit), not a string; level 13 has no layout",
        "Json/Broken_More.json:7:35: level 14: colour 0: 13 food items for 4 animals (three each)",
        "Json/Broken_More.json:7:35: level 14: colour 1: 5 food items for 2 animals (three each)",
        "Json/Broken_Huge.json:1:44: not JSON: number overflow parsing '1e999'; the file's levels have no layout",
        "Atlas/Bad.json: sprite \"ghost\": the atlas page Art/Sprites has no drawing \"NoSuchDrawing\"",
        "Atlas/Bad.json:4:29: sprite \"coin\": pictures come from an atlas page (\"page\"); \"emoji\" is not read and the sprite is drawn plain",
        "Atlas/Bad.json:5:3: every sprite needs a \"name\" string; this one is left out",
        "Atlas/Bad.json:6:28: sprite \"wide\" needs \"size\" as [width, height]",
        "Materials/Bad.json:3:11: \"color\" must be an array of 3 or 4 numbers; white is used",
        "Materials/Bad.json:4:13: \"texture\" must be a string; the material has none",
        "Materials/NoKind.json: not a template, scene, material, atlas or page: its \"kind\" is missing or unknown",
    };
    std::vector<std::string> got;
    for (auto& p : problems) got.push_back(p.ToString());
    // Whole lists are compared, so an extra, missing, reworded or reordered problem fails the
    // test.
    EXPECT_EQ(got, wants);
}

// A copy of the shipped content without the given files (names under content/, without ".json").
void ContentWithout(const fs::path& copy, const std::vector<std::string>& gone) {
    // The copy leaves the shipped folder untouched, since the removals below happen only in the
    // copy.
    fs::copy(GameBoot::ShippedContent(), copy, fs::copy_options::recursive);
    // A name that matches no file fails here, so a misspelt entry cannot leave the content
    // complete by accident. ASSERT returns from this helper only, which is why the helper must
    // return void.
    for (auto& g : gone) ASSERT_TRUE(fs::remove(copy / (g + ".json"))) << g;
}

// The templates the game opens by name (each window's, the animals', the foods', the world's) are
// looked for by the checker, not first found missing by a player.
TEST(ContentChecker, EveryTemplateTheGameOpensByNameIsLookedFor) {
    TempDir tmp;
    ContentWithout(tmp / "content", {"ui/Win_ChangeMaskWindow", "ui/Win_MainWindow", "ui/Win_SuccessWindow",
                                     "ui/Win_TopWindow", "Prefab/World/World", "Prefab/Animal/Animal_Dog",
                                     "Prefab/Food/bone", "Prefab/Guide/MagnetGuide"});
    // Set before the engine is made, so the checker also meets a missing font, which becomes the
    // first expected problem.
    setenv("MUNCHLANE_FONT", "/no/such/font.ttf", 1);
    // The copy is the only root; with the shipped content behind it the removed templates would be
    // found there.
    auto eng = EngineOn({tmp / "content"});
    std::vector<std::string> got;
    for (auto& p : ContentChecker::Check(*eng)) got.push_back(p.ToString());
    unsetenv("MUNCHLANE_FONT");
    // The order is the checker's, not that of the removals above: SuccessWindow is reported before
    // MainWindow, and the world template comes last.
    const std::vector<std::string> wants = {
        "/no/such/font.ttf: the text font is missing (Debian fonts-dejavu-core); text falls back to another installed face",
        "ui/Win_ChangeMaskWindow.json: the template is missing; it is opened by name for the window ChangeMaskWindow",
        "ui/Win_SuccessWindow.json: the template is missing; it is opened by name for the window SuccessWindow",
        "ui/Win_MainWindow.json: the template is missing; it is opened by name for the window MainWindow",
        "ui/Win_TopWindow.json: the template is missing; it is opened by name for the window TopWindow",
        "Prefab/Animal/Animal_Dog.json: the template is missing; it is opened by name for the animal of colour 1",
        "Prefab/Food/bone.json: the template is missing; it is opened by name for the food of colour 1",
        "Prefab/Guide/MagnetGuide.json: the template is missing; it is opened by name for the Magnet guide",
        "Prefab/World/World.json: the template is missing; it is opened by name for every level",
    };
    EXPECT_EQ(got, wants);
}

// Without the transition mask's window the screens change without it, and the log says why.
TEST(MissingContent, AStartWithoutTheTransitionMaskPlaysOnAndSaysSo) {
    TempDir tmp;
    ContentWithout(tmp / "content", {"ui/Win_ChangeMaskWindow"});
    // PlaySession::Boot is given no content roots in its options here, so the reduced copy is
    // passed through the environment, which must be set before the boot.
    setenv("MUNCHLANE_CONTENT", (tmp / "content").c_str(), 1);
    // Capture starts before the boot so that nothing logged on the way to the battle is lost.
    engine::ScopedLogCapture log;
    PlayOptions o;
    o.fresh = true;
    o.level = 4;
    o.skipGuides = true;
    std::string error;
    auto s = PlaySession::Boot(o, error);
    ASSERT_TRUE(s) << error;
    s->Settle(5);
    // The sign window may or may not be open at this point; if it is, it is closed before the
    // start button is clicked.
    if (WindowMgr::Instance().IsOpen("SignWindow")) ASSERT_TRUE(s->Click("SignWindow", "Root/BG/btnClose", error)) << error;
    ASSERT_TRUE(s->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
    s->Settle(5);
    // Both windows are checked, because a change without the mask must still finish: the battle
    // opens and the main window closes.
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("BattleWindow"));
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("MainWindow"));
    EXPECT_TRUE(log.Contains("the transition mask cannot open (its window is missing); the screen changes without it"));
    unsetenv("MUNCHLANE_CONTENT");
}

// A text font that cannot be opened: the text is drawn with another installed face, and the log
// names both.
TEST(MissingContent, AMissingTextFontFallsBackToAnotherFace) {
    // Must be set before the raster is asked for glyphs below, as that request is what makes it
    // look for its font.
    setenv("MUNCHLANE_FONT", "/no/such/font.ttf", 1);
    engine::ScopedLogCapture log;
    auto& raster = engine::TextRaster::Instance();
    // An empty list means that the fallback face has a glyph for each letter of "Start".
    EXPECT_EQ(raster.MissingGlyphs("Start"), std::vector<uint32_t>{});
    EXPECT_TRUE(log.Contains("text: cannot open the font /no/such/font.ttf (Debian fonts-dejavu-core)"));
    // The path is where Debian installs DejaVu Sans, so this test needs that package on the
    // machine.
    EXPECT_TRUE(log.Contains("; text is drawn with /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    unsetenv("MUNCHLANE_FONT");
}

TEST(ContentChecker, TheRunnerPrintsTheCountAndFailsOnProblems) {
    std::string sim = MUNCHLANE_SIM_PATH;
    // Error output is merged into the pipe, so the exact comparison below also fails on any stray
    // message printed there.
    FILE* p = popen((sim + " --check-content 2>&1").c_str(), "r");
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    // pclose gives the program's wait status; 0 means that it ended normally with exit code 0.
    EXPECT_EQ(pclose(p), 0);
    EXPECT_EQ(out, "0 problems\n");
    std::string broken = (fs::path(TestContent()).parent_path() / "content-broken").string();
    // Only the exit code matters in this run, so its output is thrown away.
    int rc = std::system((sim + " --check-content --content " + broken + " >/dev/null 2>&1").c_str());
    // std::system returns a wait status too, in which exit code 1 appears as 256; WEXITSTATUS
    // takes the code out of it.
    EXPECT_NE(WEXITSTATUS(rc), 0);
}

// Warnings are printed and counted, and alone they do not fail the check: a row with a cell too many
// loads as written.
TEST(ContentChecker, TheRunnerPassesContentWithOnlyWarnings) {
    TempDir tmp;
    fs::create_directories(tmp / "refdata");
    {
        // The shipped table is the starting point, so the added cell is the only difference from
        // content that passes.
        std::ifstream in(GameBoot::ShippedContent() / "refdata" / "park.tsv", std::ios::binary);
        std::string line, text;
        for (int n = 1; std::getline(in, line); ++n) text += line + (n == 3 ? "\tspare" : "") + "\n";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the simulator reads it.
        std::ofstream(tmp / "refdata" / "park.tsv", std::ios::binary) << text;
    }
    FILE* p = popen((std::string(MUNCHLANE_SIM_PATH) + " --check-content --content " + tmp.path().string() + " 2>&1").c_str(), "r");
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    // The exit code stays 0 although a problem is counted, because that problem is a warning.
    EXPECT_EQ(pclose(p), 0) << out;
    EXPECT_NE(out.find("refdata/park.tsv:3:"), std::string::npos) << out;
    EXPECT_NE(out.find(": warning: the row has 5 cells for 4 columns; \"spare\" beyond the last column"), std::string::npos) << out;
    // The total includes warnings, so one warning alone reads as 1 problem, in the singular.
    // Checking the end of the output proves that nothing else was counted.
    EXPECT_TRUE(out.ends_with("1 problem (1 warning)\n")) << out;
}

TEST(Layouts, LevelsAreNumberedAcrossFilesInOrder) {
    auto eng = EngineOn({fs::path(TestContent()).parent_path() / "content-layouts", GameBoot::ShippedContent()});
    JsonMgr* json = JsonMgr::Instance();
    json->ParseJson();
    // The first file holds levels 1 to 3 and the second holds 5 more, which become levels 4 to 8.
    ASSERT_EQ(json->levelDic.size(), 8u);
    EXPECT_EQ(json->LayoutOf(1)->s_level_id, "id1");
    EXPECT_EQ(json->LayoutOf(3)->s_level_id, "id3");
    EXPECT_EQ(json->LayoutOf(4)->s_level_id, "id4") << "the second file continues the numbering";
    EXPECT_EQ(json->LayoutOf(8)->s_level_id, "id8");
    // A number past the last layout gives null, not the last layout again.
    EXPECT_EQ(json->LayoutOf(9), nullptr);
    const o_Levels* l = json->LayoutOf(2);
    EXPECT_EQ(l->Rows(), 4);
    EXPECT_TRUE(l->b_o.empty()) << "an absent b_o leaves every animal normal";
    // The current level is looked up from the saved LEVEL at the time of the call, so no new parse
    // is needed after changing it.
    eng->prefs().SetInt("LEVEL", 5);
    EXPECT_EQ(json->GetCurLevelDic()->s_level_id, "id5");
}

// A layout file that cannot be read keeps its levels: they have no layout, and the files after it
// keep their numbers. How many levels it held is what the level table has beyond the files read.
TEST(Layouts, AFileThatCannotBeReadKeepsTheNumbersOfTheFilesAfterIt) {
    struct Case {
        const char* what;
        // The whole text of the level list file for this case.
        const char* list;
        int tableLevels;  // rows 1..this in the level table (0: none)
        std::vector<std::pair<int, const char*>> layouts;  // level -> s_level_id ("" for none)
        // The highest number given out, counting levels that belong to unreadable files: 20 when
        // the last file is missing and the table reaches 20.
        int lastLevel;
        size_t unread;
    };
    // Json/A holds 3 levels and Json/B holds 5. With a table up to 12, the unread file between
    // them is taken to have 12 - 8 = 4 levels, so 4 to 7 have no layout and B's first, id4, is
    // level 8. With two unread files only their sum is known, 14 - 8 = 6, so the case checks just
    // B, which ends at 14 and starts at 10. When every file is read, a table up to 30 adds nothing
    // and the last level stays 8.
    const Case cases[] = {
        {"a missing file between two", R"(["Json/A", "Json/Missing", "Json/B"])", 12,
         {{3, "id3"}, {4, ""}, {7, ""}, {8, "id4"}, {12, "id8"}, {13, ""}}, 12, 1},
        {"a file that is not JSON between two", R"(["Json/A", "Json/Bad", "Json/B"])", 12,
         {{3, "id3"}, {4, ""}, {7, ""}, {8, "id4"}, {12, "id8"}}, 12, 1},
        {"a file that is not a layout file first", R"(["Json/Array", "Json/A", "Json/B"])", 10,
         {{1, ""}, {2, ""}, {3, "id1"}, {6, "id4"}, {10, "id8"}}, 10, 1},
        {"a missing last file", R"(["Json/A", "Json/B", "Json/Missing"])", 20, {{8, "id8"}, {9, ""}, {20, ""}}, 20, 1},
        {"two missing files: the numbers after the last are sure", R"(["Json/Missing", "Json/A", "Json/Gone", "Json/B"])", 14,
         {{10, "id4"}, {14, "id8"}}, 14, 2},
        {"a table that has no more levels than the files read", R"(["Json/A", "Json/Missing", "Json/B"])", 8,
         {{4, "id4"}, {8, "id8"}}, 8, 1},
        {"no level table", R"(["Json/A", "Json/Missing", "Json/B"])", 0, {{4, "id4"}, {8, "id8"}}, 8, 1},
        {"every file read", R"(["Json/A", "Json/B"])", 30, {{4, "id4"}, {8, "id8"}, {9, ""}}, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case, so that texts added for one case do not reach the next.
        auto eng = EngineOn({fs::path(TestContent()).parent_path() / "content-layouts", GameBoot::ShippedContent()});
        // AddText supplies a resource from memory, here in place of the level list that the
        // content roots hold.
        eng->resources().AddText("Json/JsonSettings", c.list);
        // Two kinds of unreadable file: this one stops in the middle of the JSON, while the next
        // is valid JSON of the wrong shape.
        eng->resources().AddText("Json/Bad", "{\"o_list\": [");
        eng->resources().AddText("Json/Array", "[1, 2]");
        // The row cache is static and would otherwise keep the rows of the previous case.
        RefLevel::cacheMap().clear();
        // Only the fallback row and the highest level's row are stored. The expected numbers
        // therefore depend on the highest level and not on the number of rows, and the fallback
        // row must not be taken for a real level.
        for (int level : {RefLevel::kFallbackLevel, c.tableLevels})
            if (level > 0) {
                auto row = std::make_shared<RefLevel>();
                row->Level = level;
                RefLevel::cacheMap().Set(level, row);
            }
        // Must follow the texts and rows above, so that the list read from here on is this case's.
        JsonMgr::ReloadSettings();
        engine::ScopedLogCapture log;
        JsonMgr* json = JsonMgr::Instance();
        json->ParseJson();
        for (auto [level, id] : c.layouts) {
            const o_Levels* layout = json->LayoutOf(level);
            if (*id) {
                ASSERT_NE(layout, nullptr) << "level " << level;
                EXPECT_EQ(layout->s_level_id, id) << "level " << level;
            } else {
                EXPECT_EQ(layout, nullptr) << "level " << level;
            }
        }
        EXPECT_EQ(json->lastLevel, c.lastLevel);
        EXPECT_EQ(json->unreadFiles, c.unread);
        // A missing file and an unparsable one are logged in different words. Neither phrase
        // contains the other, so adding the two counts does not count a line twice.
        EXPECT_EQ(log.Count("its levels have no layout") + log.Count("the file's levels have no layout"), c.unread)
            << "each file that cannot be read is said once";
    }
}

TEST(Layouts, JsonMgrFollowsTheLevelAndKeepsItsChildren) {
    GameHarness game;
    // Stored before the boot, so the start-up itself picks level 3.
    game.engine().prefs().SetInt("LEVEL", 3);
    game.Boot();
    JsonMgr* json = JsonMgr::Instance();
    EXPECT_EQ(json->Level, 3);
    ASSERT_NE(json->animal, nullptr);
    EXPECT_EQ(json->animal->gameObject().name(), "Animal");
    EXPECT_EQ(json->food->gameObject().name(), "Food");
    game.engine().prefs().SetInt("LEVEL", 4);
    // The saved number is changed first and the message sent after it; the handler then brings
    // both Level and curLv to 4.
    Send::SendMsg(SendType::OnLevelChange);
    EXPECT_EQ(json->Level, 4);
    EXPECT_EQ(json->curLv, 4);
}

TEST(Tables, StartUpLoadsTheTablesInTheirOrder) {
    GameHarness game;
    // Started before the boot, because the tables are loaded during it.
    engine::ScopedLogCapture log;
    game.Boot();
    std::vector<std::string> starts;
    // The prefix "LoadTable:<" is 11 characters long, so the name runs from index 11 up to the
    // '>': in "LoadTable:<shop>" that is at 15, which leaves 4 characters. Lines without "start"
    // are passed over, so each table is listed once.
    for (auto& t : log.Texts())
        if (t.rfind("LoadTable:<", 0) == 0 && t.find("start") != std::string::npos) starts.push_back(t.substr(11, t.find('>') - 11));
    // The order is compared as well as the names, so adding or moving a table in the start-up
    // means changing this list.
    EXPECT_EQ(starts, (std::vector<std::string>{"shop", "units", "level", "floor", "park", "prop", "block", "color",
                                                "guide", "sign", "task", "language", "look"}));
    EXPECT_EQ(RefBlock::cacheMap().size(), 5u);
    EXPECT_EQ(RefProp::cacheMap().size(), 5u);  // the four boosters and the hint
    EXPECT_FALSE(RefLanguage::cacheMap().empty());
}

TEST(Tables, LevelRowsFallBackTo9999) {
    GameHarness game;
    game.Boot();
    ASSERT_TRUE(RefLevel::GetRefFor(1));
    EXPECT_EQ(RefLevel::GetRefFor(1)->Level, 1);
    // No row exists for level 12345, so the lookup answers with the row of level 9999 instead of
    // null.
    auto beyond = RefLevel::GetRefFor(12345);
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->Level, 9999);
    // With the cache empty the fallback row is gone too, so the lookup has nothing left to answer
    // with.
    RefLevel::cacheMap().clear();
    engine::ScopedLogCapture log;
    EXPECT_EQ(RefLevel::GetCurRef(), nullptr);
    // The key is 1 because a fresh game is at level 1; the miss is logged once, although both the
    // level's row and the fallback are absent.
    EXPECT_EQ(log.Count("error RefLevel key:1"), 1u);
}

TEST(Tables, ARefMissLogsExactlyOneLine) {
    GameHarness game;
    game.Boot();
    // Started after the boot, so the comparison below can demand that the miss is the only line.
    engine::ScopedLogCapture log;
    EXPECT_EQ(RefUnits::GetRef(99999), nullptr);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"error RefUnits key:99999"});
}

TEST(Language, TheDeviceLanguageIsMappedToTheTablesCodes) {
    struct Case { const char* locale; int code; };
    // The region matters for Chinese: zh_CN, zh_TW and plain zh have three different codes. What
    // follows a '.' or '@' is ignored, and "C" and an empty locale both give 42.
    for (auto c : {Case{"de_DE.UTF-8", 15}, Case{"zh_CN.UTF-8", 40}, Case{"zh_TW", 41}, Case{"zh", 6},
                   Case{"ja_JP", 22}, Case{"pt_BR@x", 28}, Case{"pl_PL", 27}, Case{"C", 42}, Case{"", 42}})
        EXPECT_EQ(LanguageMgr::CodeOfLocale(c.locale), c.code) << c.locale;
}

TEST(Language, FirstStartChoosesFromTheDeviceAndLaterStartsUseTheStoredCode) {
    struct Case { const char* lang; bool stored; int storedCode; int want; };
    // The first start does not always keep the mapped code: pl_PL maps to 27 in the test above but
    // starts as 10, and zh without a region starts as 40. A stored code wins over the device, even
    // 77, for which the lookup test below finds no text.
    const Case cases[] = {
        {"fr_FR.UTF-8", false, 0, 14}, {"zh.UTF-8", false, 0, 40}, {"pl_PL.UTF-8", false, 0, 10},
        {"de_DE.UTF-8", true, 22, 22}, {"de_DE.UTF-8", true, 77, 77},
    };
    for (auto& c : cases) {
        // LC_ALL and LC_MESSAGES take precedence over LANG by the POSIX rules, so values from the
        // machine running the test would hide the case's own.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", c.lang, 1);
        engine::Engine eng;
        // Has to come before Init, which decides by whether a code is already stored.
        if (c.stored) eng.prefs().SetInt("CurLanguage", c.storedCode);
        LanguageMgr::Instance().Init();
        EXPECT_EQ(LanguageMgr::Instance().CurLang(), c.want) << c.lang;
        // The chosen code is also written to the preferences, which is what makes later starts
        // skip the device language.
        EXPECT_EQ(eng.prefs().GetInt("CurLanguage"), c.want);
    }
}

TEST(Language, LookupUsesTheLanguagesColumnAndFallsBackToTheKey) {
    engine::Engine eng;
    RefLanguage::cacheMap().clear();
    auto hello = std::make_shared<RefLanguage>();
    hello->Key = "Hello";
    // The cell holds a backslash and an n as two characters, as a table file would; the lookup
    // turns them into a real line break.
    hello->DE = "Hallo\\nWelt";
    // An empty translation counts as absent, so French shows the key.
    hello->FR = "";
    RefLanguage::cacheMap().Set("Hello", hello);
    auto level = std::make_shared<RefLanguage>();
    level->Key = "LEVEL {0}";
    level->DE = "STUFE {0}";
    RefLanguage::cacheMap().Set("LEVEL {0}", level);
    auto& lang = LanguageMgr::Instance();
    struct Case { int code; const char* key; const char* want; };
    // Code 15 reads the DE column and 14 the FR column. For 10 and for the unknown 77 the key
    // itself is the text.
    for (auto c : {Case{15, "Hello", "Hallo\nWelt"}, Case{14, "Hello", "Hello"}, Case{10, "Hello", "Hello"},
                   Case{15, "Absent", "Absent"}, Case{15, "", ""}, Case{77, "Hello", "Hello"}}) {
        // Set directly and not through SetCurLang, as only the lookup is tested here and no text
        // has to follow.
        lang.curLang = c.code;
        EXPECT_EQ(RefLanguage::GetValue(c.key), c.want) << c.code << " " << c.key;
    }
    lang.curLang = 15;
    EXPECT_EQ(RefLanguage::GetValueParam("LEVEL {0}", {12}), "STUFE 12");
    // Without a value for it the placeholder stays in the text; the missing argument is not an
    // error.
    EXPECT_EQ(RefLanguage::GetValueParam("LEVEL {0}", {}), "STUFE {0}");
}

TEST(Language, TextsFollowALanguageChange) {
    engine::Engine eng;
    RefLanguage::cacheMap().clear();
    auto play = std::make_shared<RefLanguage>();
    play->Key = "Play";
    play->DE = "Spielen";
    play->JA = "プレイ";
    RefLanguage::cacheMap().Set("Play", play);
    LanguageMgr::Instance().curLang = 10;
    auto* label = eng.world().CreateObject("Label");
    auto* text = label->AddComponent<engine::Text>();
    // The text must be in place before LangProxy is added, because the proxy takes it as the key
    // to translate.
    text->text = "Play";
    label->AddComponent<LangProxy>();  // follows the text it found
    auto* counter = eng.world().CreateObject("Counter")->AddComponent<engine::Text>();
    // The table has no row for this key, so the key serves as the format and {0} becomes 7.
    Util::SetTextFormat(counter, "LEVEL {0}", {7});
    EXPECT_EQ(counter->text, "LEVEL 7");
    LanguageMgr::Instance().SetCurLang(15);
    EXPECT_EQ(text->text, "Spielen");
    LanguageMgr::Instance().SetCurLang(22);
    // The lookup still starts from the key "Play" and not from "Spielen", the text on show, which
    // has no row.
    EXPECT_EQ(text->text, "プレイ");
    EXPECT_EQ(counter->text, "LEVEL 7") << "a key without a row shows the key, formatted";
    // The step after Destroy lets the removal take effect before the language changes again.
    eng.world().Destroy(label);
    eng.Step();
    LanguageMgr::Instance().SetCurLang(10);  // the destroyed label's handler is gone
    // One handler is left while the counter, which follows the language too, is still alive.
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::LangChange), 1u);
}

TEST(Names, ColoursMapToTemplatesAndEachOther) {
    // The name tables are empty until InitString fills them, so it has to run before the lookups.
    GetStringMgr::Instance().InitString();
    auto& s = GetStringMgr::Instance();
    EXPECT_EQ(s.animalNameDic[AnimalType::Rabbit], "Animal_Rabbit");
    // Template, icon and enumerator are spelled differently for the same food, so a name cannot be
    // derived from another and each has its own table.
    EXPECT_EQ(s.foodNameDic[FoodType::Cabbot], "carrot");
    EXPECT_EQ(s.foodIconNameDic[FoodType::Cabbot], "Food_Carrot");
    EXPECT_EQ(s.animalNameDic.size(), 7u);
    ColorMgr::Instance().InitDic();
    // All 49 pairs are tried, and only the 7 with equal numbers may match. This ties the two enums
    // together: reordering one without the other breaks the pairing.
    for (int c = 0; c < 7; ++c)
        for (int a = 0; a < 7; ++a)
            EXPECT_EQ(ColorMgr::Instance().Match(static_cast<FoodType>(c), static_cast<AnimalType>(a)), c == a);
}

TEST(NumberFormat, FixedFormatsRoundLikeDotNet) {
    struct Case { double v; int decimals; const char* want; };
    // Rounding goes by the decimal digits, with halves away from zero. The double nearest 2.675
    // lies just below it, so printf would give 2.67, while "2.68" is wanted here; -1.25 becomes
    // -1.3. A result that rounds to zero loses its minus sign, as -0.04 does.
    for (auto c : {Case{2.675, 2, "2.68"}, Case{1.005, 2, "1.01"}, Case{0.05, 1, "0.1"}, Case{0.04, 1, "0.0"},
                   Case{999.96, 1, "1000.0"}, Case{12, 2, "12.00"}, Case{-1.25, 1, "-1.3"}, Case{-0.04, 1, "0.0"},
                   Case{0.0051, 2, "0.01"}, Case{123456789.125, 2, "123456789.13"}, Case{0.5, 0, "1"}})
        EXPECT_EQ(numfmt::FormatFixed(c.v, c.decimals), c.want) << c.v << " " << c.decimals;
    // AnyToText takes no number of decimals: a double gets just the digits it needs, so 100.0
    // shows as "100" with no point.
    EXPECT_EQ(numfmt::AnyToText(std::any(1.5)), "1.5");
    EXPECT_EQ(numfmt::AnyToText(std::any(100.0)), "100");
    EXPECT_EQ(numfmt::AnyToText(std::any(std::string("x"))), "x");
}

}  // namespace
