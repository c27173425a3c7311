// munchlane-sim: the game without a window. Boots the real launcher on the shipped content with the
// null renderer and runs fixed logic steps, printing the log.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include "Battle/LevelMgr.h"
#include "Boot/GameBoot.h"
#include "Boot/PlaySession.h"
#include "Data/ContentChecker.h"
#include "Data/JsonMgr.h"
#include "SDK/Ads/AdManager.h"
#include "SDK/Internal/SDKBundleSettings.h"
#include "SDK/SDKBundle.h"
#include "SDK/Services/AdNetwork.h"
#include "SDK/Services/AnalyticsRecorder.h"
#include "Scenario/Monkey.h"
#include "Scenario/LevelCheck.h"
#include "Scenario/Scenario.h"
#include <fstream>
#include <sstream>
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/SaveLock.h"
#include "SimCommandLine.h"

namespace {

// Flushes after each line, so a reader on a pipe sees it at once and a run that is killed keeps
// the lines before its end.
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
        // Relies on LogLevel being ordered from least to most severe.
        if (line.level < engine::LogLevel::Warning) return;
        std::fprintf(stderr, "[%s] %s\n", engine::LogLevelName(line.level), line.text.c_str());
    }
};

// One command per line, in the same text that Play writes to the --record file.
void PrintScript(const std::vector<PlayCommand>& script) {
    for (auto& c : script) std::printf("%s\n", c.Text().c_str());
}

// Runs the script first, then the bot on one level or on all of them, then writes the recording
// and the dump. The result is 2 when the script cannot be loaded, the session cannot boot or an
// output file cannot be opened, and 1 when a script step fails or a level is not won. A 1 still
// lets the recording and the dump be written, so the state at the failure can be looked at.
int Play(const PlayArgs& a) {
    std::vector<PlayCommand> commands;
    if (!a.script.empty()) {
        std::string error;
        // Loaded before the session boots, so a script that cannot be read ends the run before any
        // game state exists.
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
    Scenario scenario(*session);
    int code = 0;
    // Takes the bot's moves and the commands of CollectWin. The commands loaded from --script are
    // not added to it.
    std::vector<PlayCommand> recorded;
    auto outcome = scenario.RunAll(commands);
    if (!outcome.ok) {
        std::fprintf(stderr, "munchlane-sim: %s: %s\n", a.script.c_str(), outcome.message.c_str());
        code = 1;
    }
    // The bot starts only after a script that went through, and carries on from the state the
    // script left in the same session.
    if (code == 0 && a.autoplay && !a.all) {
        auto run = scenario.AutoplayLevel(600);
        std::printf("# autoplay of level %d: %s after %.2f s and %d taps\n", run.level, run.result.c_str(), run.seconds,
                    run.taps);
        PrintScript(run.script);
        std::fflush(stdout);
        recorded = run.script;
        if (run.result != "won") code = 1;
    }
    if (code == 0 && a.all) {
        // Becomes the highest level number in the content, lowered by lastLevel when that is set:
        // with levels up to 40, a lastLevel of 10 stops at 10 and one of 60 still stops at 40.
        // Without loaded content it stays 0.
        int last = 0;
        if (auto* json = JsonMgr::Current())
            for (auto& [n, layout] : json->levelDic) last = std::max(last, n);
        if (a.lastLevel > 0) last = std::min(last, a.lastLevel);
        // Starts at the level LevelMgr is on, not at 1; when that is already past the last one,
        // nothing is played and the code stays 0. AutoplayLevel is not told which level to play,
        // so the counter only bounds the loop and the number printed is the one the run reports.
        for (int level = LevelMgr::Instance().Level(); level <= last; ++level) {
            auto start = std::chrono::steady_clock::now();
            auto run = scenario.AutoplayLevel(600);
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            std::printf("level %d: %s in %.2f s of play (%d taps, %.0f ms)\n", run.level, run.result.c_str(), run.seconds,
                        run.taps, ms);
            std::fflush(stdout);
            // Added before the result is looked at, so the recording also holds the moves of a
            // level that was lost.
            recorded.insert(recorded.end(), run.script.begin(), run.script.end());
            if (run.result != "won") {
                code = 1;
                break;
            }
            // Collecting the win comes between two levels. With levels up to 40 and no lastLevel,
            // the win on 40 is left uncollected; with a lastLevel of 10, the win on 10 is
            // collected too.
            if (level < last || a.lastLevel > 0) scenario.CollectWin(&recorded);
        }
    }
    // After a failed script the file is still made, but empty. If it cannot be opened, the run
    // ends here with 2, whatever the code was, and no dump follows.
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
        std::string text = engine::DumpJson(scenario.Dump(), 1) + "\n";  // text that is not UTF-8 as U+FFFD
        // A dash sends the dump to standard output, after any script the bot printed there.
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

// --solve N / --solve-all: the levels measured by the solver, one JSON object per line.
int Solve(const SimArgs& a) {
    auto errSink = std::make_shared<StderrSink>();
    engine::Log::AddSink(errSink);
    PlayOptions options;
    // Always a fresh session, whatever the command line says about saves: the levels are measured
    // from the content, not from a player's progress.
    options.fresh = true;
    options.skipGuides = true;
    for (auto& c : a.content) options.content.emplace_back(c);
    if (!a.layouts.empty()) options.layouts = a.layouts;
    std::string error;
    auto session = PlaySession::Boot(options, error);
    if (!session) {
        std::fprintf(stderr, "munchlane-sim: %s\n", error.c_str());
        return 2;
    }
    std::vector<int> levels;
    if (a.solveAll) {
        if (auto* json = JsonMgr::Current())
            for (auto& [n, layout] : json->levelDic) levels.push_back(n);
    } else {
        levels.push_back(a.solve);
    }
    PuzzleMeasureOptions measure;
    measure.tries = a.tries;
    measure.quick = a.quick;
    measure.maxPositions = static_cast<size_t>(a.maxPositions);
    if (a.seed) measure.seed = *a.seed;
    std::vector<levelcheck::Certificate> certificates;
    int code = 0;
    for (int level : levels) {
        // A level without a model makes the exit code 1 but does not stop the loop, so the levels
        // after it are still measured.
        auto model = levelcheck::ModelOfLevel(level, error);
        if (!model) {
            std::fprintf(stderr, "munchlane-sim: %s\n", error.c_str());
            code = 1;
            continue;
        }
        // Zero keeps the number of slots the model came with.
        if (a.slots > 0) model->SetSlots(a.slots);
        auto start = std::chrono::steady_clock::now();
        // The panel takes the place of the solver for this level: it plays as many games as
        // --tries asks for and prints its own report. The continue skips the winnable test and the
        // certificate, so a certificates file written with it holds no levels.
        if (a.panel) {
            panel::Options po;
            po.games = a.tries;
            if (a.seed) po.seed = *a.seed;
            panel::Report pr = panel::Measure(*model, po);
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            std::printf("%s\n", levelcheck::PanelJson(level, pr, ms).dump().c_str());
            std::fflush(stdout);
            continue;
        }
        PuzzleReport report = puzzle::Measure(*model, measure);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        auto j = levelcheck::ReportJson(level, *model, report, ms);
        std::printf("%s\n", j.dump().c_str());
        // Flushed per level, so a long --solve-all shows each result as soon as it is measured.
        std::fflush(stdout);
        if (!report.winnable) code = 1;
        levelcheck::Certificate c;
        c.level = level;
        c.id = j.value("id", "");
        // Cells are numbered row by row, and a tap is a column and a row: with 7 columns, cell 17
        // becomes column 3, row 2.
        for (int cell : report.line) c.taps.emplace_back(cell % model->Columns(), cell / model->Columns());
        certificates.push_back(std::move(c));
    }
    // Written once, after the last level; a run stopped earlier leaves no certificates, only the
    // lines already printed.
    if (!a.certificates.empty()) {
        std::FILE* f = std::fopen(a.certificates.c_str(), "w");
        if (!f) {
            std::fprintf(stderr, "munchlane-sim: --certificates %s cannot be written\n", a.certificates.c_str());
            return 2;
        }
        std::fputs(levelcheck::WriteCertificates(certificates).c_str(), f);
        std::fclose(f);
    }
    return code;
}

// What every mode shares: the parsed command line, and what this run may write.
struct SimRun {
    // A reference to main's own arguments, which outlive the run. The modes write into them:
    // RunMonkey and RunPlay fill in their options here.
    SimArgs& args;
    // Kept so that a mode whose standard output carries its own results can remove exactly this
    // sink.
    std::shared_ptr<StdoutSink> sink;                    // the log on standard output
    std::optional<std::filesystem::path> analyticsFile;  // none with --fresh
    std::optional<std::filesystem::path> prefsDir;       // the save; none with --fresh
    bool saveReadOnly = false;                           // another game holds the save
};

BootOptions BootOptionsOf(const SimRun& run) {
    BootOptions options;
    for (auto& c : run.args.content) options.contentRoots.emplace_back(c);
    // Shipped content goes after the folders named on the command line. When none were named the
    // list stays empty and the choice is left to GameBoot.
    if (!options.contentRoots.empty()) options.contentRoots.push_back(GameBoot::ShippedContent());
    options.saveDir = run.prefsDir;
    options.saveReadOnly = run.saveReadOnly;
    return options;
}

// --sdk-only: the publisher's service layer alone, with scripted rewards, pauses and resumes.
int RunSdkOnly(SimRun& run) {
    const SimArgs& args = run.args;
    const std::string& adsScript = args.adsScript;
    const double seconds = args.seconds;
    std::vector<double> rewardAt = args.rewardAt;
    namespace svc = QuibGames::Bundles::Services;
    // Stays without a value when no script is given, which is not the same as a script with no
    // outcomes.
    std::optional<std::vector<std::string>> adOutcomes;
    if (!adsScript.empty()) {
        std::ifstream in(adsScript, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s:0: cannot be read (--ads-script)\n", adsScript.c_str());
            return 2;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        adOutcomes = svc::AdNetwork::ParseScript(ss.str(), adsScript, error);
        if (!adOutcomes) {
            std::fprintf(stderr, "%s (--ads-script)\n", error.c_str());
            return 2;
        }
    }
    auto& recorder = svc::AnalyticsRecorder::Instance();
    // The file and the echo are set before the engine is made and the scene loaded, so whatever is
    // recorded during loading reaches both.
    recorder.SetFile(run.analyticsFile);
    recorder.echo = [](const svc::AnalyticsLine& l) { std::printf("[analytics] %s\n", l.ToJson().c_str()); };
    auto engine = GameBoot::MakeEngine(BootOptionsOf(run));
    // Handed over before LoadScene, so the outcomes are in place when the scene starts.
    QuibGames::Bundles::Internal::SDKBundleSettings::SetAdScriptOverride(std::move(adOutcomes));
    if (!engine->LoadScene("SDKOnly")) return 1;
    // The loop below walks the times with a single cursor; unsorted, a late time would hold back
    // the earlier ones behind it.
    std::sort(rewardAt.begin(), rewardAt.end());
    size_t nextReward = 0;
    // The pauses and resumes in time order; at one second a pause comes before a resume.
    std::vector<std::pair<double, bool>> pauses;
    for (double t : args.pauseAt) pauses.emplace_back(t, true);
    for (double t : args.resumeAt) pauses.emplace_back(t, false);
    std::sort(pauses.begin(), pauses.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    size_t nextPause = 0;
    // Adding a half rounds to the nearest step. With steps of 1/60 s, 2 seconds may divide to just
    // under 120, which plain truncation would turn into 119.
    int frames = static_cast<int>(seconds / engine::Clock::kFixedStep + 0.5);
    for (int i = 0; i < frames; ++i) {
        engine->Step();
        // A while, not an if, because several entries can fall due in one step: a pause at 1.001
        // and a resume at 1.005 both happen after the step that passes them. Times beyond the end
        // of the run are not reached.
        while (nextPause < pauses.size() && engine->clock().UnscaledTime() >= pauses[nextPause].first) {
            bool paused = pauses[nextPause++].second;
            engine::Log::Info(paused ? "munchlane-sim: paused" : "munchlane-sim: resumed");
            engine->SetPaused(paused);
        }
        // Comes after the pauses, so a reward due in the same step as a pause is asked for with
        // the engine already paused. The cursor moves on before the ad is checked: a request that
        // finds no ad ready is used up, not tried again later.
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

// --monkey, and --verify-kill of a monkey run that was killed.
int RunMonkey(SimRun& run) {
    SimArgs& args = run.args;
    MonkeyOptions& monkeyOptions = args.monkeyOptions;
    const std::string& trace = args.trace;
    const std::string& verifyKill = args.verifyKill;
    std::string workDir = args.workDir;
    // Swaps the full log on standard output for warnings and errors on standard error.
    engine::Log::RemoveSink(run.sink);
    engine::Log::AddSink(std::make_shared<StderrSink>());
    for (auto& c : args.content) monkeyOptions.content.emplace_back(c);
    if (args.seed) monkeyOptions.seed = *args.seed;
    monkeyOptions.lastLevel = args.playArgs.lastLevel;
    // Tested before the trace branch below, because there the same --trace name is opened for
    // writing, which would empty the file the killed run left behind.
    if (!verifyKill.empty()) {
        if (trace.empty()) {
            std::fprintf(stderr, "munchlane-sim: --verify-kill needs the --trace of the killed run\n");
            return 2;
        }
        return Monkey::VerifyKilled(verifyKill, trace, args.reference, monkeyOptions.content);
    }
    if (!trace.empty()) {
        // A traced run plays in the save folder itself, so the folder has to be named; otherwise
        // saveDir would be the default one.
        if (!args.saveDirGiven) {
            std::fprintf(stderr, "munchlane-sim: --monkey --trace needs --save-dir\n");
            return 2;
        }
        std::FILE* f = std::fopen(trace.c_str(), "w");
        if (!f) {
            std::fprintf(stderr, "munchlane-sim: --trace %s cannot be written\n", trace.c_str());
            return 2;
        }
        int code = Monkey::RunInPlace(monkeyOptions, args.saveDir, f, args.level);
        std::fclose(f);
        return code;
    }
    if (workDir.empty()) {
        std::string base = (std::filesystem::temp_directory_path() / "munchlane-monkey-XXXXXX").string();
        // mkdtemp makes the folder and replaces the X's inside base's own buffer, so base holds
        // the real name afterwards.
        if (!mkdtemp(base.data())) {
            std::fprintf(stderr, "munchlane-sim: cannot make a folder in %s\n", std::filesystem::temp_directory_path().c_str());
            return 2;
        }
        workDir = base;
    }
    monkeyOptions.workDir = workDir;
    return Monkey::Run(monkeyOptions);
}

// --play: a scenario script, the bot, or both, ending in a dump.
int RunPlay(SimRun& run) {
    SimArgs& args = run.args;
    PlayArgs& playArgs = args.playArgs;
    engine::Log::RemoveSink(run.sink);
    // Each option is overwritten only when the command line gave a value, so the defaults already
    // in playArgs.options stand otherwise.
    if (!args.layouts.empty()) playArgs.options.layouts = args.layouts;
    if (!args.adsScript.empty()) playArgs.options.adsScript = args.adsScript;
    if (args.level) playArgs.options.level = *args.level;
    if (args.seed) playArgs.options.seed = *args.seed;
    for (auto& c : args.content) playArgs.options.content.emplace_back(c);
    if (args.saveDirGiven) playArgs.options.saveDir = args.saveDir;
    playArgs.options.saveReadOnly = run.saveReadOnly;
    // A scenario writes only where it is told to.
    if (args.saveDirGiven || args.stateDirGiven)
        QuibGames::Bundles::Services::AnalyticsRecorder::Instance().SetFile(run.analyticsFile);
    // Play's branch for all levels does not look at autoplay, so this test is what keeps --all
    // alone from starting the bot.
    if (playArgs.all && !playArgs.autoplay) {
        std::fprintf(stderr, "munchlane-sim: --all goes with --autoplay\n");
        return 2;
    }
    return Play(playArgs);
}

// --check-content: every problem of the content, then their count.
int RunCheckContent(SimRun& run) {
    engine::Log::RemoveSink(run.sink);
    // Built here and not with BootOptionsOf, so no save folder is passed on: the check needs the
    // content alone.
    BootOptions options;
    for (auto& c : run.args.content) options.contentRoots.emplace_back(c);
    if (!options.contentRoots.empty()) options.contentRoots.push_back(GameBoot::ShippedContent());
    auto engine = GameBoot::MakeEngine(std::move(options));
    auto problems = ContentChecker::Check(*engine);
    size_t warnings = 0;
    for (auto& p : problems) {
        std::printf("%s\n", p.ToString().c_str());
        warnings += p.IsWarning() ? 1 : 0;
    }
    // The total includes the warnings: three problems of which one is a warning print as "3
    // problems (1 warning)".
    std::printf("%zu problem%s", problems.size(), problems.size() == 1 ? "" : "s");
    if (warnings > 0) std::printf(" (%zu warning%s)", warnings, warnings == 1 ? "" : "s");
    std::printf("\n");
    // Warnings alone do not fail the check: 5 problems with 5 warnings give 0, 5 with 4 give 1,
    // and none at all gives 0.
    return problems.size() == warnings ? 0 : 1;
}

// --boot: the game's start and a number of frames, nothing played.
int RunBoot(SimRun& run) {
    const int frames = run.args.frames;
    // Set before Start, so what the game records while starting is in the file too; with --fresh
    // there is no file to set.
    QuibGames::Bundles::Services::AnalyticsRecorder::Instance().SetFile(run.analyticsFile);
    auto engine = GameBoot::MakeEngine(BootOptionsOf(run));
    if (!GameBoot::Start(*engine)) return 1;
    engine->RunFrames(frames);
    engine->Quit();
    engine::Log::Info("munchlane-sim: ran " + std::to_string(frames) + " frames");
    return 0;
}

// One game per save: a run on a --save-dir another game is running with says so and ends (exit
// code 3), or with --if-running play-unsaved reads the save and writes nothing. The system drops
// the lock however this process ends. Runs on the user's own folder, and fresh ones, take none.
// Returns the exit code when the run must end here.
std::optional<int> TakeTheSave(SimRun& run, std::unique_ptr<engine::SaveLock>& saveLock) {
    const SimArgs& args = run.args;
    const bool fresh = args.playArgs.options.fresh;
    // Solving, checking content and verifying a killed run take no lock, and neither does a monkey
    // without a trace, which plays in a work folder of its own.
    const bool writesTheSave = args.saveDirGiven && !fresh &&
                               (args.boot || args.sdkOnly || args.play || (args.monkey && !args.trace.empty()));
    if (!writesTheSave) return std::nullopt;
    auto taken = engine::SaveLock::Take(args.saveDir);
    if (taken.outcome == engine::SaveLock::Outcome::Busy) {
        // A monkey run quits on a busy save even with play-unsaved, since it cannot go on without
        // writing.
        if (args.ifRunning != "play-unsaved" || args.monkey) {
            std::fprintf(stderr, "munchlane-sim: %s; quitting\n", taken.message.c_str());
            return 3;
        }
        std::fprintf(stderr, "munchlane-sim: %s; playing without saving\n", taken.message.c_str());
        // Both are changed before any mode starts, because the modes copy them into their boot
        // options and the recorder; changed later, they would have no effect.
        run.saveReadOnly = true;
        run.analyticsFile.reset();
    } else if (taken.outcome == engine::SaveLock::Outcome::Failed) {
        std::fprintf(stderr, "munchlane-sim: %s; going on without the lock\n", taken.message.c_str());
    }
    // Moved into main's pointer so the lock is held until main returns; left in this function it
    // would be let go before the game starts.
    saveLock = std::move(taken.lock);
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    SimArgs args;
    SimParse parsed = ParseSimCommandLine(argc, argv, args);
    // Set when the parser has already settled the run; its text for both streams is printed as it
    // stands.
    if (parsed.exitCode) {
        std::fputs(parsed.out.c_str(), stdout);
        std::fputs(parsed.err.c_str(), stderr);
        return *parsed.exitCode;
    }
    SimRun run{args, std::make_shared<StdoutSink>(), std::nullopt, std::nullopt};
    engine::Log::AddSink(run.sink);
    // With a level other than these three, the log keeps the minimum it started with.
    if (args.logLevel == "info") engine::Log::SetMinLevel(engine::LogLevel::Info);
    if (args.logLevel == "warning") engine::Log::SetMinLevel(engine::LogLevel::Warning);
    if (args.logLevel == "error") engine::Log::SetMinLevel(engine::LogLevel::Error);
    // What this run may write: nothing with --fresh; else the save in --save-dir and analytics.jsonl in
    // --state-dir, or beside the save when only --save-dir is given.
    if (!args.playArgs.options.fresh) {
        // With neither folder given, this is the default state folder; with both, --state-dir
        // wins.
        run.analyticsFile = std::filesystem::path(args.stateDirGiven || !args.saveDirGiven ? args.stateDir : args.saveDir) /
                            "analytics.jsonl";
        run.prefsDir = std::filesystem::path(args.saveDir);
    }
    std::unique_ptr<engine::SaveLock> saveLock;
    // Runs before every mode below, and saveLock is declared in main so that it outlives them.
    if (auto code = TakeTheSave(run, saveLock)) return *code;

    // The first mode that matches wins: --sdk-only together with --play runs only the service
    // layer.
    if (args.sdkOnly) return RunSdkOnly(run);
    if (args.monkey || !args.verifyKill.empty()) return RunMonkey(run);
    if (args.solve || args.solveAll) {
        // Standard output must hold nothing but JSON lines here, so the log is taken off it before
        // the session boots.
        engine::Log::RemoveSink(run.sink);
        return Solve(args);
    }
    if (args.play) return RunPlay(run);
    if (args.checkContent) return RunCheckContent(run);
    if (args.boot) return RunBoot(run);
    // No mode was asked for: the help is printed and this counts as success.
    std::fputs(args.help.c_str(), stdout);
    return 0;
}
