// The monkey plays on a fixed clock: its sessions start at the scripted date and time, whatever the
// real one, each session and each reload of its save starting where the one before stopped, so a run
// (and the reference run of a kill trial) plays the same at any hour and a reload sees a consistent time.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "Boot/PlaySession.h"
#include "Frame/LocalDate.h"
#include "TestSupport.h"
#include "engine/JsonText.h"

namespace fs = std::filesystem;

namespace {

int Shell(const std::string& cmd, std::string& out) {
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    out.clear();
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    int status = p ? pclose(p) : -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json ReadJsonFile(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

int64_t ScriptClockSeconds() { return *LocalDate::ParseClock(PlaySession::kScriptClock) / 1000000; }

}  // namespace

// A kill trial's session writes the time of every step in its trace: it starts at the fixed time, or
// at the one given with --clock, never at the real time.
TEST(MonkeyClock, AKillTrialSessionStartsAtTheFixedTimeOrTheOneGiven) {
    struct Case {
        std::string clockArg;
        int64_t startSeconds;
    };
    const std::vector<Case> cases = {
        {"", ScriptClockSeconds()},
        {" --clock 2031-02-03T04:05", *LocalDate::ParseClock("2031-02-03T04:05") / 1000000},
    };
    for (const auto& c : cases) {
        TempDir dir;
        fs::create_directories(dir / "save");
        std::string out;
        int code = Shell(std::string(MUNCHLANE_SIM_PATH) + " --monkey --seed 11 --level 2 --levels 1 --max-steps 40" +
                           " --log-level error --save-dir " + (dir / "save").string() + " --trace " +
                           (dir / "trace.jsonl").string() + c.clockArg,
                       out);
        ASSERT_EQ(code, 0) << out;
        std::ifstream in(dir / "trace.jsonl");
        std::vector<int64_t> times;
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            ASSERT_FALSE(j.is_discarded()) << line;
            times.push_back(j.value("time", int64_t{0}));
        }
        ASSERT_FALSE(times.empty()) << out;
        SCOPED_TRACE("clock" + c.clockArg);
        // Forty steps of a sixtieth of a second each: the whole trace lies within a second of the start.
        EXPECT_GE(times.front(), c.startSeconds);
        EXPECT_LE(times.back(), c.startSeconds + 2);
        EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    }
}

// A run of several sessions (each ends after 300 steps, five seconds): the first starts at the fixed time, the reload of its save starts where
// the session stopped, and the next session where that reload stopped.
TEST(MonkeyClock, SessionsAndReloadsCarryTheClockOn) {
    TempDir dir;
    std::string out;
    int code = Shell(std::string(MUNCHLANE_SIM_PATH) +
                       " --monkey --seed 5 --levels 2 --levels-per-session 1 --max-steps 300 --keep --quiet" +
                       " --log-level error --work-dir " + dir.path().string(),
                   out);
    ASSERT_EQ(code, 0) << out;
    struct Session {
        int64_t start, end, reloadEnd;
    };
    std::vector<Session> sessions;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        if (e.path().filename().string().rfind("session-", 0) != 0) continue;
        auto result = ReadJsonFile(e.path() / "result.json");
        auto reload = ReadJsonFile(e.path() / "reload.json");
        ASSERT_TRUE(result.is_object() && result["clockStart"].is_number_integer()) << e.path() << "\n" << out;
        ASSERT_TRUE(reload.is_object() && reload["clockEnd"].is_number_integer()) << e.path();
        sessions.push_back({result["clockStart"].get<int64_t>(), result["clockEnd"].get<int64_t>(),
                            reload["clockEnd"].get<int64_t>()});
    }
    ASSERT_GE(sessions.size(), 2u) << out;
    std::sort(sessions.begin(), sessions.end(), [](const Session& a, const Session& b) { return a.start < b.start; });
    EXPECT_EQ(sessions[0].start, *LocalDate::ParseClock(PlaySession::kScriptClock));
    for (size_t i = 0; i < sessions.size(); ++i) {
        SCOPED_TRACE("session " + std::to_string(i));
        // The session's play moves the clock on, by its steps.
        EXPECT_GT(sessions[i].end, sessions[i].start);
        EXPECT_GE(sessions[i].reloadEnd, sessions[i].end);
        if (i + 1 < sessions.size()) {
            EXPECT_EQ(sessions[i + 1].start, sessions[i].reloadEnd);
        }
    }
    // Short sessions of a few seconds each: nowhere near the real date.
    EXPECT_LT(sessions.back().reloadEnd - sessions[0].start, static_cast<int64_t>(sessions.size()) * 10 * 1000000);
}
