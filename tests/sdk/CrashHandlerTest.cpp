// The crash handler in a child process: a fatal signal ends the game at once, wherever it arrives,
// and the store keeps what the last finished frame committed, never the frame the signal cut short.
// The allocator of this test program has a hook that raises the signal while its lock is held, as
// the C library's own heap-corruption abort does.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>
#include <random>
#include <sstream>
#include <thread>

#include "SDK/SDKComponents.h"
#include "engine/Engine.h"

namespace fs = std::filesystem;

namespace {
std::mutex g_allocLock;
std::atomic<bool> g_locking{false};      // every allocation takes the lock
std::atomic<int> g_raiseInside{0};       // the next allocation raises this signal with the lock held
}  // namespace

void* operator new(std::size_t size) {
    if (g_locking.load()) {
        std::lock_guard<std::mutex> hold(g_allocLock);  // a second taker on this thread waits forever
        if (int sig = g_raiseInside.exchange(0)) std::raise(sig);
        if (void* p = std::malloc(size ? size : 1)) return p;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The allocation above comes from malloc, so free is its match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

enum class Where { InAllocator, MidFrame };

struct Case {
    const char* name;
    Where where;
    int signal;
};

// Boots the service layer's scene on a store, commits Gold 5 with a finished frame, changes it to 7
// in the frame the signal then interrupts.
[[noreturn]] void Child(const fs::path& dir, const Case& c) {
    RegisterSDKComponents();
    engine::EngineOptions o;
    o.contentRoots = {SDK_TEST_CONTENT_DIR};
    o.prefsFile = dir / "prefs.db";
    auto eng = std::make_unique<engine::Engine>(std::move(o));
    if (!eng->LoadScene("Bundle")) std::_Exit(3);
    eng->prefs().SetInt("Gold", 5);
    eng->Step();
    eng->prefs().SetInt("Gold", 7);
    if (c.where == Where::InAllocator) {
        g_locking = true;
        g_raiseInside = c.signal;
        void* volatile p = ::operator new(sizeof(int));  // a call, which the compiler cannot leave out
        ::operator delete(p);
    } else {
        std::raise(c.signal);
    }
    std::_Exit(4);  // the signal did not end the process
}

class CrashHandlerTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quibsdk-crash-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_P(CrashHandlerTest, TheSignalEndsTheProcessAndTheStoreKeepsTheLastFrame) {
    const Case& c = GetParam();
    const fs::path err = dir / "stderr.txt";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (!std::freopen(err.c_str(), "w", stderr)) std::_Exit(5);
        Child(dir, c);
    }
    int status = 0;
    pid_t done = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the process still ran a second after the signal (the handler hangs)";
    }
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(WTERMSIG(status), c.signal) << "the signal's own default action ends the process";
    std::stringstream text;
    text << std::ifstream(err).rdbuf();
    EXPECT_NE(text.str().find("munchlane: fatal signal " + std::to_string(c.signal)), std::string::npos) << text.str();

    engine::EngineOptions o;
    o.prefsFile = dir / "prefs.db";
    engine::Engine reopened(std::move(o));
    EXPECT_EQ(reopened.prefs().GetInt("Gold", 0), 5) << "the store holds the last finished frame, not the cut one";
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashHandlerTest,
                         ::testing::Values(Case{"SegvInAllocator", Where::InAllocator, SIGSEGV},
                                           Case{"AbortInAllocator", Where::InAllocator, SIGABRT},
                                           Case{"SegvMidFrame", Where::MidFrame, SIGSEGV}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
