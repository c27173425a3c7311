#include "FuzzSupport.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "Boot/GameBoot.h"
#include "SDK/Services/CrashHandler.h"
#include "engine/Log.h"

namespace fuzz {
namespace fs = std::filesystem;
namespace {

struct ScratchDir {
    fs::path path;
    ScratchDir() {
        // A memory-backed folder when there is one: rewriting a file for every input is then cheap.
        std::error_code ec;
        const char* env = std::getenv("MUNCHLANE_FUZZ_SCRATCH");
        fs::path parent = env && *env ? fs::path(env) : fs::temp_directory_path();
        fs::create_directories(parent, ec);
        std::string base = (parent / "munchlane-fuzz-XXXXXX").string();
        if (!mkdtemp(base.data())) std::abort();
        path = base;
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The fatal signals' handlers as the process started (the sanitizer's), taken before anything of the
// game's runs.
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
struct SavedSignals {
    struct sigaction actions[std::size(kFatalSignals)];
    SavedSignals() {
        for (size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], nullptr, &actions[i]);
    }
};
SavedSignals& StartSignals() {
    static SavedSignals saved;
    return saved;
}
[[maybe_unused]] const SavedSignals& g_startSignals = StartSignals();

}  // namespace

const fs::path& Scratch() {
    static ScratchDir dir;
    return dir.path;
}

engine::Engine& Game() {
    static std::unique_ptr<engine::Engine> engine = [] {
        // The messages are built and written as in the game, to no sink.
        engine::Log::ClearSinks();
        BootOptions options;
        options.contentRoots = {Scratch(), GameBoot::ShippedContent()};
        return GameBoot::MakeEngine(std::move(options));
    }();
    return *engine;
}

void LeaveSignalsToFuzzer() {
    QuibGames::Bundles::Services::CrashHandler::Init("FuzzCrashHandler");
    for (size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &StartSignals().actions[i], nullptr);
}

void Initialize() {
    Game();
    LeaveSignalsToFuzzer();
}

void PutContent(const std::string& relative, std::string_view text) {
    fs::path file = Scratch() / relative;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
    Game().resources().ClearCache();
}

void EndInput() { Game().resources().ClearCache(); }

}  // namespace fuzz
