/*
 * Support for the tests: scratch folders, engines booted on test content, play sessions driven
 * into the park, and helpers that look at results from outside the engine. The harness owns both
 * its engine and a scratch folder, and saves go into that folder only when persistent prefs are
 * asked for. Session helpers report a failed step as a test failure and hand back null, so callers
 * must check the pointer. The kill trial forks a child and learns its progress through a pipe.
 */
#include "TestSupport.h"

#include "UI/WindowMgr.h"

#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#include "Frame/ObjectPool.h"
#include "engine/Camera.h"
#include "Probe.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    std::mt19937_64 gen(rd());
    for (;;) {
        path_ = fs::temp_directory_path() / ("munchlane-test-" + std::to_string(gen()));
        std::error_code ec;
        // False also when the folder already exists, so a name clash draws another number instead
        // of sharing a folder.
        if (fs::create_directories(path_, ec)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

GameHarness::GameHarness(bool persistentPrefs) {
    BootOptions o;
    o.contentRoots = {TestContent(), GameBoot::ShippedContent()};
    if (persistentPrefs) o.saveDir = dir_.path();
    engine_ = GameBoot::MakeEngine(std::move(o));
}

// The engine goes first, while the folder it may save into still exists; members are destroyed
// only after this body.
GameHarness::~GameHarness() { engine_.reset(); }

void GameHarness::Boot() {
    GameBoot::Start(*engine_);
    engine_->Step();
}

std::optional<std::string> ReadStoredPref(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // Whichever column is filled comes back as text: with sval null and ival 7 the result is
        // "7".
        if (sqlite3_prepare_v2(db, "SELECT COALESCE(sval, CAST(ival AS TEXT), CAST(fval AS TEXT)) FROM prefs WHERE key=?",
                               -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

std::string Shell(const std::string& cmd, int& code) {
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    int status = p ? pclose(p) : -1;
    // An exit with 3 gives 3; a command ended by a signal, or a pipe that never opened, gives -1.
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

void PoolFixture::SetUp() {
    Probe::RegisterOnce();
    engine::EngineOptions o;
    o.contentRoots = {TestContent()};
    eng = std::make_unique<engine::Engine>(std::move(o));
    ObjectPool::Instance().Init();
}

std::unique_ptr<PlaySession> BootFresh(PlayOptions o) {
    o.fresh = true;
    std::string error;
    auto s = PlaySession::Boot(o, error);
    EXPECT_TRUE(s) << error;
    return s;
}

std::unique_ptr<PlaySession> InThePark(glm::vec2 screen, int diamonds, int level) {
    engine::Camera::ScreenSize() = screen;
    PlayOptions o;
    o.level = level;
    o.skipGuides = true;
    o.diamonds = diamonds;
    auto s = BootFresh(o);
    if (!s) return s;
    s->Settle(3);
    std::string error;
    if (!s->Click("MainWindow", "Root/BG/btnStreet", error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    s->engine().RunSeconds(0.5);
    return s;
}

int KillDuringFrames(const std::function<void(const std::function<void(int)>& finished)>& run, int want,
                     unsigned pauseMicros) {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe for the kill trial";
        return -1;
    }
    pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "no child for the kill trial";
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    if (pid == 0) {
        close(fds[0]);
        run([&](int frame) {
            if (write(fds[1], &frame, sizeof frame) != sizeof frame) _exit(0);
        });
        _exit(0);
    }
    // The parent must drop its copy of the write end, or the last read loop would never see end of
    // file after the child dies.
    close(fds[1]);
    int last = 0, got = 0;
    while (last < want && read(fds[0], &got, sizeof got) == sizeof got) last = got;
    usleep(static_cast<useconds_t>(pauseMicros));
    // SIGKILL cannot be caught, so the child gets no chance to flush or clean up. With want 3,
    // frames 4 and 5 reported during the pause make the result 5.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    // Frames reported after the reading stopped count too.
    while (read(fds[0], &got, sizeof got) == sizeof got) last = got;
    close(fds[0]);
    return last;
}

bool Open(const char* window) { return WindowMgr::Instance().IsOpen(window); }
