// munchlane-sim: the game without a window. Boots the real launcher on the shipped content with the
// null renderer and runs fixed logic steps, printing the log.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <algorithm>
#include <memory>

#include "Data/ContentChecker.h"
#include "Frame/GameBoot.h"
#include "SDK/Ads/AdManager.h"
#include "SDK/Internal/SDKBundleSettings.h"
#include "SDK/SDKBundle.h"
#include "SDK/Services/AnalyticsRecorder.h"
#include "SDK/Services/AdNetwork.h"
#include <fstream>
#include <sstream>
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
    std::string stateDir = engine::paths::StateDir().string();
    bool checkContent = false;
    bool sdkOnly = false;
    double seconds = 70;
    std::string adsScript;
    std::vector<double> rewardAt;
    app.add_flag("--boot", boot, "Start the game through its launcher on the shipped content");
    app.add_flag("--check-content", checkContent,
                 "Load every table and level layout and print each problem with its file, line and column");
    app.add_option("--frames", frames, "Logic steps of 1/60 s to run after start-up")
        ->check(CLI::Range(0, 60 * 60 * 60 * 24))
        ->capture_default_str();
    app.add_flag("--sdk-only", sdkOnly, "Run the publisher's service layer alone, without the game");
    app.add_option("--seconds", seconds, "Game seconds to run with --sdk-only")->check(CLI::Range(0.0, 86400.0))->capture_default_str();
    app.add_option("--ads-script", adsScript, "A JSON list of scripted ad outcomes (\"load:fill\", \"load:fail:<text>\", "
                                              "\"show:complete\", \"show:close-early\", \"show:fail:<text>\")");
    app.add_option("--request-reward-at", rewardAt, "With --sdk-only: ask for a rewarded ad at these game seconds");
    app.add_option("--save-dir", saveDir, "Folder of the preference store")->capture_default_str();
    app.add_option("--state-dir", stateDir, "Folder of analytics.jsonl")->capture_default_str();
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

    if (sdkOnly) {
        namespace svc = QuibGames::Bundles::Services;
        auto& recorder = svc::AnalyticsRecorder::Instance();
        recorder.SetFile(std::filesystem::path(stateDir) / "analytics.jsonl");
        recorder.echo = [](const svc::AnalyticsLine& l) { std::printf("[analytics] %s\n", l.ToJson().c_str()); };
        BootOptions options;
        for (auto& c : content) options.contentRoots.emplace_back(c);
        if (!options.contentRoots.empty()) options.contentRoots.push_back(GameBoot::ShippedContent());
        options.saveDir = std::filesystem::path(saveDir);
        auto engine = GameBoot::MakeEngine(std::move(options));
        if (!adsScript.empty()) {
            std::ifstream in(adsScript);
            std::stringstream ss;
            ss << in.rdbuf();
            try {
                auto j = nlohmann::json::parse(ss.str());
                auto settings = SDKBundle::SDKSettings();
                if (settings) settings->adNetwork.script = j.get<std::vector<std::string>>();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "--ads-script %s: expected a JSON list of texts: %s\n", adsScript.c_str(), e.what());
                return 2;
            }
        }
        if (!engine->LoadScene("SDKOnly")) return 1;
        std::sort(rewardAt.begin(), rewardAt.end());
        size_t nextReward = 0;
        int frames = static_cast<int>(seconds / engine::Clock::kFixedStep + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine->Step();
            while (nextReward < rewardAt.size() && engine->clock().UnscaledTime() >= rewardAt[nextReward]) {
                ++nextReward;
                if (MyAdManager::IsRewardADReady())
                    MyAdManager::ShowRewardAD(QuibGames::AdType::FreeGold, [] { engine::Log::Info("munchlane-sim: reward granted"); },
                                              [] { engine::Log::Info("munchlane-sim: reward failed to show"); });
                else
                    engine::Log::Info("munchlane-sim: No Ad Ready!");
            }
        }
        engine->Quit();
        if (auto s = SDKBundle::SDKSettings())
            for (auto& line : s->Describe()) engine::Log::Debug("setting " + line);
        return 0;
    }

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

    QuibGames::Bundles::Services::AnalyticsRecorder::Instance().SetFile(std::filesystem::path(stateDir) / "analytics.jsonl");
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
