// munchlane-sim: the game without a window. Boots the real launcher on the shipped content with the
// null renderer and runs fixed logic steps, printing the log.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <algorithm>
#include <chrono>
#include <memory>

#include "Data/ContentChecker.h"
#include "Data/JsonMgr.h"
#include "Frame/GameBoot.h"
#include "Frame/Monkey.h"
#include "Frame/PlaySession.h"
#include "Battle/LevelMgr.h"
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

// While playing, standard output carries the scripts and the dump; warnings and errors go here.
class StderrSink : public engine::LogSink {
public:
    void Write(const engine::LogLine& line) override {
        if (line.level < engine::LogLevel::Warning) return;
        std::fprintf(stderr, "[%s] %s\n", engine::LogLevelName(line.level), line.text.c_str());
    }
};

struct PlayArgs {
    PlayOptions options;
    std::string script;
    bool autoplay = false;
    bool all = false;
    std::string dump;
    std::string record;  // the bot's whole run as a script that replays it
    int lastLevel = 0;   // with --all: the last level played, 0 for every shipped one
};

void PrintScript(const std::vector<PlayCommand>& script) {
    for (auto& c : script) std::printf("%s\n", c.Text().c_str());
}

int Play(const PlayArgs& a) {
    std::vector<PlayCommand> commands;
    if (!a.script.empty()) {
        std::string error;
        auto parsed = PlayScript::Load(a.script, error);
        if (!parsed) {
            std::fprintf(stderr, "munchlane-sim: %s\n", error.c_str());
            return 2;
        }
        commands = std::move(*parsed);
    }
    auto errSink = std::make_shared<StderrSink>();
    engine::Log::AddSink(errSink);
    std::string error;
    auto session = PlaySession::Boot(a.options, error);
    if (!session) {
        std::fprintf(stderr, "munchlane-sim: %s\n", error.c_str());
        return 2;
    }
    int code = 0;
    std::vector<PlayCommand> recorded;
    auto outcome = session->RunAll(commands);
    if (!outcome.ok) {
        std::fprintf(stderr, "munchlane-sim: %s: %s\n", a.script.c_str(), outcome.message.c_str());
        code = 1;
    }
    if (code == 0 && a.autoplay && !a.all) {
        auto run = session->AutoplayLevel(600);
        std::printf("# autoplay of level %d: %s after %.2f s and %d taps\n", run.level, run.result.c_str(), run.seconds,
                    run.taps);
        PrintScript(run.script);
        std::fflush(stdout);
        recorded = run.script;
        if (run.result != "won") code = 1;
    }
    if (code == 0 && a.all) {
        int last = 0;
        if (auto* json = JsonMgr::Current())
            for (auto& [n, layout] : json->levelDic) last = std::max(last, n);
        if (a.lastLevel > 0) last = std::min(last, a.lastLevel);
        for (int level = LevelMgr::Instance().Level(); level <= last; ++level) {
            auto start = std::chrono::steady_clock::now();
            auto run = session->AutoplayLevel(600);
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            std::printf("level %d: %s in %.2f s of play (%d taps, %.0f ms)\n", run.level, run.result.c_str(), run.seconds,
                        run.taps, ms);
            std::fflush(stdout);
            recorded.insert(recorded.end(), run.script.begin(), run.script.end());
            if (run.result != "won") {
                code = 1;
                break;
            }
            if (level < last || a.lastLevel > 0) session->CollectWin(&recorded);
        }
    }
    if (!a.record.empty()) {
        std::FILE* f = std::fopen(a.record.c_str(), "w");
        if (!f) {
            std::fprintf(stderr, "munchlane-sim: --record %s cannot be written\n", a.record.c_str());
            return 2;
        }
        for (auto& c : recorded) std::fprintf(f, "%s\n", c.Text().c_str());
        std::fclose(f);
    }
    if (!a.dump.empty()) {
        std::string text = session->Dump().dump(1) + "\n";
        if (a.dump == "-") {
            std::fputs(text.c_str(), stdout);
        } else if (std::FILE* f = std::fopen(a.dump.c_str(), "w")) {
            std::fputs(text.c_str(), f);
            std::fclose(f);
        } else {
            std::fprintf(stderr, "munchlane-sim: --dump %s cannot be written\n", a.dump.c_str());
            return 2;
        }
    }
    return code;
}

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
    bool play = false;
    PlayArgs playArgs;
    std::string layouts;
    int level = 0;
    uint64_t seed = 0;
    app.add_flag("--play", play, "Play a scenario: boot, run --script and/or --autoplay, print --dump");
    app.add_option("--layouts", layouts, "With --play: a layout file that replaces the level list")->check(CLI::ExistingFile);
    app.add_flag("--fresh", playArgs.options.fresh, "With --play: start from an empty save (kept in memory)");
    auto* levelOpt = app.add_option("--level", level, "With --play: the saved level before boot")->check(CLI::Range(1, 100000));
    auto* seedOpt = app.add_option("--seed", seed, "With --play: the random seed");
    app.add_flag("--skip-guides", playArgs.options.skipGuides, "With --play: every guide counts as finished");
    app.add_option("--script", playArgs.script, "With --play: a scenario script to run");
    app.add_flag("--autoplay", playArgs.autoplay, "With --play: the bot plays the level and prints its taps as a script");
    app.add_flag("--all", playArgs.all, "With --autoplay: play every shipped level in turn");
    app.add_option("--record", playArgs.record, "With --autoplay: write the bot's taps and clicks as a script that replays the run");
    int lastLevel = 0;
    app.add_option("--to-level", lastLevel, "With --autoplay --all: stop after this level")->check(CLI::Range(1, 100000));
    app.add_option("--dump", playArgs.dump, "With --play: write the final state as JSON to this file (- for standard output)");
    bool monkey = false;
    MonkeyOptions monkeyOptions;
    std::string workDir, trace, verifyKill, reference;
    app.add_flag("--monkey", monkey,
                 "Random play (taps, clicks on open windows, Escape, waits) over random levels and seeds, checked "
                 "after every step; a fault prints its seed and a --play script that reproduces it");
    app.add_option("--levels", monkeyOptions.levels, "With --monkey: levels to play (won, lost or left)")
        ->check(CLI::Range(1, 10000000))
        ->capture_default_str();
    app.add_option("--levels-per-session", monkeyOptions.levelsPerSession,
                   "With --monkey: levels a session plays before the game quits and boots again from its save")
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();
    app.add_option("--max-faults", monkeyOptions.maxFaults, "With --monkey: end the run after this many faults")
        ->check(CLI::Range(1, 100000))
        ->capture_default_str();
    app.add_flag("--keep", monkeyOptions.keep, "With --monkey: keep the save and script of every session, not only of faults");
    app.add_flag("--quiet", monkeyOptions.quiet, "With --monkey: no line per session, only faults and the summary");
    app.add_option("--work-dir", workDir, "With --monkey: the folder for the sessions' saves and scripts (default: a new one in the temp folder)");
    app.add_option("--stuck-seconds", monkeyOptions.stuckSeconds, "With --monkey: game seconds without a way on that count as stuck")
        ->check(CLI::Range(1.0, 3600.0))
        ->capture_default_str();
    app.add_option("--trace", trace,
                   "With --monkey --save-dir: one session in this process on that save, writing the values committed "
                   "after every step to this file as JSON lines");
    app.add_option("--verify-kill", verifyKill,
                   "A save folder whose --monkey --trace session was killed: check the store against the trace "
                   "(--trace) and the uncut trace of the same run (--reference)");
    app.add_option("--reference", reference, "With --verify-kill: the trace of the same run, not killed");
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

    if (monkey || !verifyKill.empty()) {
        engine::Log::RemoveSink(sink);
        engine::Log::AddSink(std::make_shared<StderrSink>());
        for (auto& c : content) monkeyOptions.content.emplace_back(c);
        if (*seedOpt) monkeyOptions.seed = seed;
        monkeyOptions.lastLevel = lastLevel;
        if (!verifyKill.empty()) {
            if (trace.empty()) {
                std::fprintf(stderr, "munchlane-sim: --verify-kill needs the --trace of the killed run\n");
                return 2;
            }
            return Monkey::VerifyKilled(verifyKill, trace, reference, monkeyOptions.content);
        }
        if (!trace.empty()) {
            if (app.get_option("--save-dir")->empty()) {
                std::fprintf(stderr, "munchlane-sim: --monkey --trace needs --save-dir\n");
                return 2;
            }
            std::FILE* f = std::fopen(trace.c_str(), "w");
            if (!f) {
                std::fprintf(stderr, "munchlane-sim: --trace %s cannot be written\n", trace.c_str());
                return 2;
            }
            int code = Monkey::RunInPlace(monkeyOptions, saveDir, f, *levelOpt ? std::optional<int>(level) : std::nullopt);
            std::fclose(f);
            return code;
        }
        if (workDir.empty()) {
            std::string base = (std::filesystem::temp_directory_path() / "munchlane-monkey-XXXXXX").string();
            if (!mkdtemp(base.data())) {
                std::fprintf(stderr, "munchlane-sim: cannot make a folder in %s\n", std::filesystem::temp_directory_path().c_str());
                return 2;
            }
            workDir = base;
        }
        monkeyOptions.workDir = workDir;
        return Monkey::Run(monkeyOptions);
    }

    if (play) {
        engine::Log::RemoveSink(sink);
        if (!layouts.empty()) playArgs.options.layouts = layouts;
        if (*levelOpt) playArgs.options.level = level;
        if (*seedOpt) playArgs.options.seed = seed;
        for (auto& c : content) playArgs.options.content.emplace_back(c);
        if (!app.get_option("--save-dir")->empty()) playArgs.options.saveDir = saveDir;
        playArgs.lastLevel = lastLevel;
        if (playArgs.all && !playArgs.autoplay) {
            std::fprintf(stderr, "munchlane-sim: --all goes with --autoplay\n");
            return 2;
        }
        return Play(playArgs);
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
