#pragma once
// The solver beside the real game: the model of a level as the running game has it, the report the
// designers read (munchlane-sim --solve), and a replay of taps through the real game that holds the
// game and the model together after every move. Certificates (a winning sequence per level, stored
// beside the levels) are read and written here.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Battle/PuzzleModel.h"
#include "Battle/PanelPlayers.h"
#include "Battle/PuzzleSolver.h"
#include "Boot/PlaySession.h"

namespace levelcheck {

// The level's layout with the slots open at that level, from the booted game's content.
std::optional<PuzzleModel> ModelOfLevel(int level, std::string& error);
// The level's report as JSON: the board, whether it wins, one winning sequence as [column, row]
// taps, and the measures.
nlohmann::json ReportJson(int level, const PuzzleModel& start, const PuzzleReport& report, double milliseconds);
// The panel's figures for the level as JSON: each style's win rate and judged losses, the lowest,
// median and highest rate, and the share of games lost by a blind tap.
nlohmann::json PanelJson(int level, const panel::Report& report, double milliseconds);

// The cell as [column, row] and back.
nlohmann::json CellJson(const PuzzleModel& m, int cell);
int CellOf(const PuzzleModel& m, int column, int row);

// Starts the session's level (from the home screen when it starts there) and waits until it stands.
bool StartLevel(PlaySession& session, std::string& error);
// Steps until the last tap has played out: nobody walks, no food is on its way, no full animal waits
// to leave (at most maxSeconds).
void SettleMove(PlaySession& session, double maxSeconds = 30);
// What differs between the game's board, portals, lanes and waiting animals and the model's; empty
// when they agree.
std::string Compare(const PuzzleModel& model);

struct ReplayResult {
    bool ok = true;
    std::string message;  // the first difference, naming the move
    std::string result;   // the game's result at the end ("won", "failed", "playing")
    int moves = 0;        // taps played
};
// Plays the taps (model cells) in the game and in the model side by side, comparing after each;
// when the model says the level is lost, waits for the game's fail delay.
ReplayResult Replay(PlaySession& session, PuzzleModel model, const std::vector<int>& taps);

// The certificates file: for each level its layout id and winning taps.
struct Certificate {
    int level = 0;
    std::string id;
    std::vector<std::pair<int, int>> taps;  // column, row
};
constexpr const char* kCertificatesFile = "Json/Certificates.json";
std::optional<std::vector<Certificate>> ReadCertificates(const std::string& text, std::string& error);
std::string WriteCertificates(const std::vector<Certificate>& certificates);

}  // namespace levelcheck
