// The preference store on SQLite: frame commits, flushes, reopening, unreadable files, kills.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "TestSupport.h"
#include "engine/Preferences.h"

namespace fs = std::filesystem;
using engine::Preferences;

namespace {

TEST(Preferences, ValuesSurviveReopeningWithTheirKinds) {
    TempDir dir;
    {
        Preferences p(dir / "p.db");
        p.SetInt("i", -42);
        p.SetFloat("f", 2.5f);
        p.SetString("s", "héllo\tworld");
        p.SetString("empty", "");
        p.SetInt("gone", 1);
        p.DeleteKey("gone");
    }
    Preferences p(dir / "p.db");
    EXPECT_EQ(p.GetInt("i"), -42);
    EXPECT_EQ(p.GetFloat("f"), 2.5f);
    EXPECT_EQ(p.GetString("s"), "héllo\tworld");
    EXPECT_TRUE(p.HasKey("empty"));
    EXPECT_FALSE(p.HasKey("gone"));
    // A key read as another kind gives the default, as the platform store does.
    EXPECT_EQ(p.GetInt("s", 9), 9);
    EXPECT_EQ(p.GetString("i", "d"), "d");
}

TEST(Preferences, ChangesOfAFrameReachTheFileAtTheFrameCommit) {
    TempDir dir;
    Preferences p(dir / "p.db");
    p.SetInt("LEVEL", 7);
    EXPECT_FALSE(ReadStoredPref(dir / "p.db", "LEVEL")) << "nothing is written before the commit";
    p.CommitFrame();
    EXPECT_EQ(ReadStoredPref(dir / "p.db", "LEVEL"), "7");
    p.DeleteAll();
    p.SetString("Gold", "12");
    p.Flush();
    EXPECT_FALSE(ReadStoredPref(dir / "p.db", "LEVEL"));
    EXPECT_EQ(ReadStoredPref(dir / "p.db", "Gold"), "12");
}

TEST(Preferences, AnUnreadableFileIsMovedAsideAndNeverOverwritten) {
    TempDir dir;
    const std::string junk = "this is not a database, but somebody's save";
    { std::ofstream(dir / "p.db") << junk; }
    engine::ScopedLogCapture log;
    Preferences p(dir / "p.db");
    EXPECT_TRUE(log.Contains("preferences: cannot read"));
    ASSERT_FALSE(p.MovedAside().empty());
    std::ifstream aside(p.MovedAside());
    std::string kept((std::istreambuf_iterator<char>(aside)), {});
    EXPECT_EQ(kept, junk);
    EXPECT_EQ(p.Size(), 0u);
    p.SetInt("fresh", 1);
    p.Flush();
    EXPECT_EQ(ReadStoredPref(dir / "p.db", "fresh"), "1");
}

TEST(Preferences, EachUnreadableFileGetsItsOwnNameAside) {
    TempDir dir;
    std::vector<fs::path> asides;
    for (int i = 0; i < 2; ++i) {
        { std::ofstream(dir / "p.db", std::ios::trunc) << "junk " << i; }
        engine::ScopedLogCapture log;
        Preferences p(dir / "p.db");
        asides.push_back(p.MovedAside());
    }
    ASSERT_NE(asides[0], asides[1]);
    for (int i = 0; i < 2; ++i) {
        std::ifstream in(asides[static_cast<size_t>(i)]);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(text, "junk " + std::to_string(i));
    }
}

// A value of the wrong kind is logged once, however often it is read; once everything is deleted a
// new wrong value is logged again (and the keys logged do not pile up).
TEST(Preferences, AWrongKindIsLoggedOnceUntilTheValuesAreDeleted) {
    Preferences p;
    engine::ScopedLogCapture log;
    p.SetString("LEVEL", "seven");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.GetInt("LEVEL", 1), 1);
    const size_t once = log.Lines().size();
    EXPECT_GE(once, 1u);
    p.DeleteAll();
    p.SetString("LEVEL", "eight");
    EXPECT_EQ(p.GetInt("LEVEL", 1), 1);
    EXPECT_EQ(log.Lines().size(), 2 * once);
}

TEST(Preferences, AStoreThatCannotBeCreatedKeepsTheRunInMemory) {
    TempDir dir;
    fs::create_directories(dir / "blocked.db");  // a folder where the file should be
    engine::ScopedLogCapture log;
    Preferences p(dir / "blocked.db");
    p.SetInt("x", 3);
    p.CommitFrame();
    EXPECT_EQ(p.GetInt("x"), 3);
    EXPECT_TRUE(log.Contains("preferences:"));
    EXPECT_TRUE(fs::is_directory(dir / "blocked.db")) << "what was there is left alone";
}

// A child writes a frame counter and one key per frame, committing each frame, and reports each
// finished frame on a pipe; it is killed at a random moment. The store must open cleanly and hold
// every frame reported finished, with no frame half written.
TEST(Preferences, AKillAtAnyMomentLosesNoFinishedFrame) {
    TempDir dir;
    std::mt19937 rng(12345);
    for (int trial = 0; trial < 40; ++trial) {
        fs::path file = dir / ("kill" + std::to_string(trial) + ".db");
        const int want = 1 + static_cast<int>(rng() % 200);
        const unsigned pause = static_cast<unsigned>(rng() % 300);
        const int last = KillDuringFrames(
            [&](const std::function<void(int)>& finished) {
                Preferences p(file);
                for (int frame = 1;; ++frame) {
                    for (int k = 0; k < 40; ++k) p.SetInt("k" + std::to_string(k), frame);
                    p.SetString("note", std::string(static_cast<size_t>(frame % 300), 'x'));
                    p.SetInt("frame", frame);
                    p.CommitFrame();
                    finished(frame);
                }
            },
            want, pause);
        ASSERT_GE(last, 0) << "trial " << trial;

        engine::ScopedLogCapture log;
        Preferences p(file);
        ASSERT_TRUE(p.MovedAside().empty()) << "trial " << trial;
        int frame = p.GetInt("frame", 0);
        EXPECT_GE(frame, last) << "trial " << trial;
        for (int k = 0; k < 40; ++k) ASSERT_EQ(p.GetInt("k" + std::to_string(k), -1), frame) << "trial " << trial;
        EXPECT_EQ(p.GetString("note").size(), static_cast<size_t>(frame % 300));
        EXPECT_FALSE(log.Contains("preferences:"));
    }
}

}  // namespace
