#include "Boot/GameBoot.h"

#include <cstdlib>

#include "Boot/GameComponents.h"
#include "UI/WindowMgr.h"

#ifndef MUNCHLANE_CONTENT_DIR
#define MUNCHLANE_CONTENT_DIR "content"
#endif

std::filesystem::path GameBoot::ShippedContent() {
    const char* env = std::getenv("MUNCHLANE_CONTENT");
    if (env && *env) return env;
    return MUNCHLANE_CONTENT_DIR;
}

std::unique_ptr<engine::Engine> GameBoot::MakeEngine(BootOptions options) {
    RegisterGameComponents();
    engine::EngineOptions eo;
    eo.contentRoots = options.contentRoots.empty() ? std::vector<std::filesystem::path>{ShippedContent()}
                                                   : std::move(options.contentRoots);
    if (options.saveDir) eo.prefsFile = *options.saveDir / kPrefsFile;
    eo.renderer = std::move(options.renderer);
    eo.openAudio = options.openAudio;
    return std::make_unique<engine::Engine>(std::move(eo));
}

bool GameBoot::Start(engine::Engine& engine) {
    // Screens the frame asks for are the window manager's from the first frame on.
    WindowMgr::Instance().InstallAsScreens();
    return engine.LoadScene(kFirstScene);
}
