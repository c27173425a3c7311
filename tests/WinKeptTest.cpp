// A won level is kept from the moment it is won: the game quits on the success window (collected
// or not) and starts again on the same save, and finds the next level, the heart back and the reward
// paid exactly once. Each run is its own munchlane-sim process on one save folder.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "TestSupport.h"

namespace {

const std::string kSim = MUNCHLANE_SIM_PATH;
const std::string kWinArgs = " --play --skip-guides --level 4 --seed 7";

// The state a run ends in (its --dump), or an empty object with a test failure.
nlohmann::json SimRun(const std::string& args, const TempDir& tmp) {
    int code = 0;
    std::string out = Shell("cd " + tmp.path().string() + " && " + kSim + args + " --dump - 2>/dev/null", code);
    EXPECT_EQ(code, 0) << args << "\n" << out;
    size_t brace = out.find('{');
    auto j = nlohmann::json::parse(brace == std::string::npos ? std::string("{}") : out.substr(brace), nullptr, false);
    EXPECT_TRUE(j.is_object()) << out;
    return j.is_object() ? j : nlohmann::json::object();
}

// The bot's taps that win level 4, as a script (the same board whatever the save, by the seed).
std::string WinningTaps(const TempDir& tmp) {
    int code = 0;
    std::string taps = Shell("cd " + tmp.path().string() + " && " + kSim + kWinArgs + " --fresh --autoplay 2>/dev/null", code);
    EXPECT_EQ(code, 0) << taps;
    EXPECT_NE(taps.find("expect result won"), std::string::npos) << taps;
    return taps;
}

struct QuitCase {
    const char* name;
    const char* afterWin;  // script lines run on the success window before the game quits
};

class WinKept : public ::testing::TestWithParam<QuitCase> {};

TEST_P(WinKept, AQuitOnTheSuccessWindowKeepsTheLevelAndPaysTheRewardOnce) {
    TempDir tmp;
    const std::string taps = WinningTaps(tmp);
    std::filesystem::create_directories(tmp / "save");
    const std::string save = " --save-dir " + (tmp / "save").string();

    // The level as the player sees it before winning: the hearts it leaves and what is held.
    std::ofstream(tmp / "before.script") << "click MainWindow Root/BG/Start/btnStart\nwait 0.6\n";
    nlohmann::json fresh = SimRun(kWinArgs + " --fresh --script before.script", tmp);
    // The full reward, as a run that collects and stays until home reads it.
    std::ofstream(tmp / "full.script") << taps << "click SuccessWindow Root/btnNext\nwait 4\n";
    nlohmann::json full = SimRun(kWinArgs + " --fresh --script full.script", tmp);
    ASSERT_EQ(full.value("level", 0), 5);
    ASSERT_GT(full.value("gold", 0.0) + full.value("diamonds", 0.0), fresh.value("gold", 0.0) + fresh.value("diamonds", 0.0));

    std::ofstream(tmp / "win.script") << taps << GetParam().afterWin;
    nlohmann::json quit = SimRun(kWinArgs + save + " --script win.script", tmp);
    EXPECT_EQ(quit.value("level", 0), 4) << "the game quits while the won level is still on the screen";

    std::ofstream(tmp / "look.script") << "wait 1\n";
    nlohmann::json again = SimRun(" --play" + save + " --script look.script", tmp);
    EXPECT_EQ(again.value("level", 0), 5) << "the won level is not played again";
    EXPECT_EQ(again.value("hearts", 0), fresh.value("hearts", 0) + 1) << "the heart the level cost came back";
    EXPECT_EQ(again.value("gold", -1.0), full.value("gold", 0.0));
    EXPECT_EQ(again.value("diamonds", -1.0), full.value("diamonds", 0.0));

    // A third start finds nothing more to pay.
    nlohmann::json third = SimRun(" --play" + save + " --script look.script", tmp);
    EXPECT_EQ(third.value("level", 0), 5);
    EXPECT_EQ(third.value("gold", -1.0), full.value("gold", 0.0));
    EXPECT_EQ(third.value("diamonds", -1.0), full.value("diamonds", 0.0));
}

INSTANTIATE_TEST_SUITE_P(Quits, WinKept,
                         ::testing::Values(QuitCase{"BeforeCollecting", "wait 0.5\n"},
                                           QuitCase{"HalfASecondAfterCollecting", "click SuccessWindow Root/btnNext\nwait 0.5\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
