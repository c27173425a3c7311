#pragma once
// A panel of model players that see only what the screen shows: the first rows of each lane, the
// colours of the animals not under a grey box, how many animals a portal still holds (not which).
// Each plays in a style of its own, so a level's difficulty is what several kinds of player make of
// it rather than what one heuristic does. The panel also tells which losses a player could not have
// avoided: at the tap that turned a game lost, the hidden food, grey colours and portal contents
// are dealt again in ways the screen cannot tell apart, and every tap on the screen is solved in
// each deal; when the fatal tap wins as often as the best of them, the loss was blind.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Battle/PuzzleModel.h"

namespace panel {

enum class Style : uint8_t {
    Fronts,     // taps the animal whose colour stands most often at the lane fronts
    FeedsMost,  // taps the animal the visible food feeds most now
    LookAhead,  // tries each tap and the best one after it, scoring the slots left and the animals gone
    Cautious,   // keeps a slot free: fills the last one only with an animal the screen feeds at once
};
constexpr std::array<Style, 4> kStyles{Style::Fronts, Style::FeedsMost, Style::LookAhead, Style::Cautious};
const char* Name(Style s);

// A player's slips: the share of taps made on any animal that can go instead of the style's choice.
constexpr double kSlip = 0.05;

// The style's tap in a position, using only what the screen shows; -1 when nothing can go. Ties go
// to one of the equals at random.
int Choice(const PuzzleModel& m, Style style, uint64_t& rng);

// One game to its end; the taps played are kept when asked for. True when it is won.
bool Play(PuzzleModel m, Style style, uint64_t& rng, std::vector<int>* taps = nullptr);

// The position dealt again: the lane items past the rows the screen shows, the colours under grey
// boxes that do not show yet and the animals still in the portals are shuffled among their own
// places, so the screen shows the same position.
PuzzleModel Redeal(const PuzzleModel& m, uint64_t& rng);

struct Options {
    int games = 200;          // games of each style
    int lossesAnalysed = 12;  // lost games of each style looked at for a blind fatal tap
    int deals = 6;            // deals of the hidden part at a fatal tap
    size_t maxPositions = 200'000;  // positions one solve may remember
    uint64_t seed = 1;
};

struct StyleResult {
    double winRate = 0;
    int analysed = 0;  // lost games looked at
    int blind = 0;     // of them, lost by a tap as good as the best on the screen
    int undecided = 0; // of them, where a solve hit its limit
};

struct Report {
    std::array<StyleResult, kStyles.size()> styles{};
    double min = 0, median = 0, max = 0;  // of the styles' win rates
    // The share of all panel games that were lost by a blind tap: each style's loss rate times
    // the blind share of its analysed losses, averaged over the styles.
    double blindLossShare = 0;
};

Report Measure(const PuzzleModel& start, const Options& options = {});

// One lost game judged: Blind when the tap that made it lost (after the last position that could
// still be won) won as often, over deals of the hidden part, as the best tap the screen offered;
// Avoidable when another tap did better; Undecided when a solve hit its limit or the game was lost
// from its start.
enum class Verdict { Blind, Avoidable, Undecided };
Verdict JudgeLoss(const PuzzleModel& start, const std::vector<int>& taps, const Options& options, uint64_t& rng);

}  // namespace panel
