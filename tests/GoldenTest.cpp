// Golden scenarios: each script in tests/golden runs through munchlane-sim --play with the options on
// its first line ("# args: ..."), and the state it ends in must match its .json dump field by field.
// scripts/update-golden.sh rewrites the dumps on purpose.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TestSupport.h"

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
