#pragma once
// The monkey: plays the real game headless with random input (board taps, canvas taps, clicks on the
// buttons of whatever windows are open, Escape, waits) and checks the game after every step: no value
// a player owns below zero, never stuck without a way on, the store on disk holding what is shown.
// Every input goes through the play session's public input path and is written down as a scenario
// script, so a fault comes with the script that reproduces it under `munchlane-sim --play --script`.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Boot/PlaySession.h"
#include "Scenario/PlayScript.h"

// The values a player owns, as the game shows them or as the store holds them.
struct OwnedValues {
    int level = 1;
    int hearts = 0;
    double gold = 0;
    double diamonds = 0;
    std::map<std::string, int> stocks;  // booster name → stock
    bool operator==(const OwnedValues&) const = default;
    nlohmann::json ToJson() const;
    static OwnedValues FromJson(const nlohmann::json& j);
    // The game's values now (the managers of the running game).
    static OwnedValues Shown();
    // The values in the store file of the folder, read through a fresh connection; nothing (and the
    // reason) when the store cannot be opened or was moved aside.
    static std::optional<OwnedValues> Stored(const std::filesystem::path& saveDir, std::string& error);
    // "level 4 != 5, gold ..." for the values that differ.
    static std::string Differences(const OwnedValues& want, const OwnedValues& got);
};

struct MonkeyOptions {
    uint64_t seed = 1;
    int levels = 10;             // levels to play (won, lost or left) before the run ends
    int levelsPerSession = 5;    // a session boots on a fresh save at a random level and quits after these
    std::filesystem::path workDir;  // each session's save folder and script are made here
    std::vector<std::filesystem::path> content;
    int lastLevel = 0;           // the highest level a session starts at; 0 for the last shipped one
    double stuckSeconds = 20;    // game seconds without a way on that count as stuck
    bool quiet = false;          // no line per session
    bool keep = false;           // keep the folders of sessions without a fault too
    int maxFaults = 1;           // the run ends after this many faults (each printed with its script)
    bool stopAtFault = true;     // false: a session goes on after a failed check (the kill trials)
    int64_t maxSteps = 0;        // a session ends after this many steps; 0 for 4 minutes of play a level
    // The date and time (microseconds) the first session's clock starts at; each later session and
    // each reload starts where the one before it stopped. Nothing: the real time.
    std::optional<int64_t> clockStart;
};

// What one session did, written by the session process and read by the run.
struct MonkeySessionResult {
    int levels = 0, won = 0, failed = 0, left = 0, actions = 0;
    int64_t steps = 0;
    std::string fault;  // empty when every check held
};

class Monkey {
public:
    // The whole run: sessions one after another, each in its own process (the game's managers live for
    // a process), each followed by a boot from its save that must show the values the session showed
    // last. Each fault is printed with the seed, what broke, and the command and script that reproduce
    // it; the run goes on to the next session until maxFaults. Returns 0 when every check held, else 1.
    static int Run(const MonkeyOptions& options);

    // One session in this process on the store of saveDir (as left by an earlier run, or new): plays
    // random input for the given levels and writes, after every step, the values committed to the store
    // as one JSON line to trace (the kill harness reads it). It plays on past a failed check, since what
    // matters to the harness is the store, and prints the first fault. Returns 0 when every check held.
    static int RunInPlace(const MonkeyOptions& options, const std::filesystem::path& saveDir, std::FILE* trace,
                          std::optional<int> level);

    // After the session writing trace was killed: the store must open, hold every value of the last
    // line written (or of the step after it in reference, the uncut trace of the same run, when the kill
    // fell between a commit and its line), and a boot from it, at the time of that line, must not count
    // recovered hearts twice.
    // Prints what it found; 0 when all held.
    static int VerifyKilled(const std::filesystem::path& saveDir, const std::filesystem::path& trace,
                            const std::filesystem::path& reference, const std::vector<std::filesystem::path>& content);

private:
    // The steps of Run, one session at a time.
    struct SessionPlan;
    static SessionPlan PlanSession(const MonkeyOptions& o, int index, int lastLevel, int levelsLeft,
                                   std::optional<int64_t> clockAt);
    // Plays the session in a process of its own; its result goes to result.json in its folder.
    static int PlayPlannedSession(const MonkeyOptions& o, const SessionPlan& plan);
    // Boots from the session's save in another process; the fault found, or empty.
    static std::string CheckReload(const MonkeyOptions& o, const SessionPlan& plan, const nlohmann::json& result,
                                   std::optional<int64_t>& clockAt);
    static void PrintFault(const MonkeyOptions& o, const SessionPlan& plan, const std::string& fault);

    Monkey(PlaySession& session, std::mt19937_64& rng, const MonkeyOptions& options, std::FILE* script,
           std::FILE* trace, std::filesystem::path saveDir);
    // Plays until the session's levels are played or a check fails.
    MonkeySessionResult Play(int levels, int64_t maxSteps);
    bool Act();              // one random input; false when a check failed
    bool Wait(int frames);   // advances, checking after every step
    bool AfterStep();        // the checks of one step
    void Record(const PlayCommand& c);
    bool Fail(const std::string& what);
    bool WayOn() const;
    std::vector<std::pair<std::string, std::string>> ReachableButtons() const;
    std::vector<std::pair<int, int>> TappableCells() const;

    PlaySession& s_;
    std::mt19937_64& rng_;
    const MonkeyOptions& o_;
    std::FILE* script_;
    std::FILE* trace_;
    std::filesystem::path saveDir_;
    MonkeySessionResult result_;
    int noWayFrames_ = 0;
    int deadBoardFrames_ = 0;
    int uncollectedFrames_ = 0;
    bool sawWon_ = false, sawFailed_ = false;
    bool inLevel_ = false;
    int64_t frame_ = 0;
    int64_t lastStoreCheck_ = -1;
    OwnedValues lastChecked_;
    int ignoredTaps_ = 0;
    bool decided_ = false;  // the level being played has been won or lost
};
