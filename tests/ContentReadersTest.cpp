// The content readers' places and their refusal of bad values: JSON values found by path, JSON faults
// placed without an exception, strict layout values, quoted cells, and lines too long for a pattern.
#include <gtest/gtest.h>

#include <fstream>

#include "Data/ContentChecker.h"
#include "Data/D2TableMgr.h"
#include "Data/LevelLayout.h"
#include "TestSupport.h"
#include "engine/JsonValues.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;
using engine::JsonPath;
using engine::JsonStep;

namespace {

// The one colour reader: three or four numbers; anything else leaves the colour as it was.
TEST(ContentColors, AColourIsThreeOrFourNumbersAndAnythingElseLeavesItAlone) {
    // The starting colour differs from anything a case sets, alpha included, so a write on a
    // refused or absent value shows up. In the last case the first element, 1, is a good number,
    // and it still must not reach the colour before "x" is refused.
    const glm::vec4 before(0.1f, 0.2f, 0.3f, 0.4f);
    struct Case {
        const char* json;
        bool ok;
        glm::vec4 expected;
        const char* error;
    };
    // An absent key is accepted and changes nothing. Three numbers set alpha to 1 instead of
    // keeping the 0.4 that was there, and four set all the components.
    for (auto c : {Case{R"({})", true, before, ""},
                   Case{R"({"color": [1, 0, 0.5]})", true, {1, 0, 0.5f, 1}, ""},
                   Case{R"({"color": [0, 1, 0, 0.25]})", true, {0, 1, 0, 0.25f}, ""},
                   Case{R"({"color": [1, 0]})", false, before, "\"color\" must be an array of 4 numbers"},
                   Case{R"({"color": [1, 0, 0, 1, 1]})", false, before, "\"color\" must be an array of 4 numbers"},
                   Case{R"({"color": "red"})", false, before, "\"color\" must be an array of 4 numbers"},
                   Case{R"({"color": [1, "x", 0]})", false, before, "\"color\" must hold numbers"}}) {
        glm::vec4 color = before;
        std::string error;
        EXPECT_EQ(engine::ReadColor(nlohmann::json::parse(c.json), "color", color, error), c.ok) << c.json;
        EXPECT_EQ(color, c.expected) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}

TEST(JsonPlaces, AValueIsFoundByItsPathAndAMissingStepStopsAtTheDeepestValue) {
    // Places count lines and columns from 1. On the second line the array of "a" opens at column
    // 8, the string of "b" starts at column 18, and the 4 inside [3, 4] stands at column 30. The
    // brackets inside "x]}" belong to a string, so a scan that counted them would lose its way
    // before reaching element 2.
    const std::string text = "{\n  \"a\": [1, {\"b\": \"x]}\"}, [3, 4]],\n  \"c\": {\"d\": 5, \"d\": 6}\n}";
    struct Case { JsonPath path; size_t line, column; };
    const Case cases[] = {
        {{}, 1, 1},
        {{JsonStep::Key("a")}, 2, 8},
        {{JsonStep::Key("a"), JsonStep::Index(1), JsonStep::Key("b")}, 2, 18},
        {{JsonStep::Key("a"), JsonStep::Index(2), JsonStep::Index(1)}, 2, 30},  // past a string holding ]}
        {{JsonStep::Key("c"), JsonStep::Key("d")}, 3, 22},                      // the last of repeated keys
        {{JsonStep::Key("a"), JsonStep::Index(7)}, 2, 8},                        // no element 7: the array
        {{JsonStep::Key("nope"), JsonStep::Key("x")}, 1, 1},
        {{JsonStep::Key("c"), JsonStep::Key("d"), JsonStep::Key("e")}, 3, 22},  // a number has no members
    };
    for (auto& c : cases) {
        // The lookup works on the raw text, because a parsed JSON value no longer knows where it
        // stood. When a step cannot be followed, the place is that of the last value reached, so a
        // report still points near the fault.
        auto at = engine::JsonValuePlace(text, c.path);
        EXPECT_EQ(at.line, c.line) << engine::JsonPathText(c.path);
        EXPECT_EQ(at.column, c.column) << engine::JsonPathText(c.path);
    }
    // Keys are joined by dots and an index follows its key in brackets; this is the form the
    // layout faults below are compared in.
    EXPECT_EQ(engine::JsonPathText({JsonStep::Key("o_list"), JsonStep::Index(3), JsonStep::Key("bx")}), "o_list[3].bx");
}

TEST(JsonPlaces, EveryFaultOfTheTextIsPlacedAndNothingIsThrown) {
    struct Case { std::string text; size_t line, column; const char* message; };
    // A value that cannot be stored is placed at its first character, as 1e999 at column 8. Text
    // that ends too early is placed one past its last character: column 1 for the empty text,
    // column 100001 for a hundred thousand open brackets. That last case also requires deep
    // nesting to end in an ordinary error and not in an exhausted stack.
    const Case cases[] = {
        {"{\"bx\": 1e999}", 1, 8, "number overflow parsing '1e999'"},
        {"[1,\n 2,\n x]", 3, 2, "syntax error while parsing value - invalid literal; last read: '2,<U+000A> x'"},
        {"\"\xff\"", 1, 2, "syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"\\xFF'"},  // the message is valid text
        {"", 1, 1, "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {std::string(100000, '['), 1, 100001, "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
    };
    for (auto& c : cases) {
        nlohmann::json j;
        std::string error;
        engine::TextPlace at;
        // Failure output shows just the first 20 characters, since one of the texts is 100000
        // long.
        EXPECT_FALSE(engine::ParseJsonText(c.text, j, error, at)) << c.text.substr(0, 20);
        EXPECT_EQ(error, c.message) << c.text.substr(0, 20);
        EXPECT_EQ(at.line, c.line) << c.text.substr(0, 20);
        EXPECT_EQ(at.column, c.column) << c.text.substr(0, 20);
    }
    nlohmann::json j;
    std::string error;
    engine::TextPlace at;
    // The three leading bytes are the UTF-8 byte order mark, which some editors write; it must be
    // skipped and not reported as an invalid literal.
    EXPECT_TRUE(engine::ParseJsonText("\xEF\xBB\xBF{\"a\": [1]}", j, error, at));
    EXPECT_EQ(j["a"][0], 1);
}

TEST(LayoutValues, AValueOfTheWrongKindNamesItsPath) {
    struct Case { const char* json; const char* path; const char* message; };
    // Each path leads to the innermost value at fault, not to the object holding it: in b_t it is
    // element 1, the number beyond 2147483647, and among the tubes it is the 7 that follows a good
    // object. Neither fractions nor booleans are converted to whole numbers.
    const Case cases[] = {
        {R"({"level": {"o_levels": [{"bx": 1.5}]}})", "level.o_levels[0].bx", "must be a whole number (32-bit), not the number 1.5"},
        {R"({"level": {"o_levels": [{"bx": true}]}})", "level.o_levels[0].bx", "must be a whole number (32-bit), not true"},
        {R"({"level": {"o_levels": [{"b_t": [5, 99999999999]}]}})", "level.o_levels[0].b_t[1]",
         "must be a whole number (32-bit), not the number 99999999999"},
        {R"({"level": {"o_levels": [{"o_tubes": [{"tube_colors": [4]}, 7]}]}})", "level.o_levels[0].o_tubes[1]",
         "must be an object, not the number 7"},
        {R"({"level": {"o_levels": [{"o_tubes": [{"tube_colors": "4"}]}]}})", "level.o_levels[0].o_tubes[0].tube_colors",
         "must be an array, not a string"},
        {R"({"level": {"o_levels": {"bx": 3}}})", "level.o_levels", "must be an array, not an object"},
        {R"({"level": {"takeLevel": 3}})", "level.takeLevel", "must be a string, not the number 3"},
    };
    for (auto& c : cases) {
        o_List entry;
        try {
            // A return without an exception reaches ADD_FAILURE. An exception of another type is
            // not caught below, so it fails the test as well.
            from_json(nlohmann::json::parse(c.json), entry);
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const LayoutValueError& e) {
            EXPECT_EQ(engine::JsonPathText(e.path), c.path) << c.json;
            EXPECT_STREQ(e.what(), c.message) << c.json;
        }
    }
    o_List entry;
    // Null is accepted for a list and leaves it empty, and a negative number is an ordinary 32-bit
    // value.
    from_json(nlohmann::json::parse(R"({"level": {"o_levels": [{"bx": 3, "b_o": null, "b_t": [5, -1]}]}})"), entry);
    EXPECT_EQ(entry.level.o_levels[0].bx, 3);
    EXPECT_EQ(entry.level.o_levels[0].b_t, (std::vector<int32_t>{5, -1}));
    EXPECT_TRUE(entry.level.o_levels[0].b_o.empty()) << "null is absent";
}

TEST(TableCells, MessagesQuoteCellsSafely) {
    struct Case { std::string text; const char* want; };
    // Quotes, backslashes and control characters are escaped, and bytes that do not form UTF-8 are
    // written in hex, so a message stays on one line and is valid text whatever the cell held. The
    // null entry marks the cell that is too long to be quoted whole.
    const Case cases[] = {
        {"x8", "\"x8\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"tab\there\r", "\"tab\\there\\r\""},
        {"\xff\xfe ok", "\"\\xFF\\xFE ok\""},
        {"\xe2\x82", "\"\\xE2\\x82\""},                 // a cut-off sequence
        {"caf\xc3\xa9 \xe7\xac\xac", "\"caf\xc3\xa9 \xe7\xac\xac\""},  // UTF-8 stays as it is
        {std::string(100, 'z'), nullptr},
    };
    for (auto& c : cases) {
        std::string q = tabletext::Quote(c.text);
        // 100 letters are cut to the first 60, with three dots inside the closing quote to show
        // that more followed.
        if (c.want) EXPECT_EQ(q, c.want);
        else EXPECT_EQ(q, "\"" + std::string(60, 'z') + "...\"");
    }
}

// A table line of a few hundred kilobytes is read and reported like any other.
TEST(TableCells, AVeryLongLineIsCheckedWithoutTrouble) {
    // The process id in the folder name keeps test runs at the same time from sharing a folder.
    fs::path dir = fs::temp_directory_path() / ("munchlane-long-line-" + std::to_string(::getpid()));
    fs::create_directories(dir / "refdata");
    {
        std::ofstream out(dir / "refdata" / "park.tsv");
        out << "Park\nIndex\tUnlockCost\tReward\tVisitCount\n1\t10\t2\t5\n2\t" << std::string(400000, '9') << "x\t3\t6\n";
    }
    std::vector<ContentProblem> problems;
    {
        BootOptions o;
        // The test's folder comes first, so its park.tsv is the one checked, while the shipped
        // content supplies what the folder lacks. The single problem expected below therefore also
        // requires the shipped content to have none of its own.
        o.contentRoots = {dir, GameBoot::ShippedContent()};
        auto eng = GameBoot::MakeEngine(std::move(o));
        problems = ContentChecker::Check(*eng);
    }
    fs::remove_all(dir);
    // An assertion that stops the test here, because the next line reads the first element, which
    // an empty list does not have.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].ToString(), "refdata/park.tsv:4:3: column \"UnlockCost\" of RefPark: \"" + std::string(60, '9') +
                                          "...\" is not a whole number (32-bit); 0 is stored");
}

}  // namespace

// Templates: every fault of a template file is logged at the place of the faulty value, relative to
// its content folder, and the template counts as missing; nothing is thrown.
TEST(TemplateFaults, EachFaultIsLoggedAtItsValue) {
    fs::path dir = fs::temp_directory_path() / ("munchlane-templates-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Prefab");
    // Builds a root object with 70 objects nested inside it, one in another. The root's text
    // before its first child is 34 characters and each nested opening is 14, so the 64th nested
    // object starts at 34 + 63 * 14 + 1 = 917. With the root it is the 65th level, the first one
    // over the limit of 64.
    std::string deep = "{\"kind\": \"template\", \"children\": [";
    for (int i = 0; i < 70; ++i) deep += "{\"children\": [";
    deep += "{}";
    for (int i = 0; i < 70; ++i) deep += "]}";
    deep += "]}";
    struct Case { std::string text; const char* fault; };
    const Case cases[] = {
        {"{\"kind\": \"template\",\n \"name\": 7}", "Prefab/T.json:2:10: T: \"name\" must be a string"},
        {"{\"kind\": \"template\", \"children\": [{\"name\": \"A\", \"components\": [{\"type\": 3}]}]}",
         "Prefab/T.json:1:64: T/A: every component needs a \"type\" string"},
        {"{\"kind\": \"template\", \"children\": [{\"name\": \"A\", \"scale\": [1, \"2\", 3]}]}",
         "Prefab/T.json:1:58: T/A: \"scale\" must be an array of 3 numbers"},
        {"{\"kind\": \"template\", \"children\": {}}", "Prefab/T.json:1:34: T: \"children\" must be an array"},
        {deep, "Prefab/T.json:1:917: T: objects nest deeper than 64 levels"},
        {"{\"kind\": \"template\",\n \"position\": [1e999, 0, 0]}",
         "Prefab/T.json:2:15: not JSON: number overflow parsing '1e999'"},
        {"{\"kind\": ", "Prefab/T.json:1:10: not JSON: syntax error while parsing value - unexpected end of input; "
                        "expected '[', '{', or a literal"},
        {"{\"kind\": 5}", nullptr},  // not a template: missing, and nothing to say
        {"[1, 2]", nullptr},
    };
    for (auto& c : cases) {
        {
            // The inner block closes the file, so its text is on disk before the loader opens it.
            // Binary mode keeps the line ends as written on every platform.
            std::ofstream out(dir / "Prefab" / "T.json", std::ios::binary);
            out << c.text;
        }
        // Every case uses the same template name, so each gets a loader of its own and cannot be
        // answered with what an earlier case left.
        engine::Resources resources({dir});
        engine::ScopedLogCapture log;
        EXPECT_EQ(resources.LoadTemplate("Prefab/T"), nullptr) << c.text.substr(0, 60);
        if (c.fault) {
            // Comparing the whole list requires exactly one line in the log, so a fault is neither
            // repeated nor followed by others that stem from it. LastFault keeps the same text for
            // a caller that wants to show it.
            EXPECT_EQ(log.Texts(), std::vector<std::string>{c.fault}) << c.text.substr(0, 60);
            EXPECT_EQ(resources.LastFault().ToString(), c.fault);
        } else {
            EXPECT_TRUE(log.Texts().empty()) << c.text.substr(0, 60);
            EXPECT_TRUE(resources.LastFault().file.empty());
        }
    }
    fs::remove_all(dir);
}

// A component whose values are wrong is logged at the place of its values when the template is built.
TEST(TemplateFaults, AComponentsFaultIsLoggedAtItsValues) {
    fs::path dir = fs::temp_directory_path() / ("munchlane-components-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Prefab");
    {
        std::ofstream out(dir / "Prefab" / "T.json", std::ios::binary);
        out << "{\"kind\": \"template\", \"name\": \"T\",\n \"children\": [{\"name\": \"Label\",\n"
               "   \"components\": [{\"type\": \"Text\", \"text\": 5}, {\"type\": \"Nope\"}]}]}";
    }
    {
        engine::EngineOptions o;
        o.contentRoots = {dir};
        engine::Engine eng(std::move(o));
        // Loading succeeds although a component's text is a number and another type is unknown:
        // component values are not judged until the template is instantiated. The log capture
        // starts after this call, so the lines checked below come from building the objects.
        auto t = eng.resources().LoadTemplate("Prefab/T");
        ASSERT_NE(t, nullptr);
        engine::ScopedLogCapture log;
        t->Instantiate(eng.world(), nullptr);
        // Both places are those of the components' objects, at columns 19 and 48, not of the value
        // 5 inside the first. The second line also shows that the first fault does not stop the
        // remaining components from being looked at.
        EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                                   "Prefab/T.json:3:19: T/Label: Text: \"text\" must be a string",
                                   "Prefab/T.json:3:48: T/Label: unknown component type \"Nope\""}));
    }
    fs::remove_all(dir);
}
