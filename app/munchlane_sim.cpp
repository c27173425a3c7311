// munchlane-sim: the game without a window. Boots the real launcher on the shipped content with the
// null renderer and runs fixed logic steps, printing the log.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "Data/ContentChecker.h"
#include "Frame/GameBoot.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

class StdoutSink : public engine::LogSink {
public:
    void Write(const engine::LogLine& line) override {
        std::printf("[%s] %s\n", engine::LogLevelName(line.level), line.text.c_str());
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"munchlane-sim: runs Munchlane headless, with no window and no sound."};
    bool boot = false;
    int frames = 60;
    std::string saveDir = engine::paths::DataDir().string();
    std::vector<std::string> content;
    std::string logLevel = "debug";
    bool checkContent = false;
    app.add_flag("--boot", boot, "Start the game through its launcher on the shipped content");
    app.add_flag("--check-content", checkContent,
                 "Load every table and level layout and print each problem with its file, line and column");
    app.add_option("--frames", frames, "Logic steps of 1/60 s to run after start-up")
        ->check(CLI::Range(0, 60 * 60 * 60 * 24))
        ->capture_default_str();
    app.add_option("--save-dir", saveDir, "Folder of the preference store")->capture_default_str();
    app.add_option("--content", content, "Content folders layered over the shipped one (first wins)");
    app.add_option("--log-level", logLevel, "Lowest level printed")
        ->check(CLI::IsMember({"debug", "info", "warning", "error"}))
        ->capture_default_str();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    auto sink = std::make_shared<StdoutSink>();
    engine::Log::AddSink(sink);
    if (logLevel == "info") engine::Log::SetMinLevel(engine::LogLevel::Info);
    if (logLevel == "warning") engine::Log::SetMinLevel(engine::LogLevel::Warning);
    if (logLevel == "error") engine::Log::SetMinLevel(engine::LogLevel::Error);

    if (checkContent) {
        engine::Log::RemoveSink(sink);
        BootOptions options;
        for (auto& c : content) options.contentRoots.emplace_back(c);
        if (!options.contentRoots.empty()) options.contentRoots.push_back(GameBoot::ShippedContent());
        auto engine = GameBoot::MakeEngine(std::move(options));
        auto problems = ContentChecker::Check(*engine);
        for (auto& p : problems) std::printf("%s\n", p.ToString().c_str());
        std::printf("%zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
        return problems.empty() ? 0 : 1;
    }

    if (!boot) {
        std::cout << app.help();
        return 0;
    }

    BootOptions options;
    for (auto& c : content) options.contentRoots.emplace_back(c);
    if (!options.contentRoots.empty()) options.contentRoots.push_back(GameBoot::ShippedContent());
    options.saveDir = std::filesystem::path(saveDir);
    auto engine = GameBoot::MakeEngine(std::move(options));
    if (!GameBoot::Start(*engine)) return 1;
    engine->RunFrames(frames);
    engine->Quit();
    engine::Log::Info("munchlane-sim: ran " + std::to_string(frames) + " frames");
    return 0;
}
