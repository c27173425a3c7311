#pragma once
// Shared pieces of the tests: temporary folders, an engine on the shipped content (with the tests'
// content layered over it), a booted game, and a fresh play session.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Boot/GameBoot.h"
#include "Boot/PlaySession.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#ifndef MUNCHLANE_TEST_CONTENT_DIR
#define MUNCHLANE_TEST_CONTENT_DIR "tests/content"
#endif

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A stored preference as text, read with a separate connection the way another process sees the file.
std::optional<std::string> ReadStoredPref(const std::filesystem::path& file, const std::string& key);

inline std::filesystem::path TestContent() { return MUNCHLANE_TEST_CONTENT_DIR; }

// An engine on the test content over the shipped content, with preferences in a temporary folder.
class GameHarness {
public:
    explicit GameHarness(bool persistentPrefs = true);
    ~GameHarness();
    engine::Engine& engine() { return *engine_; }
    // Loads the first scene and runs the first frame (the launcher's start-up).
    void Boot();
    void Step(int frames = 1) { engine_->RunFrames(frames); }
    const std::filesystem::path& saveDir() const { return dir_.path(); }
    std::filesystem::path prefsFile() const { return dir_.path() / GameBoot::kPrefsFile; }

private:
    TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
};

// An engine on the test content alone, with the probe component known and the object pool ready.
class PoolFixture : public ::testing::Test {
protected:
    void SetUp() override;
    std::unique_ptr<engine::Engine> eng;
};

// A session booted on a fresh save with the given options; null (and a failed expectation) when it
// cannot boot.
std::unique_ptr<PlaySession> BootFresh(PlayOptions o);

// A fresh game booted at home at the given level (guides done) with the given diamonds, on a screen
// of the given size, and entered into the park through the home screen's park button; null (and a
// failed expectation) when it cannot boot or the park button cannot be clicked.
std::unique_ptr<PlaySession> InThePark(glm::vec2 screen, int diamonds = 0, int level = 5);

// A kill trial: run(finished) runs in a child process and calls finished(n) after each frame n it
// completes; the child is killed (SIGKILL) once it has reported want frames and a pause of
// pauseMicros more has passed. Returns the last frame the child reported (-1, with a test failure,
// when it could not be started).
int KillDuringFrames(const std::function<void(const std::function<void(int)>& finished)>& run, int want,
                     unsigned pauseMicros);

// Runs a shell command; its standard output, and its exit code in code (-1 when it did not exit).
std::string Shell(const std::string& cmd, int& code);

// Whether the window of that type name is open now.
bool Open(const char* window);
