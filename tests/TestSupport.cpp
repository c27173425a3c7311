#include "TestSupport.h"

#include <random>

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    std::mt19937_64 gen(rd());
    for (;;) {
        path_ = fs::temp_directory_path() / ("munchlane-test-" + std::to_string(gen()));
        std::error_code ec;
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

GameHarness::~GameHarness() { engine_.reset(); }

void GameHarness::Boot() {
    GameBoot::Start(*engine_);
    engine_->Step();
}
