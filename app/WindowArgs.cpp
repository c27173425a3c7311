/*
 * Turns the windowed game's command line into a WindowArgs, including the PlayOptions the session
 * starts from. Values are declared on a CLI11 app, checked during the parse, and then copied or
 * converted in a fixed order: window size, script, optional play settings, clock, benchmark
 * settings. Unlike the headless parser, this one prints its own messages and loads the script
 * file, so a bad script is reported before the game starts.
 */
#include "WindowArgs.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "ArgChecks.h"
#include "engine/Paths.h"

// Returns nothing when the game should go on, else the exit code: 0 after --help or --version, 2
// for a bad option or script. After an exit code, out may be only partly filled.
std::optional<int> ParseWindowArgs(int argc, char** argv, WindowArgs& out) {
    CLI::App app{"Munchlane: a colour-matching puzzle with animals and food."};
    app.set_version_flag("--version", std::string("munchlane ") + MUNCHLANE_VERSION);
    out.saveDir = engine::paths::DataDir().string();
    // Stays text so that the help shows it as typed; it is split into width and height after the
    // parse.
    std::string size = "450x800";
    bool fullscreen = false;
    std::string script;
    PlayOptions& play = out.play;
    int level = 0;
    uint64_t seed = 0;
    auto* saveDirOpt = app.add_option("--save-dir", out.saveDir, "Folder of the preference store, the log and analytics.jsonl")
                           ->capture_default_str();
    app.add_flag("--fresh", play.fresh, "Start from an empty save kept in memory; nothing is written (no save, no log file)");
    app.add_option("--if-running", out.ifRunning,
                   "When another game is running with this save: quit (exit code 3), or play-unsaved (read the "
                   "save, write nothing)")
        ->check(CLI::IsMember({"quit", "play-unsaved"}))
        ->capture_default_str();
    app.add_flag("--skip-guides", play.skipGuides, "Every guide counts as finished");
    auto* levelOpt = app.add_option("--level", level, "The saved level before boot")
                         ->transform(argcheck::WholeNumber(1, 100000));
    auto* seedOpt = app.add_option("--seed", seed, "The random seed")->transform(argcheck::Seed());
    std::string layouts, adsScript;
    app.add_option("--layouts", layouts, "A layout file that replaces the level list")->check(CLI::ExistingFile);
    app.add_option("--ads-script", adsScript,
                   "A JSON list of scripted ad outcomes (\"load:fill\", \"load:fail:<text>\", \"show:complete\", "
                   "\"show:close-early\", \"show:fail:<text>\")")
        ->check(CLI::ExistingFile);
    int diamonds = 0;
    auto* diamondsOpt = app.add_option("--diamonds", diamonds, "The saved diamonds before boot")
                            ->transform(argcheck::WholeNumber(0, 1000000000));
    // The path is not checked here; PlayScript::Load below reports a file it cannot use.
    app.add_option("--script", script, "Run a scenario script in the window (its taps go through SDL)");
    std::string clock;
    app.add_option("--clock", clock,
                   std::string("The local date and time the wall clock starts at, or now (default: ") +
                       PlaySession::kScriptClock + " with --script and --fresh, so a run is the same at any hour; else now)")
        ->check(argcheck::ClockTime());
    app.add_option("--dump", out.dump, "With --script: write the state as JSON when it ends (- for standard output)");
    // The most, 600 steps, is ten game seconds at 1/60 s each within one drawn frame.
    app.add_option("--steps-per-frame", out.stepsPerFrame,
                   "With --script or --frames: logic steps per drawn frame, each reading the input sent before it")
        ->transform(argcheck::WholeNumber(1, 600))
        ->capture_default_str();
    app.add_option("--window", size, "Window size as WIDTHxHEIGHT")->check(argcheck::WindowSize())->capture_default_str();
    app.add_flag("--fullscreen", fullscreen, "Fill the screen");
    app.add_option("--frames", out.frames, "Quit after this many drawn frames, stepped exactly (0: run until closed, in real time)")
        ->transform(argcheck::WholeNumber(0, 1000000000))
        ->capture_default_str();
    app.add_option("--screenshot", out.screenshot, "Write the last drawn frame as PNG when quitting");
    // Starts at 1, so giving the option always satisfies the benchFrames > 0 test below.
    app.add_option("--bench-frames", out.benchFrames,
                   "Draw N frames of a full board in mid-play and N empty frames; print both medians and their ratio")
        ->transform(argcheck::WholeNumber(1, 100000));
    app.add_option("--threads", out.threads,
                   "Rasteriser threads of the software GL driver (llvmpipe's LP_NUM_THREADS; 1 is a laptop without a "
                   "GPU; 0 leaves the driver's own choice)")
        ->transform(argcheck::WholeNumber(0, 64))
        ->capture_default_str();
    app.add_flag("--memory-report", out.memoryReport,
                 "Print the resident memory every 2000 frames, after the first level ended and at the end");
    argcheck::ShowEveryDefault(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Called without streams, exit prints the help or the error itself. Its nonzero codes all
        // become 2.
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    out.saveDirGiven = saveDirOpt->count() > 0;
    // WindowSize has already refused text that does not fit this format. %d reads decimal, so
    // "0450x800" gives 450 and 800, as the check read it.
    std::sscanf(size.c_str(), "%dx%d", &out.window.width, &out.window.height);  // checked by its option
    out.window.fullscreen = fullscreen;
    // An empty path counts as no script. The commands are moved into out only once the whole load
    // has succeeded.
    if (!script.empty()) {
        std::string error;
        auto parsed = PlayScript::Load(script, error);
        if (!parsed) {
            std::fprintf(stderr, "munchlane: %s\n", error.c_str());
            return 2;
        }
        out.commands = std::move(*parsed);
    }
    // Must run before the benchmark block, which picks its own level only if none was set here.
    if (*levelOpt) play.level = level;
    if (*seedOpt) play.seed = seed;
    if (!layouts.empty()) play.layouts = layouts;
    if (!adsScript.empty()) play.adsScript = adsScript;
    if (*diamondsOpt) play.diamonds = diamonds;
    // Worked out before the benchmark forces fresh, so only a typed --fresh counts: "--script s
    // --fresh" starts at the fixed clock, "--script s" at real time, and a given --clock overrides
    // both.
    play.clockStart = argcheck::ClockStart(clock, PlaySession::kScriptClock, !script.empty() && play.fresh);
    // The benchmark overrides the save and guide options whatever was typed, but keeps a given
    // level: "--bench-frames 100 --level 12" plays level 12, and without --level it is 30.
    if (out.benchFrames > 0) {
        play.fresh = true;
        play.skipGuides = true;
        if (!play.level) play.level = 30;
    }
    // Set with --fresh as well; the path is then the default or typed folder, and play.fresh is
    // what marks the save as kept in memory.
    play.saveDir = std::filesystem::path(out.saveDir);
    return std::nullopt;
}
