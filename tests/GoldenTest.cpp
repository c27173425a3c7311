// Golden scenarios: each script in tests/golden runs through munchlane-sim --play with the options on
// its first line ("# args: ..."), and the state it ends in must match its .json dump field by field.
// scripts/update-golden.sh rewrites the dumps on purpose.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <optional>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Boot/PlaySession.h"
#include "Scenario/PlayScript.h"
#include "Scenario/Scenario.h"
#include "SimCommandLine.h"
#include "TestSupport.h"
#include "engine/Clock.h"
#include "engine/JsonText.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string ArgsOf(const fs::path& script) {
    std::ifstream in(script);
    std::string first;
    std::getline(in, first);
    const std::string tag = "# args:";
    return first.rfind(tag, 0) == 0 ? first.substr(tag.size()) : std::string();
}

// The value after "# <tag>:" on one of the script's leading comment lines, if any.
std::optional<std::string> HeaderOf(const fs::path& script, const std::string& tag) {
    std::ifstream in(script);
    const std::string prefix = "# " + tag + ":";
    for (std::string line; std::getline(in, line) && line.rfind("#", 0) == 0;)
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return std::nullopt;
}

std::vector<fs::path> GoldenScripts() {
    std::vector<fs::path> scripts;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(MUNCHLANE_GOLDEN_DIR, ec))
        if (e.path().extension() == ".script") scripts.push_back(e.path());
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

class GoldenScenario : public ::testing::TestWithParam<fs::path> {};

// Each script is a test of its own, so one that fails does not hide the others. A script may name
// the dump fields it is about ("# fields: level gold hearts"); then only those are compared, and a
// change elsewhere in the dump does not make it record again.
TEST_P(GoldenScenario, EndsInItsRecordedState) {
    const fs::path& script = GetParam();
    fs::path want = fs::path(script).replace_extension(".json");
    ASSERT_TRUE(fs::exists(want)) << "no recorded dump " << want;
    TempDir tmp;
    fs::path got = tmp / (script.stem().string() + ".json");
    int code = 0;
    std::string out = Shell("cd " + script.parent_path().string() + " && " + MUNCHLANE_SIM_PATH + " --play" +
                              ArgsOf(script) + " --script " + script.filename().string() + " --dump " + got.string() +
                              " 2>&1",
                          code);
    ASSERT_EQ(code, 0) << out;
    auto expected = nlohmann::json::parse(ReadAll(want));
    auto actual = nlohmann::json::parse(ReadAll(got));
    std::vector<std::string> fields;
    if (auto named = HeaderOf(script, "fields")) {
        std::istringstream words(*named);
        for (std::string w; words >> w;) fields.push_back(w);
        ASSERT_FALSE(fields.empty()) << "\"# fields:\" names no field";
    } else {
        for (auto& [key, value] : expected.items()) fields.push_back(key);
        for (auto& [key, value] : actual.items())
            EXPECT_TRUE(expected.contains(key)) << "new field \"" << key << "\" is not in the recorded dump";
    }
    for (const auto& key : fields) {
        if (!expected.contains(key)) {
            ADD_FAILURE() << "the recorded dump has no \"" << key << "\"";
            continue;
        }
        if (!actual.contains(key)) {
            ADD_FAILURE() << "the dump has no \"" << key << "\"";
            continue;
        }
        EXPECT_EQ(actual[key], expected[key]) << "field \"" << key << "\"\n  want " << expected[key].dump()
                                              << "\n  got  " << actual[key].dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenScenario, ::testing::ValuesIn(GoldenScripts()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                             std::string name = info.param.stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(GoldenScenarios, TheGoldenFolderHoldsScripts) {
    EXPECT_FALSE(GoldenScripts().empty()) << MUNCHLANE_GOLDEN_DIR;
}

TEST(GoldenScenarios, TheBotsScriptReplaysToTheSameWin) {
    TempDir tmp;
    int code = 0;
    std::string script = Shell(std::string(MUNCHLANE_SIM_PATH) + " --play --fresh --level 5 --autoplay 2>/dev/null", code);
    ASSERT_EQ(code, 0) << script;
    EXPECT_NE(script.find("click MainWindow Root/BG/Start/btnStart"), std::string::npos) << "level 5 starts at home";
    EXPECT_NE(script.find("click GuideWindow"), std::string::npos) << "level 5 opens the magnet guide";
    std::ofstream(tmp / "bot.script") << script;
    std::string out = Shell(std::string(MUNCHLANE_SIM_PATH) + " --play --fresh --level 5 --script " +
                              (tmp / "bot.script").string() + " --dump - 2>&1",
                          code);
    EXPECT_EQ(code, 0) << out;
    auto dump = nlohmann::json::parse(out.substr(out.find('{')));
    EXPECT_EQ(dump["result"], "won");
    EXPECT_EQ(dump["errors"], nlohmann::json::array());
}

TEST(GoldenScenarios, TheBotWinsEveryShippedLevelThroughTheScreens) {
    constexpr int kLastLevel = MUNCHLANE_BOT_LAST_LEVEL;
    std::string command = std::string(MUNCHLANE_SIM_PATH) + " --play --fresh --autoplay --all";
    if (kLastLevel > 0) command += " --to-level " + std::to_string(kLastLevel);
    int code = 0;
    std::string out = Shell(command + " 2>&1", code);
    EXPECT_EQ(code, 0) << out;
    int won = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) won += line.find(": won in ") != std::string::npos;
    EXPECT_GE(won, kLastLevel > 0 ? kLastLevel : 200) << out;
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
}

std::vector<std::string> GoldenScriptNames() {
    std::vector<std::string> names;
    for (const auto& script : GoldenScripts()) names.push_back(script.stem().string());
    return names;
}

// Today at 23:55 on this machine's clock, in microseconds: the longest runs (ten minutes of play)
// visit home before midnight and again after it.
int64_t BeforeMidnight() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    tm.tm_hour = 23;
    tm.tm_min = 55;
    tm.tm_sec = 0;
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm)) * 1000000;
}

// A golden run played minutes before the real midnight ends as recorded: the run's clock starts
// on its own fixed day, so the next day's calendar never comes up in the middle of it. Played here in
// one process, with the command line read as munchlane-sim reads it.
class GoldenAtMidnight : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenAtMidnight, EndsInItsRecordedState) {
    const fs::path script = fs::path(MUNCHLANE_GOLDEN_DIR) / (GetParam() + ".script");
    fs::current_path(script.parent_path());  // the scripts name their layout files from there
    std::vector<std::string> words = {"munchlane-sim", "--play"};
    std::istringstream args(ArgsOf(script));
    for (std::string w; args >> w;) words.push_back(w);
    words.push_back("--script");
    words.push_back(script.filename().string());
    std::vector<const char*> argv;
    for (auto& w : words) argv.push_back(w.c_str());
    SimArgs sim;
    auto parsed = ParseSimCommandLine(static_cast<int>(argv.size()), argv.data(), sim);
    ASSERT_FALSE(parsed.exitCode) << parsed.err;
    PlayOptions options = sim.playArgs.options;
    if (!sim.layouts.empty()) options.layouts = sim.layouts;
    if (sim.level) options.level = sim.level;
    if (sim.seed) options.seed = sim.seed;
    if (!sim.adsScript.empty()) options.adsScript = sim.adsScript;

    engine::ScopedWallClock realClock(BeforeMidnight());
    std::string error;
    auto commands = PlayScript::Load(script.filename().string(), error);
    ASSERT_TRUE(commands) << error;
    auto session = PlaySession::Boot(options, error);
    ASSERT_TRUE(session) << error;
    Scenario scenario(*session);
    auto outcome = scenario.RunAll(*commands);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    auto actual = nlohmann::json::parse(engine::DumpJson(scenario.Dump(), 1));
    auto expected = nlohmann::json::parse(ReadAll(fs::path(script).replace_extension(".json")));
    for (auto& [key, value] : expected.items())
        EXPECT_EQ(actual.value(key, nlohmann::json()), value) << "field \"" << key << "\"";
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenAtMidnight, ::testing::ValuesIn(GoldenScriptNames()),
                         [](const auto& info) { return info.param; });

// Bad input is named with its file and line, and exits 2; a failed expectation names its line and exits 1.
TEST(GoldenScenarios, BadScriptsAndFailedExpectationsAreReported) {
    TempDir tmp;
    struct Case { const char* text; int code; const char* message; };
    for (auto c : {Case{"wait 1\nfly 2 3\n", 2, "bad.script:2: unknown command \"fly\""},
                   Case{"tap 1\n", 2, "bad.script:1: tap needs a column and a row"},
                   Case{"settle 5 6\n", 2, "bad.script:1: settle takes at most one number"},
                   Case{"# fine\nexpect level 2\n", 1, "line 2 (expect level 2): expected 2, got 1"},
                   Case{"click PropWindow Root/BG/btnBuy\n", 1, "line 1 (click PropWindow Root/BG/btnBuy): PropWindow is not open"},
                   Case{"tap 9 9\n", 1, "cell 9 9 is outside the 3x2 board"}}) {
        std::ofstream(tmp / "bad.script") << c.text;
        int code = 0;
        std::string out = Shell("cd " + tmp.path().string() + " && " + MUNCHLANE_SIM_PATH +
                                  " --play --fresh --script bad.script 2>&1",
                              code);
        EXPECT_EQ(code, c.code) << c.text << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.text << out;
    }
    int code = 0;
    std::string out = Shell(std::string(MUNCHLANE_SIM_PATH) + " --play --script /no/such.script 2>&1", code);
    EXPECT_EQ(code, 2);
    out = Shell(std::string(MUNCHLANE_SIM_PATH) + " --play --layouts " + (tmp / "bad.script").string() + " 2>&1", code);
    EXPECT_EQ(code, 2) << out;
    EXPECT_NE(out.find("bad.script:1:2: not JSON: syntax error"), std::string::npos) << out;
}

}  // namespace
