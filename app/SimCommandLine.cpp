/*
 * Declares munchlane-sim's options on a CLI11 app, parses argv and turns the result into a
 * SimArgs. Most options write straight into the caller's struct, while level, seed, diamonds and
 * the clock go through locals and are copied over only after a parse that succeeded. The argcheck
 * validators run inside the parse, so a value out of range ends as an exit code and text in
 * SimParse. Defaults must be in place before their option is declared, and the help's remaining
 * defaults are filled in after the last one.
 */
#include "SimCommandLine.h"

#include <CLI/CLI.hpp>
#include <sstream>

#include "ArgChecks.h"
#include "engine/Paths.h"

// CLI11 keeps references to fields of a and to the locals below, so they must stay alive until
// app.parse has written them. A failed parse can leave a partly filled, so look at exitCode first.
// When it is unset, a filled a.help means that the command line chose no kind of run.
SimParse ParseSimCommandLine(int argc, const char* const* argv, SimArgs& a) {
    CLI::App app{"munchlane-sim: runs Munchlane headless, with no window and no sound."};
    app.set_version_flag("--version", std::string("munchlane-sim ") + MUNCHLANE_VERSION);
    // Set before --save-dir and --state-dir are declared, because capture_default_str copies into
    // the help the value the field has at that moment.
    a.saveDir = engine::paths::DataDir().string();
    a.stateDir = engine::paths::StateDir().string();
    PlayArgs& playArgs = a.playArgs;
    app.add_flag("--boot", a.boot, "Start the game through its launcher on the shipped content");
    // Level, seed and diamonds are optional in the result. 0 is a valid seed and a valid number of
    // diamonds, so the number alone cannot say whether it was typed; the local takes the value and
    // the option object answers that after the parse.
    int level = 0;
    uint64_t seed = 0;
    app.add_flag("--play", a.play, "Play a scenario: boot, run --script and/or --autoplay, print --dump");
    app.add_option("--layouts", a.layouts, "With --play: a layout file that replaces the level list")->check(CLI::ExistingFile);
    app.add_flag("--fresh", playArgs.options.fresh,
                 "Start from an empty save kept in memory; no file is written (no save, no analytics)");
    // This is transform because check works on a copy of the text and would drop the plain digits
    // that WholeNumber writes back: "007" reaches the conversion as "7".
    auto* levelOpt = app.add_option("--level", level, "With --play: the saved level before boot")
                         ->transform(argcheck::WholeNumber(1, 100000));
    auto* seedOpt = app.add_option("--seed", seed, "With --play: the random seed")->transform(argcheck::Seed());
    int diamonds = 0;
    auto* diamondsOpt = app.add_option("--diamonds", diamonds, "With --play: the saved diamonds before boot")
                            ->transform(argcheck::WholeNumber(0, 1000000000));
    app.add_flag("--skip-guides", playArgs.options.skipGuides, "With --play: every guide counts as finished");
    app.add_option("--script", playArgs.script, "With --play: a scenario script to run");
    app.add_flag("--autoplay", playArgs.autoplay, "With --play: the bot plays the level and prints its taps as a script");
    app.add_flag("--all", playArgs.all, "With --autoplay: play every shipped level in turn");
    app.add_option("--record", playArgs.record, "With --autoplay: write the bot's taps and clicks as a script that replays the run");
    // The range starts at 1, which keeps 0 free for "no last level", the value the field starts
    // with.
    app.add_option("--to-level", playArgs.lastLevel, "With --autoplay --all: stop after this level")
        ->transform(argcheck::WholeNumber(1, 100000));
    // Kept as text, where empty means not given, until ClockStart turns it into a start time after
    // the parse.
    std::string clock;
    app.add_option("--clock", clock,
                   std::string("With --play or --monkey: the local date and time the wall clock starts at, or now (default: ") +
                       PlaySession::kScriptClock + " with --fresh and for the monkey, whose sessions carry it on from one to the next, so a run is the same at any hour; else now)")
        ->check(argcheck::ClockTime());
    app.add_option("--dump", playArgs.dump, "With --play: write the final state as JSON to this file (- for standard output)");
    MonkeyOptions& monkeyOptions = a.monkeyOptions;
    app.add_flag("--monkey", a.monkey,
                 "Random play (taps, clicks on open windows, Escape, waits) over random levels and seeds, checked "
                 "after every step; a fault prints its seed and a --play script that reproduces it");
    app.add_option("--levels", monkeyOptions.levels, "With --monkey: levels to play (won, lost or left)")
        ->transform(argcheck::WholeNumber(1, 10000000))
        ->capture_default_str();
    app.add_option("--levels-per-session", monkeyOptions.levelsPerSession,
                   "With --monkey: levels a session plays before the game quits and boots again from its save")
        ->transform(argcheck::WholeNumber(1, 1000))
        ->capture_default_str();
    app.add_option("--max-faults", monkeyOptions.maxFaults, "With --monkey: end the run after this many faults")
        ->transform(argcheck::WholeNumber(1, 100000))
        ->capture_default_str();
    // The upper bound is 1099511627776 steps; the int64_t operand is needed because the shift does
    // not fit a 32-bit int.
    app.add_option("--max-steps", monkeyOptions.maxSteps, "With --monkey: end each session after this many steps")
        ->check(CLI::Range(int64_t{1}, int64_t{1} << 40));
    app.add_flag("--keep", monkeyOptions.keep, "With --monkey: keep the save and script of every session, not only of faults");
    app.add_flag("--quiet", monkeyOptions.quiet, "With --monkey: no line per session, only faults and the summary");
    app.add_option("--work-dir", a.workDir, "With --monkey: the folder for the sessions' saves and scripts (default: a new one in the temp folder)");
    // A check is enough here, since Number leaves the text as typed. It tests for a finite value
    // separately because nan would pass both range comparisons.
    app.add_option("--stuck-seconds", monkeyOptions.stuckSeconds, "With --monkey: game seconds without a way on that count as stuck")
        ->check(argcheck::Number(1, 3600))
        ->capture_default_str();
    app.add_option("--trace", a.trace,
                   "With --monkey --save-dir: one session in this process on that save, writing the values committed "
                   "after every step to this file as JSON lines");
    // The trace file is an input for this run, while --monkey writes it; both use a.trace.
    app.add_option("--verify-kill", a.verifyKill,
                   "A save folder whose --monkey --trace session was killed: check the store against the trace "
                   "(--trace) and the uncut trace of the same run (--reference)");
    app.add_option("--reference", a.reference, "With --verify-kill: the trace of the same run, not killed");
    // Levels count from 1, so 0 in a.solve can only mean that no level was asked for. The test for
    // the help text at the end relies on this.
    app.add_option("--solve", a.solve,
                   "Solve level N without boosters and print JSON: winnable, one winning sequence, the measures")
        ->transform(argcheck::WholeNumber(1, 100000));
    app.add_flag("--solve-all", a.solveAll, "Solve every level of the list, one JSON object per line");
    app.add_option("--tries", a.tries, "With --solve: plays of each simulated player")
        ->transform(argcheck::WholeNumber(0, 100000))
        ->capture_default_str();
    // The lower bound of 1 leaves 0 to mean the level's own number of slots.
    app.add_option("--slots", a.slots, "With --solve: solve with this many open slots instead of the level's")
        ->transform(argcheck::WholeNumber(1, 100));
    app.add_flag("--quick", a.quick, "With --solve: only the winning sequence and the simulated players' win rates");
    app.add_flag("--panel", a.panel,
                 "With --solve: the win rates of the panel of model players that see only the screen (--tries games each), and the share of games lost by a blind tap");
    app.add_option("--max-positions", a.maxPositions, "With --solve: positions each search may remember before it gives up")
        ->transform(argcheck::WholeNumber(1000, 100000000))
        ->capture_default_str();
    app.add_option("--certificates", a.certificates, "With --solve-all: write every level's winning taps to this file");
    app.add_flag("--check-content", a.checkContent,
                 "Load every table and level layout and print each problem with its file, line and column");
    // The limit is 5184000 steps, 24 game hours at 60 steps a second; the default of 60 steps is
    // one game second.
    app.add_option("--frames", a.frames, "Logic steps of 1/60 s to run after start-up")
        ->transform(argcheck::WholeNumber(0, 60 * 60 * 60 * 24))
        ->capture_default_str();
    app.add_flag("--sdk-only", a.sdkOnly, "Run the publisher's service layer alone, without the game");
    app.add_option("--seconds", a.seconds, "Game seconds to run with --sdk-only")->check(argcheck::Number(0, 86400))->capture_default_str();
    app.add_option("--ads-script", a.adsScript, "With --play or --sdk-only: a JSON list of scripted ad outcomes (\"load:fill\", "
                                                "\"load:fail:<text>\", \"show:complete\", \"show:close-early\", \"show:fail:<text>\")");
    // A list option: "--request-reward-at 5 20" gives two entries, and the check runs on each one.
    // The limit of 86400 seconds is one day, as for the pause and resume times.
    app.add_option("--request-reward-at", a.rewardAt, "With --sdk-only: ask for a rewarded ad at these game seconds")
        ->check(argcheck::Number(0, 86400));
    app.add_option("--pause-at", a.pauseAt, "With --sdk-only: the application is paused (sent to the background) at these game seconds")
        ->check(argcheck::Number(0, 86400));
    app.add_option("--resume-at", a.resumeAt, "With --sdk-only: the application is resumed at these game seconds")
        ->check(argcheck::Number(0, 86400));
    auto* saveDirOpt = app.add_option("--save-dir", a.saveDir,
                                      "Folder of the preference store (and of analytics.jsonl without --state-dir)")
                           ->capture_default_str();
    // The match is exact, so "Quit" is refused and the code that reads ifRunning meets just these
    // two words.
    app.add_option("--if-running", a.ifRunning,
                   "When another game is running with the save in --save-dir: quit (exit code 3), or play-unsaved "
                   "(read the save, write nothing)")
        ->check(CLI::IsMember({"quit", "play-unsaved"}))
        ->capture_default_str();
    auto* stateDirOpt = app.add_option("--state-dir", a.stateDir, "Folder of analytics.jsonl")->capture_default_str();
    // The folders stay in the order typed, which decides the layering, and each must already
    // exist.
    app.add_option("--content", a.content, "Content folders layered over the shipped one (first wins)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--log-level", a.logLevel, "Lowest level printed")
        ->check(CLI::IsMember({"debug", "info", "warning", "error"}))
        ->capture_default_str();
    // Has to come before the parse, because --help builds its text while the parse's exception is
    // handled.
    argcheck::ShowEveryDefault(app);

    SimParse result;
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version arrive here too, as exceptions with code 0. The two streams catch
        // what exit would otherwise print. CLI11's various error codes become one: "--level 0"
        // fails validation with 105 and is returned as 2.
        std::ostringstream out, err;
        int code = app.exit(e, out, err);
        result.exitCode = code == 0 ? 0 : 2;
        result.out = out.str();
        result.err = err.str();
        return result;
    }
    // An option converts to true when it was on the command line, so "--seed 0" sets a seed of 0
    // and no --seed leaves a.seed alone.
    if (*levelOpt) a.level = level;
    if (*seedOpt) a.seed = seed;
    if (*diamondsOpt) playArgs.options.diamonds = diamonds;
    // The same text gives two starts. Without --clock, a play run gets the fixed clock only with
    // --fresh, while the monkey gets it regardless; "--clock now" leaves both unset, which means
    // real time.
    playArgs.options.clockStart = argcheck::ClockStart(clock, PlaySession::kScriptClock, playArgs.options.fresh);
    a.monkeyOptions.clockStart = argcheck::ClockStart(clock, PlaySession::kScriptClock, true);
    // The path itself cannot tell, as it holds the default otherwise. Typing the default folder
    // still counts as given.
    a.saveDirGiven = !saveDirOpt->empty();
    a.stateDirGiven = !stateDirOpt->empty();
    // An option that only adjusts a run does not count: "--level 5" alone ends here with the usage
    // text and exitCode still unset.
    if (!a.boot && !a.play && !a.solve && !a.solveAll && !a.checkContent && !a.sdkOnly && !a.monkey && a.verifyKill.empty()) a.help = app.help();
    return result;
}
