// One game per save folder: the lock a running game holds on its save, what a second start does on
// it (the window and the headless runner), and that a killed game never keeps the next one out.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "Boot/GameBoot.h"
#include "TestSupport.h"
#include "engine/Preferences.h"
#include "engine/SaveLock.h"

namespace fs = std::filesystem;
using engine::SaveLock;

namespace {

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int RunCommand(const std::string& cmd, std::string& out) {
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    out.clear();
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    int status = p ? pclose(p) : -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A save at level 3, closed cleanly.
void WriteSave(const fs::path& dir) {
    engine::Preferences p(dir / GameBoot::kPrefsFile);
    p.SetInt("LEVEL", 3);
    p.SetString("Gold", "480");
    p.Flush();
}

TEST(SaveLock, OneHolderAtATimeAndAKilledHolderLeavesItFree) {
    TempDir dir;
    {
        auto first = SaveLock::Take(dir.path());
        ASSERT_EQ(first.outcome, SaveLock::Outcome::Taken) << first.message;
        auto second = SaveLock::Take(dir.path());
        EXPECT_EQ(second.outcome, SaveLock::Outcome::Busy);
        EXPECT_FALSE(second.lock);
        EXPECT_NE(second.message.find("already running with the save in " + dir.path().string()), std::string::npos)
            << second.message;
        EXPECT_NE(second.message.find("process " + std::to_string(getpid())), std::string::npos) << second.message;
    }
    EXPECT_EQ(SaveLock::Take(dir.path()).outcome, SaveLock::Outcome::Taken) << "given back when its holder goes";

    // Another process takes it and is killed without a chance to let it go.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto held = SaveLock::Take(dir.path());
        char c = held.outcome == SaveLock::Outcome::Taken ? 'y' : 'n';
        [[maybe_unused]] auto n = write(ready[1], &c, 1);
        for (;;) pause();
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    EXPECT_EQ(SaveLock::Take(dir.path()).outcome, SaveLock::Outcome::Busy) << "held by the other process";
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(SaveLock::Take(dir.path()).outcome, SaveLock::Outcome::Taken) << "a killed game keeps no one out";
    close(ready[0]);
    close(ready[1]);
}

// A second start on a save in use, by each front end: it says so and quits with code 3 writing
// nothing; asked to, it plays the stored progress without saving; a fresh start is not stopped.
TEST(SaveLock, ASecondStartOnASaveInUseQuitsOrPlaysWithoutSaving) {
    const std::string sim = std::string(MUNCHLANE_SIM_PATH) + " --log-level info --boot --frames 30";
    const std::string game = std::string("ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                             MUNCHLANE_GAME_PATH + " --frames 10";
    struct Case {
        const char* what;
        std::string command;  // run with " --save-dir <dir>" appended
        int exitCode;
        const char* says;  // in its output
    };
    const Case cases[] = {
        {"the headless runner", sim, 3, "already running with the save in"},
        {"the window", game, 3, "already running with the save in"},
        {"the headless runner, unsaved", sim + " --if-running play-unsaved", 0, "playing without saving"},
        {"the window, unsaved", game + " --if-running play-unsaved", 0, "playing without saving"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteSave(dir.path());
        const fs::path file = dir / GameBoot::kPrefsFile;
        const std::string before = Bytes(file);
        auto held = SaveLock::Take(dir.path());
        ASSERT_EQ(held.outcome, SaveLock::Outcome::Taken);
        std::string out;
        EXPECT_EQ(RunCommand(c.command + " --save-dir " + dir.path().string(), out), c.exitCode) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_EQ(Bytes(file), before) << "the running game's save is not written";
        EXPECT_FALSE(fs::exists(dir / "analytics.jsonl")) << "nor anything beside it";
        EXPECT_FALSE(fs::exists(dir / "munchlane.log"));
        if (c.exitCode == 0) {
            EXPECT_NE(out.find("read 2 values from " + file.string()), std::string::npos) << "the progress is played";
        }
    }
    // Without another game the same starts write the save; a fresh start is never stopped.
    TempDir dir;
    WriteSave(dir.path());
    std::string out;
    EXPECT_EQ(RunCommand(sim + " --save-dir " + dir.path().string(), out), 0) << out;
    EXPECT_TRUE(fs::exists(dir / "analytics.jsonl"));
    auto held = SaveLock::Take(dir.path());
    ASSERT_EQ(held.outcome, SaveLock::Outcome::Taken) << "the runner gave the lock back when it ended";
    EXPECT_EQ(RunCommand(sim + " --fresh --save-dir " + dir.path().string(), out), 0) << out;
    EXPECT_EQ(RunCommand(game + " --fresh --save-dir " + dir.path().string(), out), 0) << out;
}

}  // namespace
