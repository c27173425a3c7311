#pragma once
// munchlane-sim's command line: every option and its checks, parsed into plain values so the
// runner (and the fuzz target) can read a command line without running anything.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Boot/PlaySession.h"
#include "Scenario/Monkey.h"

struct PlayArgs {
    PlayOptions options;
    std::string script;
    bool autoplay = false;
    bool all = false;
    std::string dump;
    std::string record;  // the bot's whole run as a script that replays it
    int lastLevel = 0;   // with --all: the last level played, 0 for every shipped one
};

struct SimArgs {
    bool boot = false;
    int frames = 60;
    std::string saveDir;   // the preference store's folder (the user's data folder by default)
    bool saveDirGiven = false;
    // What a run does when another game holds the save in --save-dir: "quit" or "play-unsaved".
    std::string ifRunning = "quit";
    std::vector<std::string> content;
    std::string logLevel = "debug";
    std::string stateDir;  // where analytics.jsonl goes (the user's state folder, or --save-dir, by default)
    bool stateDirGiven = false;
    bool checkContent = false;
    bool sdkOnly = false;
    double seconds = 70;
    std::string adsScript;
    std::vector<double> rewardAt;
    std::vector<double> pauseAt, resumeAt;  // with --sdk-only: when the application goes to the background and back
    bool play = false;
    PlayArgs playArgs;
    std::string layouts;
    std::optional<int> level;
    std::optional<uint64_t> seed;
    bool monkey = false;
    MonkeyOptions monkeyOptions;
    std::string workDir, trace, verifyKill, reference;
    // The solver: --solve N measures one level, --solve-all every level of the list; --certificates
    // writes the winning sequences of --solve-all to a file.
    int solve = 0;
    bool solveAll = false;
    int tries = 200;
    int slots = 0;
    bool quick = false;        // with --solve: the line and the simulated players only
    bool panel = false;        // with --solve: the panel of model players instead of the report
    int maxPositions = 4000000;  // with --solve: positions each search may remember  // with --solve: open slots instead of the level's own (0: the level's)
    std::string certificates;
    std::string help;  // the usage text, when no run was asked for
};

struct SimParse {
    // Set when the run ends here: 0 after --help, 2 on a command-line error.
    std::optional<int> exitCode;
    std::string out;  // what to print on standard output (the help)
    std::string err;  // what to print on standard error (the error and a hint)
};

// Reads argv (argv[0] is the program) into args; nothing is printed.
SimParse ParseSimCommandLine(int argc, const char* const* argv, SimArgs& args);
