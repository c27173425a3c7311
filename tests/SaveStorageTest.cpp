// The save when storage fails: a folder that cannot be written and a full disk keep the progress that
// was read and play on in memory, writing again once they can; only a damaged file is moved aside.
// Tests run as root, where file modes do not stop writes, so the failures are imposed through
// engine::ScopedStorageFaults: the file opened read-only by SQLite, or capped in pages by SQLite.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "Battle/LevelMgr.h"
#include "Boot/GameBoot.h"
#include "Boot/Launch.h"
#include "Frame/LocalSave.h"
#include "TestSupport.h"
#include "UI/WindowMgr.h"
#include "UI/Windows/QuibMsgTipWindow.h"
#include "engine/Preferences.h"

namespace fs = std::filesystem;
using engine::Preferences;

namespace {

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A store holding a player's progress, closed cleanly (no WAL left).
void WriteProgress(const fs::path& file, int level) {
    Preferences p(file);
    p.SetInt("LEVEL", level);
    p.SetString("Gold", "1250");
    for (int k = 0; k < 300; ++k) p.SetString("filler" + std::to_string(k), std::string(40, 'a' + k % 26));
    p.Flush();
}

TEST(SaveStorage, AFolderThatCannotBeWrittenKeepsTheProgressAndWritesItLater) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    WriteProgress(file, 12);
    const std::string before = Bytes(file);
    {
        engine::ScopedLogCapture log;
        std::optional<Preferences> p;
        {
            engine::ScopedStorageFaults readOnly({.readOnly = true});
            p.emplace(file);
            EXPECT_TRUE(p->MovedAside().empty()) << "a sound file is never moved aside";
            EXPECT_EQ(p->GetInt("LEVEL"), 12) << "the progress is read";
            EXPECT_EQ(p->GetString("Gold"), "1250");
            EXPECT_FALSE(p->IsSaving());
            EXPECT_NE(p->SavingProblem().find(file.string()), std::string::npos) << p->SavingProblem();
            EXPECT_TRUE(log.Contains("preferences: cannot open " + file.string() + " for writing"));
            EXPECT_FALSE(log.Contains("moved it to"));
            // Play goes on in memory; nothing reaches the file, however often it is tried.
            p->SetInt("LEVEL", 13);
            for (int frame = 0; frame < 1000; ++frame) p->CommitFrame();
            p->Flush();
            EXPECT_EQ(p->GetInt("LEVEL"), 13);
            EXPECT_FALSE(p->IsSaving());
        }
        EXPECT_EQ(Bytes(file), before) << "the file is untouched while it cannot be written";
        EXPECT_FALSE(fs::exists(dir / "prefs.db.unreadable-"));
        // Writable again: the next try writes what this run changed.
        p->Flush();
        EXPECT_TRUE(p->IsSaving());
        EXPECT_TRUE(log.Contains("preferences: writing " + file.string() + " again"));
    }
    EXPECT_EQ(ReadStoredPref(file, "LEVEL"), "13");
    EXPECT_EQ(ReadStoredPref(file, "Gold"), "1250") << "what was not changed stays";
    size_t entries = 0;
    for (auto& e : fs::directory_iterator(dir.path())) entries += e.path().filename().string().find("unreadable") == std::string::npos ? 0 : 1;
    EXPECT_EQ(entries, 0u) << "nothing was moved aside";
}

TEST(SaveStorage, NoFileAndAFolderThatCannotBeWrittenPlaysInMemoryAndMakesTheFileLater) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    engine::ScopedLogCapture log;
    std::optional<Preferences> p;
    {
        engine::ScopedStorageFaults readOnly({.readOnly = true});
        p.emplace(file);
        EXPECT_FALSE(p->IsSaving());
        p->SetInt("LEVEL", 2);
        p->Flush();
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_TRUE(log.Contains("preferences: cannot create " + file.string()));
    p->Flush();
    EXPECT_TRUE(p->IsSaving());
    EXPECT_EQ(ReadStoredPref(file, "LEVEL"), "2");
}

TEST(SaveStorage, AFullDiskKeepsTheChangesAndWritesThemWhenThereIsRoom) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    WriteProgress(file, 7);
    engine::ScopedLogCapture log;
    std::optional<Preferences> p;
    {
        // The file may not grow past what it holds now (a few pages of room for the WAL's work).
        engine::ScopedStorageFaults full({.maxPages = static_cast<int>(fs::file_size(file) / 4096) + 1});
        p.emplace(file);
        ASSERT_TRUE(p->IsSaving()) << "opening a full disk's file for reading and small writes is fine";
        EXPECT_EQ(p->GetInt("LEVEL"), 7);
        p->SetInt("LEVEL", 8);
        p->SetString("Big", std::string(200'000, 'x'));  // no room for this
        p->CommitFrame();
        EXPECT_FALSE(p->IsSaving());
        EXPECT_TRUE(log.Contains("preferences: cannot write " + file.string() + ": database or disk is full"));
        EXPECT_EQ(ReadStoredPref(file, "LEVEL"), "7") << "the frame's changes are not half written";
        EXPECT_EQ(p->GetInt("LEVEL"), 8) << "and play goes on with them";
        for (int frame = 0; frame < 1000; ++frame) p->CommitFrame();
        EXPECT_EQ(log.Count("preferences: cannot write"), 1u) << "the failure is logged once";
        EXPECT_TRUE(p->HasPendingChanges());
    }
    // Room again: the retry writes the whole frame.
    p->Flush();
    EXPECT_TRUE(p->IsSaving());
    EXPECT_FALSE(p->HasPendingChanges());
    EXPECT_EQ(ReadStoredPref(file, "LEVEL"), "8");
    EXPECT_EQ(ReadStoredPref(file, "Big")->size(), 200'000u);
}

// A damaged file: a clear message naming it, the file kept aside as it was, a fresh start that saves.
TEST(SaveStorage, ADamagedFileIsKeptAsideAndTheGameStartsFresh) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        bool movedAside;  // a folder in the file's place is left where it is
    };
    const Case cases[] = {
        {"truncated",
         [](const fs::path& f) {
             WriteProgress(f, 9);
             fs::resize_file(f, fs::file_size(f) / 2);
         },
         true},
        {"cut inside its header",
         [](const fs::path& f) {
             WriteProgress(f, 9);
             fs::resize_file(f, 60);
         },
         true},
        {"random bytes",
         [](const fs::path& f) {
             std::mt19937 rng(7);
             std::ofstream out(f, std::ios::binary);
             for (int i = 0; i < 9000; ++i) out.put(static_cast<char>(rng()));
         },
         true},
        {"pages overwritten",
         [](const fs::path& f) {
             WriteProgress(f, 9);
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             io.seekp(4096 + 10);
             for (int i = 0; i < 4000; ++i) io.put(static_cast<char>(0xA5));
         },
         true},
        {"a folder in its place", [](const fs::path& f) { fs::create_directories(f / "inside"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir / "prefs.db";
        c.damage(file);
        const std::string before = fs::is_regular_file(file) ? Bytes(file) : "";
        engine::ScopedLogCapture log;
        Preferences p(file);
        EXPECT_EQ(p.GetInt("LEVEL", 1), 1) << "a fresh start";
        EXPECT_TRUE(log.Contains("preferences: ")) << "a message";
        bool named = false;
        for (auto& line : log.Texts()) named = named || line.find(file.string()) != std::string::npos;
        EXPECT_TRUE(named) << "naming the file";
        if (c.movedAside) {
            ASSERT_FALSE(p.MovedAside().empty());
            EXPECT_EQ(Bytes(p.MovedAside()), before) << "kept aside as it was";
            EXPECT_TRUE(log.Contains("moved it to " + p.MovedAside().string()));
            EXPECT_TRUE(p.IsSaving());
            p.SetInt("LEVEL", 2);
            p.Flush();
            EXPECT_EQ(ReadStoredPref(file, "LEVEL"), "2") << "the fresh start is saved";
        } else {
            EXPECT_TRUE(p.MovedAside().empty());
            EXPECT_TRUE(fs::is_directory(file / "inside")) << "left as it is";
            EXPECT_FALSE(p.IsSaving());
        }
    }
}

// The whole game on a save folder it cannot write: the stored level is played, and the player is told
// once, in the player's language (German here), that progress is not being saved.
TEST(SaveStorage, TheGameOnAFolderItCannotWriteKeepsTheLevelAndSaysSoOnce) {
    TempDir dir;
    WriteProgress(dir / GameBoot::kPrefsFile, 6);
    {
        Preferences p(dir / GameBoot::kPrefsFile);
        p.SetInt("CurLanguage", 15);  // German
    }
    engine::ScopedStorageFaults readOnly({.readOnly = true});
    engine::ScopedLogCapture log;
    BootOptions o;
    o.saveDir = dir.path();
    auto eng = GameBoot::MakeEngine(std::move(o));
    ASSERT_TRUE(GameBoot::Start(*eng));
    eng->Step();
    EXPECT_EQ(LevelMgr::Instance().Level(), 6) << "the stored progress, not level 1";
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("QuibMsgTipWindow"));
    EXPECT_EQ(QuibMsgTipWindow::Instance()->txtTitle->text, "Fortschritt wird nicht gespeichert");
    EXPECT_EQ(log.Count("Launch: progress is not being saved"), 1u);
    eng->RunSeconds(3);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("QuibMsgTipWindow")) << "the tip closes";
    eng->RunSeconds(10);  // the store tries again meanwhile, and fails again
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("QuibMsgTipWindow")) << "and is not shown again";
    EXPECT_EQ(log.Count("Launch: progress is not being saved"), 1u);
    EXPECT_FALSE(eng->prefs().IsSaving());
}

// A store whose file is written but not kept (the page's storage refused by the browser): the game
// goes on, still writing the file, and tells the player once, on screen, that progress is not being
// saved; the store keeps saying so however many frames commit.
TEST(SaveStorage, AStoreReportedNotKeptIsToldOnceAndStillWritten) {
    TempDir dir;
    engine::ScopedLogCapture log;
    BootOptions o;
    o.saveDir = dir.path();
    auto eng = GameBoot::MakeEngine(std::move(o));
    ASSERT_TRUE(GameBoot::Start(*eng));
    eng->RunSeconds(1);
    ASSERT_TRUE(eng->prefs().IsSaving());
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("QuibMsgTipWindow"));

    eng->prefs().ReportNotKept("the browser refuses the page's storage");
    eng->Step();
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("QuibMsgTipWindow"));
    EXPECT_EQ(QuibMsgTipWindow::Instance()->txtTitle->text, "Progress is not being saved");
    EXPECT_EQ(log.Count("Launch: progress is not being saved (the browser refuses the page's storage)"), 1u);

    eng->prefs().SetInt("StoreCheck", 9);
    eng->RunSeconds(12);
    EXPECT_FALSE(eng->prefs().IsSaving()) << "a commit that reaches the file does not undo the report";
    EXPECT_EQ(eng->prefs().SavingProblem(), "the browser refuses the page's storage");
    EXPECT_EQ(ReadStoredPref(dir / GameBoot::kPrefsFile, "StoreCheck"), std::optional<std::string>("9")) << "the file is still written";
    eng->prefs().ReportNotKept("again");
    eng->Step();
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("QuibMsgTipWindow")) << "told once";
    EXPECT_EQ(log.Count("Launch: progress is not being saved"), 1u);
}

}  // namespace

namespace {

// A store whose newest frames are still in its write-ahead log, as a killed game leaves it: copied
// while the writer is open and has not checkpointed. LEVEL is 9 in the log, 4 in the main file.
void WriteStoreWithLog(const fs::path& dir) {
    TempDir live;
    {
        Preferences p(live / "prefs.db");
        p.SetInt("LEVEL", 4);
        p.Flush();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((live / "prefs.db").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; UPDATE prefs SET ival=9 WHERE key='LEVEL'", nullptr, nullptr, nullptr);
    fs::copy_file(live / "prefs.db", dir / "prefs.db");
    fs::copy_file(live / "prefs.db-wal", dir / "prefs.db-wal");
    sqlite3_close(db);
    ASSERT_GT(fs::file_size(dir / "prefs.db-wal"), 0u);
}

// An empty or missing main file beside a log: SQLite would delete the log, which holds the newest
// progress. The log is kept aside with whatever else there was, and the game starts fresh and saves.
TEST(SaveStorage, ALogBesideAnEmptyOrMissingFileIsKeptAsideWithIt) {
    for (bool mainThere : {true, false}) {
        SCOPED_TRACE(mainThere ? "an empty main file" : "no main file");
        TempDir dir;
        WriteStoreWithLog(dir.path());
        const fs::path file = dir / "prefs.db";
        const std::string log = Bytes(dir / "prefs.db-wal");
        fs::remove(file);
        if (mainThere) std::ofstream(file).close();
        engine::ScopedLogCapture capture;
        Preferences p(file);
        ASSERT_FALSE(p.MovedAside().empty());
        const std::string aside = p.MovedAside().string();
        const std::string base = mainThere ? aside : aside.substr(0, aside.size() - 4);
        EXPECT_EQ(Bytes(base + "-wal"), log) << "the log is kept, whole";
        if (mainThere) EXPECT_TRUE(fs::exists(base)) << "with its main file";
        EXPECT_TRUE(capture.Contains("moved it to " + aside)) << ::testing::PrintToString(capture.Texts());
        EXPECT_EQ(p.GetInt("LEVEL", 1), 1) << "a fresh start";
        p.SetInt("LEVEL", 2);
        p.Flush();
        EXPECT_EQ(ReadStoredPref(file, "LEVEL"), "2") << "and it saves";
        EXPECT_EQ(Bytes(base + "-wal"), log) << "beside a log left alone";
    }
}

// A disk so full that opening the file for writing fails (here: no file may grow past 4 KB, so the
// log's index cannot be made) leaves an empty log behind; the progress is still read, play goes on
// in memory, and the writes reach the file once there is room.
TEST(SaveStorage, ADiskTooFullToOpenTheFileForWritingStillReadsTheProgress) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    WriteProgress(file, 6);
    signal(SIGXFSZ, SIG_IGN);
    rlimit was{};
    getrlimit(RLIMIT_FSIZE, &was);
    std::optional<Preferences> p;
    {
        engine::ScopedLogCapture log;
        rlimit full = was;
        full.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &full);
        p.emplace(file);
        setrlimit(RLIMIT_FSIZE, &was);
        EXPECT_TRUE(log.Contains("preferences: cannot open " + file.string() + " for writing"))
            << ::testing::PrintToString(log.Texts());
    }
    EXPECT_EQ(p->GetInt("LEVEL"), 6) << "the stored progress, not a new player's";
    EXPECT_EQ(p->GetString("Gold"), "1250");
    EXPECT_TRUE(p->MovedAside().empty());
    EXPECT_FALSE(p->IsSaving());
    p->SetInt("LEVEL", 7);
    p->Flush();
    EXPECT_TRUE(p->IsSaving()) << "room again: written";
    p.reset();
    EXPECT_EQ(ReadStoredPref(file, "LEVEL"), "7");
    EXPECT_EQ(ReadStoredPref(file, "Gold"), "1250");
}

// Anything but a regular file in a part's place (a FIFO would block the open for ever) counts as
// unreadable: left as it is, the run plays in memory. A stuck open ends the test by its alarm.
TEST(SaveStorage, AFifoWhereAPartOfTheStoreIsNeitherBlocksNorIsTouched) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(std::string("prefs.db") + suffix);
        TempDir dir;
        const fs::path file = dir / "prefs.db";
        if (*suffix) WriteProgress(file, 5);
        const fs::path fifo = file.string() + suffix;
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        engine::ScopedLogCapture log;
        alarm(10);
        Preferences p(file);
        p.SetInt("LEVEL", 8);
        p.Flush();
        alarm(0);
        EXPECT_TRUE(log.Contains(fifo.string() + " is a FIFO")) << ::testing::PrintToString(log.Texts());
        EXPECT_FALSE(p.IsSaving());
        EXPECT_TRUE(p.MovedAside().empty());
        EXPECT_EQ(p.GetInt("LEVEL"), 8) << "play goes on in memory";
        struct stat st {};
        ASSERT_EQ(stat(fifo.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "left as it is";
    }
}

// A save that could not be read: the player is told once, on screen, that it was kept (by name) and
// that a new game started.
TEST(SaveStorage, TheGameSaysOnceThatADamagedSaveWasKeptAsideAndANewGameStarted) {
    TempDir dir;
    const fs::path file = dir / GameBoot::kPrefsFile;
    WriteProgress(file, 9);
    fs::resize_file(file, 60);
    engine::ScopedLogCapture log;
    BootOptions o;
    o.saveDir = dir.path();
    auto eng = GameBoot::MakeEngine(std::move(o));
    ASSERT_TRUE(GameBoot::Start(*eng));
    eng->Step();
    const fs::path aside = eng->prefs().MovedAside();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(LevelMgr::Instance().Level(), 1);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("QuibMsgTipWindow"));
    EXPECT_EQ(QuibMsgTipWindow::Instance()->txtTitle->text,
              "The save could not be read. It was kept as " + aside.filename().string() + " and a new game started.");
    EXPECT_EQ(log.Count("Launch: the save could not be read and was kept as " + aside.string()), 1u);
    eng->RunSeconds(4);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("QuibMsgTipWindow")) << "up long enough to be read";
    eng->RunSeconds(4);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("QuibMsgTipWindow")) << "then it closes, and is not shown again";
    EXPECT_EQ(log.Count("Launch: the save could not be read"), 1u);
    EXPECT_FALSE(log.Contains("Launch: progress is not being saved")) << "the new game saves";
}

}  // namespace
