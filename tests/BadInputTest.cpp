// Bad outside input (scenario scripts, layout files, ad scripts, stored values, command lines) is
// reported with its file and line (or the option's name) and never ends the runner with an exception.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Boot/PlaySession.h"
#include "Frame/LocalSave.h"
#include "SDK/Services/AdNetwork.h"
#include "Scenario/PlayScript.h"
#include "Scenario/Scenario.h"
#include "TestSupport.h"
#include "engine/JsonText.h"
#include "engine/Preferences.h"

namespace fs = std::filesystem;

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD, written for bytes that are not UTF-8

TEST(JsonText, FaultsArePlacedAndWritingNeverThrows) {
    struct Case {
        const char* text;
        int line, column;
        const char* message;  // the start of the reason
        bool overflow;
    };
    // Lines and columns count from 1 and point at the offending token. In {"a": 1e999} the number
    // starts at column 7. For input that stops early the place is one past the last character: the
    // 2 of the third case stands in column 2, so the fault is at 2:3.
    for (auto c : {Case{"{\"a\": 1e999}", 1, 7, "number overflow parsing '1e999'", true},
                   Case{"[1,\n  -1e400]", 2, 3, "number overflow parsing '-1e400'", true},
                   Case{"[1,\n 2", 2, 3, "syntax error", false},
                   Case{"\"\xff\"", 1, 2, "syntax error while parsing value - invalid string: ill-formed UTF-8 byte", false},
                   Case{"[1] 2", 1, 5, "syntax error", false}}) {
        SCOPED_TRACE(c.text);
        // Starts as a number so that the null check below proves that a failed parse clears the
        // output rather than leaving it untouched.
        nlohmann::json out = 5;
        engine::JsonFault fault;
        EXPECT_FALSE(engine::ParseJson(c.text, out, fault));
        EXPECT_TRUE(out.is_null());
        EXPECT_EQ(fault.at.line, c.line);
        EXPECT_EQ(fault.at.column, c.column);
        // rfind with position 0 matches only at the very start, which makes this a prefix test;
        // the rest of the library's wording is left free.
        EXPECT_EQ(fault.message.rfind(c.message, 0), 0u) << fault.message;
        EXPECT_EQ(fault.numberOverflow, c.overflow);
    }
    nlohmann::json out;
    engine::JsonFault fault;
    ASSERT_TRUE(engine::ParseJson("{\"a\": [1.5, \"x\"]}", out, fault));
    EXPECT_EQ(out["a"][1], "x");
    // The literal is split because a hex escape takes every hex digit that follows: written in one
    // piece, the b would be read as part of the escape.
    EXPECT_EQ(engine::DumpJson(nlohmann::json{{"k", "a\xff" "b"}}), "{\"k\":\"a" + kReplacement + "b\"}");
    EXPECT_TRUE(engine::ValidUtf8("caf\xC3\xA9 \xF0\x9F\x90\xB1"));
    // In order: a byte that never occurs in UTF-8, a lead byte without its continuation, an
    // overlong form, an encoded surrogate and a code point above U+10FFFF. The last three have
    // well-formed lead and continuation bits, so checking the bit patterns alone would accept
    // them.
    for (const char* bad : {"\xff", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) EXPECT_FALSE(engine::ValidUtf8(bad));
}

// Each of these ended munchlane-sim with an uncaught exception of the JSON library.
TEST(BadInput, NumbersOutOfRangeAndTextThatIsNotUtf8AreReportedByTheRunner) {
    TempDir tmp;
    struct Case {
        const char* file;
        std::string text;
        const char* option;
        const char* message;
    };
    const Case cases[] = {
        {"big.layout.json", "{\"o_list\": [\n  {\"level\": 1e999}\n]}\n", "--layouts",
         "big.layout.json:2:13: not JSON: number overflow parsing '1e999'"},
        {"big.script", "wait 1\nexpect hearts 1e999\n", "--script",
         "big.script:2: the value is out of range: number overflow parsing '1e999' (in \"expect hearts 1e999\")"},
        {"latin1.script", "expect level \"caf\xe9\"\n", "--script",
         "latin1.script:1: the line is not UTF-8 text (in \"expect level \\\"caf\xEF\xBF\xBD\\\"\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the runner starts. Binary mode keeps the bytes as written.
        std::ofstream(tmp / c.file, std::ios::binary) << c.text;
        int code = 0;
        // Changing into the folder lets the file be named without a path, so the message can be
        // compared from its bare name on. The runner's own path must therefore not depend on the
        // current directory. Standard error is merged in so that the message is found on either
        // stream.
        std::string out = Shell("cd " + tmp.path().string() + " && " + MUNCHLANE_SIM_PATH + " --play --fresh " +
                                    c.option + " " + c.file + " 2>&1",
                                code);
        EXPECT_EQ(code, 2) << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
}

// A table cell that is not UTF-8 reaches the dump through the logged errors, and the dump is still JSON.
TEST(BadInput, TheDumpWritesLoggedTextThatIsNotUtf8) {
    TempDir tmp;
    fs::create_directories(tmp / "refdata");
    {
        std::ifstream in(GameBoot::ShippedContent() / "refdata" / "language.tsv", std::ios::binary);
        std::ofstream out(tmp / "refdata" / "language.tsv", std::ios::binary);
        const std::string cells(14, '\t');  // a cell for each of the 14 languages
        // The shipped table is kept whole and two equal rows are added at its end. The repeated
        // key is what makes the reader log an error, and that error quotes the key with its bad
        // byte.
        out << in.rdbuf() << "Bo\xeete" << cells << "\nBo\xeete" << cells << "\n";  // the second row repeats the key
    }
    int code = 0;
    // Standard error is thrown away because the captured output must be the dump and nothing else;
    // one log line mixed into it would break the parse below.
    std::string out = Shell(std::string(MUNCHLANE_SIM_PATH) + " --play --fresh --content " + tmp.path().string() +
                                " --dump - 2>/dev/null",
                            code);
    ASSERT_EQ(code, 0) << out;
    nlohmann::json dump;
    engine::JsonFault fault;
    ASSERT_TRUE(engine::ParseJson(out, dump, fault)) << fault.ToString("dump") << "\n" << out;
    // The table reader shows the byte escaped; the dump would write a raw one as U+FFFD.
    bool shown = false;
    for (auto& e : dump["errors"]) {
        const std::string& line = e.get_ref<const std::string&>();
        // Only the file name and the start of the key are looked for, in the same entry, so the
        // test does not depend on how the bad byte is shown.
        shown = shown || (line.find("language.tsv:") != std::string::npos && line.find("Bo") != std::string::npos);
    }
    EXPECT_TRUE(shown) << dump["errors"].dump();
}

// The command is built by hand because PlayScript::Parse refuses a line that is not UTF-8, so such
// a value could not come from a script. The fresh game stands at level 1, hence "got 1" in the
// message.
TEST(BadInput, AFailedExpectationWithTextThatIsNotUtf8IsAMessage) {
    PlayOptions o;
    o.fresh = true;
    std::string error;
    auto s = PlaySession::Boot(o, error);
    ASSERT_TRUE(s) << error;
    PlayCommand c;
    c.kind = PlayCommand::Kind::Expect;
    c.key = "level";
    c.value = "caf\xe9";
    std::string message;
    EXPECT_FALSE(Scenario(*s).Holds(c, message));
    EXPECT_EQ(message, "expected \"caf" + kReplacement + "\", got 1");
}

TEST(ScriptErrors, NameTheFileTheLineTheCommandAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (auto c : {
             Case{"tap 1 x", "t.script:1: the row \"x\" is not a whole number from 0 (in \"tap 1 x\")"},
             Case{"tap 99999999999 1",
                  "t.script:1: the column \"99999999999\" is not a whole number from 0 (in \"tap 99999999999 1\")"},
             Case{"wait 1\n\ntapat 3 4 5   # far right",
                  "t.script:3: tapat needs X and Y; unexpected \"5\" at the end (in \"tapat 3 4 5\")"},
             Case{"wait 1e999", "t.script:1: the seconds \"1e999\" are not a number from 0 to 86400 (in \"wait 1e999\")"},
             Case{"wait nan", "t.script:1: the seconds \"nan\" are not a number from 0 to 86400 (in \"wait nan\")"},
             Case{"click MainWindow", "t.script:1: click needs a window and a path (in \"click MainWindow\")"},
             Case{"fly 2 3", "t.script:1: unknown command \"fly\" (in \"fly 2 3\")"},
             Case{"expect gold [1, 2e400]",
                  "t.script:1: the value is out of range: number overflow parsing '2e400' (in \"expect gold [1, 2e400]\")"},
             Case{"\xff\xfe", "t.script:1: the line is not UTF-8 text (in \"\xEF\xBF\xBD\xEF\xBF\xBD\")"},
         }) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(PlayScript::Parse(c.text, "t.script", error));
        // The whole message is compared, so any change to the wording of a script error has to be
        // made here too.
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    auto fine = PlayScript::Parse("expect level 3\nexpect result won\nwait 0.5\n", "t.script", error);
    ASSERT_TRUE(fine) << error;
    // A value that parses as JSON keeps its type, so 3 is compared as a number, while won is no
    // JSON and falls back to text.
    EXPECT_EQ(PlayScript::ExpectedValue((*fine)[0].value), 3);
    EXPECT_EQ(PlayScript::ExpectedValue((*fine)[1].value), "won") << "bare text stands for a string";
}

TEST(AdsScript, IsAListOfOutcomesAndAFaultNamesItsPlace) {
    struct Case {
        const char* text;
        const char* error;  // the start of the message
    };
    // Entries count from 1, and a fault in well-formed JSON still gets a place: in the first case
    // the bracket, the eleven characters of the quoted text, the comma and a space put the 3 at
    // column 15. The unclosed list is twelve characters long, so its fault lies at column 13.
    for (auto c : {Case{"[\"load:fill\", 3]", "ads.json:1:15: entry 2 is number, not a text"},
                   Case{"[\"load:fill\",\n  \"show:maybe\"]",
                        "ads.json:2:3: entry 2 \"show:maybe\" is not one of \"load:fill\", \"load:fail:<text>\""},
                   Case{"\n {\"load\": 1}", "ads.json:2:2: expected a JSON list of outcomes, got object"},
                   Case{"[1e999]", "ads.json:1:2: not JSON: number overflow parsing '1e999'"},
                   Case{"[\"load:fill\"", "ads.json:1:13: not JSON: syntax error"},
                   Case{"[\"\xff\"]", "ads.json:1:3: not JSON: syntax error"}}) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(QuibGames::Bundles::Services::AdNetwork::ParseScript(c.text, "ads.json", error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    std::string error;
    // The text after fail: may hold spaces and may be left out altogether, and an accepted entry
    // is handed back unchanged.
    auto ok = QuibGames::Bundles::Services::AdNetwork::ParseScript(
        "[\"load:fill\", \"show:fail:no fill\", \"load:fail\", \"show:close-early\"]", "ads.json", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->size(), 4u);
    EXPECT_EQ((*ok)[1], "show:fail:no fill");

    TempDir tmp;
    std::ofstream(tmp / "ads.json") << "[\"load:fill\",\n  \"show:maybe\"]";
    // Both ways of running the simulator take the option, and each must stop with code 2 on a bad
    // script. The file is passed with its full path, so the message shows that path.
    for (const char* run : {" --sdk-only --fresh --seconds 1", " --play --fresh --autoplay"}) {
        SCOPED_TRACE(run);
        int code = 0;
        std::string out =
            Shell(std::string(MUNCHLANE_SIM_PATH) + run + " --ads-script " + (tmp / "ads.json").string() + " 2>&1", code);
        EXPECT_EQ(code, 2) << out;
        EXPECT_NE(out.find((tmp / "ads.json").string() + ":2:3: entry 2 \"show:maybe\" is not one of"), std::string::npos)
            << out;
    }
}

// The log is limited per key and requested kind, not per key: Level is asked for as a whole number
// and as a decimal, which gives two lines. Three rounds of four reads therefore leave four lines,
// not twelve and not three.
TEST(StoredValues, AValueOfTheWrongKindIsLoggedOnceAndTheDefaultUsed) {
    engine::Preferences store;
    store.SetString("Level", "seven");
    store.SetInt("Name", 3);
    store.SetFloat("Count", 2.5f);
    engine::ScopedLogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store.GetInt("Level", 1), 1);
        EXPECT_EQ(store.GetString("Name", "cat"), "cat");
        // The stored 2.5 is not cut to 2: a decimal asked for as a whole number counts as the
        // wrong kind and gives the default.
        EXPECT_EQ(store.GetInt("Count", 4), 4);
        EXPECT_FLOAT_EQ(store.GetFloat("Level", 0.5f), 0.5f);
    }
    EXPECT_EQ(log.Count("preferences: key \"Level\" holds a text, not a whole number; the default 1 is used"), 1u);
    EXPECT_EQ(log.Count("preferences: key \"Name\" holds a whole number, not a text; the default \"cat\" is used"), 1u);
    EXPECT_EQ(log.Count("preferences: key \"Count\" holds a decimal number, not a whole number; the default 4 is used"), 1u);
    EXPECT_EQ(log.Count("preferences: key \"Level\" holds a text, not a decimal number; the default 0.5 is used"), 1u);
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(store.GetInt("Missing", 9), 9);
    EXPECT_EQ(log.Lines().size(), 4u) << "a missing key is no error";
}

TEST(StoredValues, LocalSaveReportsNumbersItCannotUse) {
    // LocalSave is called without a store and reads what is put into this engine's preferences, so
    // the engine has to exist before the first call and outlive the last one.
    engine::Engine eng;
    auto& store = eng.prefs();
    store.SetInt("Sound", 2);
    store.SetString("Gold", "1e999");
    // GetLong and GetDouble read numbers kept as text, so a value stored with SetInt is of the
    // wrong kind for them and gives the default -1 instead of 5.
    store.SetInt("LastPlayTime", 5);
    store.SetString("Music", "on");
    store.SetString("Diamond", "caf\xe9");
    engine::ScopedLogCapture log;
    // A whole number other than 1 or 0 is read as false even though the default passed is true;
    // the default serves only when the value is missing or of another kind.
    EXPECT_FALSE(LocalSave::GetBool("Sound", true)) << "only 1 reads true";
    EXPECT_TRUE(LocalSave::GetBool("Music", true)) << "a text gives the default";
    // 1e999 is too large for a double. It must come back as the default and not as infinity.
    EXPECT_EQ(LocalSave::GetDouble("Gold", 100), 100.0);
    EXPECT_EQ(LocalSave::GetDouble("Diamond", 0), 0.0);
    EXPECT_EQ(LocalSave::GetLong("LastPlayTime", -1), -1);
    EXPECT_TRUE(log.Contains("LocalSave: key Sound holds 2, not 1 or 0; read as false"));
    // The default is reported as 1 and not as true because flags are stored as whole numbers, and
    // GetBool hands its default on in that form.
    EXPECT_TRUE(log.Contains("preferences: key \"Music\" holds a text, not a whole number; the default 1 is used"));
    EXPECT_TRUE(log.Contains("LocalSave: key Gold holds \"1e999\", not a number; the default 100 is used"));
    EXPECT_TRUE(log.Contains("LocalSave: key Diamond holds \"caf" + kReplacement + "\", not a number"));
    EXPECT_TRUE(log.Contains("preferences: key \"LastPlayTime\" holds a whole number, not a text"));
    // A second read of the same bad value, made only so that the count below can show that it adds
    // no line.
    LocalSave::GetBool("Sound", true);
    EXPECT_EQ(log.Count("key Sound holds 2"), 1u) << "logged once";
}

// CLI11's own messages start with the option's name; a value that does not fit ends the program with 2.
TEST(CommandLine, ABadValueNamesItsOption) {
    struct Case {
        const char* program;
        const char* args;
        const char* message;
    };
    // Whole numbers are plain decimal digits: 0x10, 1e3 and 3.5 are refused rather than converted
    // or cut short. A seed of -1 must not wrap round to the largest unsigned value. The date
    // 2026-02-30 has the right form but names no real day, so the calendar is checked as well as
    // the pattern. An option without its value gets CLI11's own wording.
    for (auto c : {
             Case{MUNCHLANE_SIM_PATH, "--play --level x", "--level: expected a whole number from 1 to 100000, got \"x\""},
             Case{MUNCHLANE_SIM_PATH, "--play --level 0x10", "--level: expected a whole number from 1 to 100000, got \"0x10\""},
             Case{MUNCHLANE_SIM_PATH, "--play --seed -1",
                  "--seed: expected a whole number from 0 to 18446744073709551615, got \"-1\""},
             Case{MUNCHLANE_SIM_PATH, "--boot --frames 1e3", "--frames: expected a whole number from 0 to 5184000, got \"1e3\""},
             Case{MUNCHLANE_SIM_PATH, "--sdk-only --seconds nan", "--seconds: expected a number from 0 to 86400, got \"nan\""},
             Case{MUNCHLANE_SIM_PATH, "--sdk-only --request-reward-at -3",
                  "--request-reward-at: expected a number from 0 to 86400, got \"-3\""},
             Case{MUNCHLANE_SIM_PATH, "--play --content /no/such/folder", "--content: Directory does not exist: /no/such/folder"},
             Case{MUNCHLANE_SIM_PATH, "--play --level", "--level: 1 required INT:INT in [1 - 100000] missing"},
             Case{MUNCHLANE_GAME_PATH, "--window 12by7", "--window: expected WIDTHxHEIGHT, each from 100 to 16384, got \"12by7\""},
             Case{MUNCHLANE_SIM_PATH, "--play --fresh --clock 2026-02-30T10:00",
                  "--clock: expected now or a local date and time as YYYY-MM-DDTHH:MM (from 1970 to 9999), got \"2026-02-30T10:00\""},
             Case{MUNCHLANE_GAME_PATH, "--clock tomorrow",
                  "--clock: expected now or a local date and time as YYYY-MM-DDTHH:MM (from 1970 to 9999), got \"tomorrow\""},
             Case{MUNCHLANE_GAME_PATH, "--level 3.5", "--level: expected a whole number from 1 to 100000, got \"3.5\""},
         }) {
        SCOPED_TRACE(c.args);
        int code = 0;
        std::string out = Shell(std::string(c.program) + " " + c.args + " 2>&1", code);
        EXPECT_EQ(code, 2) << out;
        // Only the part that names the option and the fault is required, so other text around it
        // may change freely.
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
}

}  // namespace
