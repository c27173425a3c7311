// Where the game writes: the log and analytics.jsonl go under the user's state folder, or beside the
// save given with --save-dir; --fresh writes nothing; the log rotates; a scenario's own layouts never
// reach the disk.
#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "TestSupport.h"
#include "SDK/Services/AnalyticsRecorder.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Tree(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(dir)) out.push_back(fs::relative(e.path(), dir).string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (auto& x : v) s += x + "\n";
    return s;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(LogFile, RotatesKeepingTheLastTwoFilesUnderTheLimit) {
    TempDir dir;
    const std::string file = (dir / "game.log").string();
    {
        std::ofstream(file) << "[info] from the run before\n";
        engine::FileSink sink(file, 200);
        for (int i = 0; i < 40; ++i) sink.Write({engine::LogLevel::Info, "line " + std::to_string(i)});
        sink.Write({engine::LogLevel::Error, std::string(500, 'x')});
        sink.Write({engine::LogLevel::Info, "last"});
    }
    EXPECT_EQ(Tree(dir.path()), (std::vector<std::string>{"game.log", "game.log.1"}));
    std::string now = ReadAll(file), before = ReadAll(file + ".1");
    EXPECT_LE(now.size(), 200u);
    EXPECT_LE(before.size(), 200u);
    EXPECT_EQ(now, "[info] last\n");
    EXPECT_EQ(before.rfind("[error] xxx", 0), 0u) << "a line longer than the limit is cut to it";
    EXPECT_EQ(before.size(), 200u);
    EXPECT_EQ(before.back(), '\n');
    // Without a limit the file only grows.
    engine::FileSink plain(file, 0);
    for (int i = 0; i < 40; ++i) plain.Write({engine::LogLevel::Info, "line " + std::to_string(i)});
    EXPECT_GT(ReadAll(file).size(), 400u);
}

// A full disk (here: a cap on the file's size) loses the lines written while it lasts, not the rest of
// the run: the next line after room came back is written, and standard error hears of it once a minute.
TEST(LogFile, AFailedWriteLosesOnlyTheLinesUntilThereIsRoomAgain) {
    TempDir dir;
    const std::string file = (dir / "game.log").string();
    signal(SIGXFSZ, SIG_IGN);
    rlimit was{};
    getrlimit(RLIMIT_FSIZE, &was);
    engine::FileSink sink(file, 0);
    // Long enough that the cap leaves room for the warning in the file that captures standard error.
    const std::string before(4000, 'b');
    sink.Write({engine::LogLevel::Info, before});
    ::testing::internal::CaptureStderr();
    rlimit full = was;
    full.rlim_cur = fs::file_size(file);
    setrlimit(RLIMIT_FSIZE, &full);
    for (int i = 0; i < 50; ++i) sink.Write({engine::LogLevel::Info, "lost " + std::to_string(i)});
    setrlimit(RLIMIT_FSIZE, &was);
    sink.Write({engine::LogLevel::Info, "room again"});
    sink.Write({engine::LogLevel::Info, "and on"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadAll(file), "[info] " + before + "\n[info] room again\n[info] and on\n");
    size_t warnings = 0;
    for (size_t at = err.find("cannot write " + file); at != std::string::npos; at = err.find("cannot write " + file, at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 1u) << err;
}

// Without HOME the folders come from the account's entry in the password database, not from a folder
// every user shares.
TEST(UserFolders, WithoutHomeTheAccountsOwnHomeIsUsed) {
    for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME"}) unsetenv(var);
    const passwd* pw = getpwuid(getuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(engine::paths::Home(), fs::path(pw->pw_dir));
    EXPECT_EQ(engine::paths::DataDir(), fs::path(pw->pw_dir) / ".local/share/munchlane");
    EXPECT_EQ(engine::paths::StateDir(), fs::path(pw->pw_dir) / ".local/state/munchlane");
}

// A game left running for weeks neither fills the disk with analytics nor keeps every event in memory.
TEST(AnalyticsFile, RotatesAndKeepsOnlyTheLatestLinesInMemory) {
    TempDir dir;
    auto& recorder = QuibGames::Bundles::Services::AnalyticsRecorder::Instance();
    const fs::path file = dir / "analytics.jsonl";
    recorder.Clear();
    recorder.SetFile(file);
    const int events = 12000;
    for (int i = 0; i < events; ++i) recorder.Record("test", "event", {{"n", i}, {"pad", std::string(150, 'p')}});
    recorder.SetFile(std::nullopt);
    EXPECT_EQ(Tree(dir.path()), (std::vector<std::string>{"analytics.jsonl", "analytics.jsonl.1"}));
    std::string now = ReadAll(file), before = ReadAll(file.string() + ".1");
    EXPECT_LE(now.size(), engine::RotatingFile::kDefaultLimit);
    EXPECT_GT(before.size(), engine::RotatingFile::kDefaultLimit * 9 / 10);
    EXPECT_LE(before.size(), engine::RotatingFile::kDefaultLimit);
    EXPECT_NE(now.find("\"n\":" + std::to_string(events - 1) + ","), std::string::npos) << "the newest event is on disk";
    EXPECT_EQ(now.back(), '\n');
    ASSERT_EQ(recorder.lines.size(), recorder.kKeptLines);
    EXPECT_EQ(recorder.lines.back().values["n"], events - 1);
    EXPECT_EQ(recorder.lines.front().values["n"], events - static_cast<int>(recorder.kKeptLines));
    recorder.Clear();
}

// The windowed game on the offscreen driver, with every user folder in a temporary home (the GL
// driver's shader cache included).
class WindowedGameFiles : public ::testing::Test {
protected:
    int Run(const std::string& args, std::string& out) {
        for (auto* d : {"home", "state", "data", "config", "cache", "tmp"}) fs::create_directories(root / d);
        std::string cmd = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy"
                          " HOME=" + (root / "home").string() + " XDG_STATE_HOME=" + (root / "state").string() +
                          " XDG_DATA_HOME=" + (root / "data").string() + " XDG_CONFIG_HOME=" + (root / "config").string() +
                          " XDG_CACHE_HOME=" + (root / "cache").string() + " TMPDIR=" + (root / "tmp").string() +
                          " " + MUNCHLANE_GAME_PATH + " --frames 10 " + args + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        out.clear();
        char buf[512];
        while (p && fgets(buf, sizeof buf, p)) out += buf;
        int status = p ? pclose(p) : -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    TempDir tmp;
    fs::path root = tmp.path();
};

TEST_F(WindowedGameFiles, FreshWritesNothingAnywhere) {
    std::string out;
    ASSERT_EQ(Run("--fresh", out), 0) << out;
    EXPECT_NE(out.find("Screens: open MainWindow"), std::string::npos) << out;
    EXPECT_EQ(Joined(Tree(root)), "cache\nconfig\ndata\nhome\nstate\ntmp\n");
}

TEST_F(WindowedGameFiles, WithoutASaveFolderTheLogAndAnalyticsGoUnderTheStateFolder) {
    std::string out;
    ASSERT_EQ(Run("", out), 0) << out;
    EXPECT_TRUE(fs::exists(root / "data" / "munchlane" / GameBoot::kPrefsFile)) << Joined(Tree(root));
    EXPECT_NE(ReadAll(root / "state" / "munchlane" / "munchlane.log").find("Screens: open MainWindow"), std::string::npos);
    EXPECT_GT(fs::file_size(root / "state" / "munchlane" / "analytics.jsonl"), 0u);
}

TEST_F(WindowedGameFiles, ASaveFolderTakesTheLogAndAnalyticsToo) {
    std::string out;
    ASSERT_EQ(Run("--save-dir " + (root / "save").string(), out), 0) << out;
    std::vector<std::string> save = Tree(root / "save");
    for (std::string want : {std::string(GameBoot::kPrefsFile), std::string("munchlane.log"), std::string("analytics.jsonl")})
        EXPECT_NE(std::find(save.begin(), save.end(), want), save.end()) << want << " in\n" << Joined(save);
    EXPECT_NE(ReadAll(root / "save" / "munchlane.log").find("Screens: open MainWindow"), std::string::npos);
    EXPECT_TRUE(Tree(root / "state").empty()) << Joined(Tree(root / "state"));
    EXPECT_TRUE(Tree(root / "data").empty()) << Joined(Tree(root / "data"));
}

// What the game writes is the player's alone: files 0600, the folders it makes 0700, whatever the
// umask, in the save folder and in the user's state folder.
TEST_F(WindowedGameFiles, TheSaveTheLogAndAnalyticsAreThePlayersAlone) {
    std::string out;
    const fs::path save = root / "deep" / "save";
    ASSERT_EQ(Run("--save-dir " + save.string(), out), 0) << out;
    ASSERT_EQ(Run("", out), 0) << out;
    auto mode = [](const fs::path& p) {
        struct stat st {};
        return stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
    };
    for (const fs::path& dir : {root / "deep", save, root / "state" / "munchlane", root / "data" / "munchlane"})
        EXPECT_EQ(mode(dir), 0700) << dir;
    for (const fs::path& file : {save / GameBoot::kPrefsFile, save / "munchlane.log", save / "analytics.jsonl",
                                 save / "munchlane.lock", root / "data" / "munchlane" / GameBoot::kPrefsFile,
                                 root / "state" / "munchlane" / "munchlane.log",
                                 root / "state" / "munchlane" / "analytics.jsonl"})
        EXPECT_EQ(mode(file), 0600) << file;
}

// The layouts of a scenario are served from memory: no temporary folder, even when the run is killed.
TEST(ScenarioLayouts, LeaveNoTemporaryFolderEvenWhenTheRunIsKilled) {
    TempDir tmp;
    fs::path layouts = fs::path(MUNCHLANE_GOLDEN_DIR) / "one_leaver.layout.json";
    std::ofstream(tmp / "long.script") << "tap 1 1\nwait 86400\n";
    fs::create_directories(tmp / "t");
    const std::string env = "TMPDIR=" + (tmp / "t").string() + " ";
    std::FILE* p = popen((env + MUNCHLANE_SIM_PATH + " --play --fresh --skip-guides --layouts " + layouts.string() +
                          " --script " + (tmp / "long.script").string() + " 2>&1 & echo $!")
                             .c_str(),
                         "r");
    ASSERT_NE(p, nullptr);
    char buf[64] = {};
    ASSERT_TRUE(fgets(buf, sizeof buf, p));
    pid_t pid = static_cast<pid_t>(std::stol(buf));
    // Give it time to boot and load the layouts, then kill it the hard way.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(kill(pid, 0), 0) << "still playing its day of waiting";
    std::vector<std::string> during = Tree(tmp / "t");
    kill(pid, SIGKILL);
    pclose(p);
    EXPECT_TRUE(during.empty()) << Joined(during);
    EXPECT_TRUE(Tree(tmp / "t").empty()) << Joined(Tree(tmp / "t"));

    // Played to its end, the same layouts win the level, and nothing is left either.
    std::ofstream(tmp / "won.script") << "tap 1 1\nsettle\nexpect result won\n";
    int rc = std::system((env + MUNCHLANE_SIM_PATH + " --play --fresh --skip-guides --layouts " + layouts.string() +
                          " --script " + (tmp / "won.script").string() + " >/dev/null 2>&1")
                             .c_str());
    EXPECT_EQ(WEXITSTATUS(rc), 0);
    EXPECT_TRUE(Tree(tmp / "t").empty()) << Joined(Tree(tmp / "t"));
}

}  // namespace
