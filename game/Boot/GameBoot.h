#pragma once
// Starting the game on an engine: the same for the window, the headless runner and the tests.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Engine.h"

struct BootOptions {
    // Content folders, the first winning; the shipped content when empty.
    std::vector<std::filesystem::path> contentRoots;
    // Where the preference store lives; in memory when empty.
    std::optional<std::filesystem::path> saveDir;
    // The save is read and never written: another game is running with it.
    bool saveReadOnly = false;
    std::unique_ptr<engine::Renderer> renderer;
    bool openAudio = false;
};

class GameBoot {
public:
    static constexpr const char* kFirstScene = "Main";
    static constexpr const char* kPrefsFile = "prefs.db";

    // The shipped content folder: $MUNCHLANE_CONTENT, else the installed one beside the running
    // program (<prefix>/share/munchlane for <prefix>/bin), else the one this build was made from.
    static std::filesystem::path ShippedContent();
    // Where the art page made at build time is ($MUNCHLANE_ART, else the installed content, else the
    // build tree): a content root after the others, so a test's own content draws the same art.
    static std::filesystem::path ShippedArt();
    // The installed content for the running program, or empty when it does not run installed.
    static std::filesystem::path InstalledContent();
    static std::unique_ptr<engine::Engine> MakeEngine(BootOptions options);
    // Loads the first scene, whose launcher starts the game in the first frame.
    static bool Start(engine::Engine& engine);
};
