/*
 * Finds the content and art folders, turns BootOptions into an engine, and starts the first scene
 * on it. MakeEngine must come before Start, since it registers the component types that scenes
 * refer to by name.
 */
#include "Boot/GameBoot.h"

#include <algorithm>
#include <cstdlib>

#include "Boot/GameComponents.h"
#include "UI/WindowMgr.h"

#ifndef MUNCHLANE_CONTENT_DIR
#define MUNCHLANE_CONTENT_DIR "content"
#endif
#ifndef MUNCHLANE_ART_DIR
#define MUNCHLANE_ART_DIR "art"
#endif
#ifndef MUNCHLANE_INSTALLED_CONTENT
#define MUNCHLANE_INSTALLED_CONTENT "../share/munchlane"
#endif

std::filesystem::path GameBoot::InstalledContent() {
    std::error_code ec;
    // The link names the running program itself, so the result does not depend on the working
    // directory.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    // For a program in /usr/bin this gives /usr/share/munchlane; the ".." is folded by text alone.
    std::filesystem::path dir = (exe.parent_path() / MUNCHLANE_INSTALLED_CONTENT).lexically_normal();
    // The folder counts as installed only if it holds the first scene, so an unrelated folder of
    // that name is passed over.
    if (!std::filesystem::is_regular_file(dir / "Scenes" / (std::string(kFirstScene) + ".json"), ec)) return {};
    return dir;
}

std::filesystem::path GameBoot::ShippedContent() {
    const char* env = std::getenv("MUNCHLANE_CONTENT");
    // A variable set to an empty text counts as not set.
    if (env && *env) return env;
    if (auto installed = InstalledContent(); !installed.empty()) return installed;
    return MUNCHLANE_CONTENT_DIR;
}

std::filesystem::path GameBoot::ShippedArt() {
    const char* env = std::getenv("MUNCHLANE_ART");
    if (env && *env) return env;
    if (auto installed = InstalledContent(); !installed.empty()) return installed;
    return MUNCHLANE_ART_DIR;
}

std::unique_ptr<engine::Engine> GameBoot::MakeEngine(BootOptions options) {
    RegisterGameComponents();
    engine::EngineOptions eo;
    eo.contentRoots = options.contentRoots.empty() ? std::vector<std::filesystem::path>{ShippedContent()}
                                                   : std::move(options.contentRoots);
    // Added last, so earlier roots win, and skipped when already listed, as in an installed game
    // where art and content share a folder.
    if (const auto art = ShippedArt(); std::find(eo.contentRoots.begin(), eo.contentRoots.end(), art) == eo.contentRoots.end())
        eo.contentRoots.push_back(art);
    if (options.saveDir) eo.prefsFile = *options.saveDir / kPrefsFile;
    eo.prefsReadOnly = options.saveReadOnly;
    eo.renderer = std::move(options.renderer);
    eo.openAudio = options.openAudio;
    return std::make_unique<engine::Engine>(std::move(eo));
}

bool GameBoot::Start(engine::Engine& engine) {
    // Windows and masks of a game booted before in this process went with its world.
    WindowMgr::Instance().Clear();
    // Screens the frame asks for are the window manager's from the first frame on.
    WindowMgr::Instance().InstallAsScreens();
    // False when the scene cannot be loaded.
    return engine.LoadScene(kFirstScene);
}
