// Golden scenarios: each script in tests/golden runs through munchlane-sim --play with the options on
// its first line ("# args: ..."), and the state it ends in must match its .json dump field by field.
// scripts/update-golden.sh rewrites the dumps on purpose.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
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

TEST(GoldenScenarios, EachEndsInItsRecordedState) {
    std::vector<fs::path> scripts;
    for (auto& e : fs::directory_iterator(MUNCHLANE_GOLDEN_DIR))
        if (e.path().extension() == ".script") scripts.push_back(e.path());
    std::sort(scripts.begin(), scripts.end());
    ASSERT_FALSE(scripts.empty());
    TempDir tmp;
    for (auto& script : scripts) {
        SCOPED_TRACE(script.filename().string());
        fs::path want = fs::path(script).replace_extension(".json");
        ASSERT_TRUE(fs::exists(want)) << "no recorded dump " << want;
        fs::path got = tmp / (script.stem().string() + ".json");
        int code = 0;
        std::string out = Shell("cd " + script.parent_path().string() + " && " + MUNCHLANE_SIM_PATH + " --play" +
                                  ArgsOf(script) + " --script " + script.filename().string() + " --dump " +
                                  got.string() + " 2>&1",
                              code);
        ASSERT_EQ(code, 0) << out;
        auto expected = nlohmann::json::parse(ReadAll(want));
        auto actual = nlohmann::json::parse(ReadAll(got));
        for (auto& [key, value] : expected.items()) {
            if (!actual.contains(key)) {
                ADD_FAILURE() << "the dump has no \"" << key << "\"";
                continue;
            }
            EXPECT_EQ(actual[key], value) << "field \"" << key << "\"\n  want " << value.dump() << "\n  got  "
                                          << actual[key].dump();
        }
        for (auto& [key, value] : actual.items())
            EXPECT_TRUE(expected.contains(key)) << "new field \"" << key << "\" is not in the recorded dump";
    }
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

std::vector<std::string> GoldenScripts() {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(MUNCHLANE_GOLDEN_DIR))
        if (e.path().extension() == ".script") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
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

INSTANTIATE_TEST_SUITE_P(Golden, GoldenAtMidnight, ::testing::ValuesIn(GoldenScripts()),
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
