/*
 * Checks the puzzle model against the running game and turns the solver's results into JSON.
 * ModelOfLevel builds a model from the loaded content, StartLevel brings the session to a standing
 * board, and Replay then taps through both, using SettleMove to let each move play out and Compare
 * to find the first difference. The game side is read from the shared managers (AnimalMgr,
 * FoodMgr, LevelMgr, WindowMgr), so the session must be booted first. Certificates store taps as
 * column and row, while Replay takes cell numbers; CellOf converts between them.
 */
#include "Scenario/LevelCheck.h"

#include <algorithm>
#include <set>

#include "Battle/AnimalMgr.h"
#include "Battle/BoardModel.h"
#include "Battle/FoodMgr.h"
#include "Battle/FoodView.h"
#include "Battle/LevelMgr.h"
#include "Data/JsonMgr.h"
#include "Data/RefBlock.h"
#include "UI/WindowMgr.h"
#include "engine/Clock.h"

namespace levelcheck {

namespace {

constexpr const char* kStartButton = "Root/BG/Start/btnStart";

std::string CellName(int col, int row) { return "(" + std::to_string(col) + ", " + std::to_string(row) + ")"; }

}  // namespace

std::optional<PuzzleModel> ModelOfLevel(int level, std::string& error) {
    JsonMgr* json = JsonMgr::Current();
    const o_Levels* layout = json ? json->LayoutOf(level) : nullptr;
    if (!layout) {
        error = "level " + std::to_string(level) + " has no layout";
        return std::nullopt;
    }
    // A slot counts once its UnlockLevel is reached: with unlock levels 1, 1, 5 and 9, level 5 has
    // 3 slots.
    int slots = 0;
    for (auto& [id, block] : RefBlock::cacheMap())
        if (block && block->UnlockLevel <= level) ++slots;
    std::string why;
    auto m = PuzzleModel::FromLayout(*layout, slots, &why);
    if (!m) error = "level " + std::to_string(level) + ": " + why;
    return m;
}

// Cells are numbered row by row from 0: on a board 7 columns wide, cell 17 is column 17 % 7 = 3,
// row 17 / 7 = 2.
nlohmann::json CellJson(const PuzzleModel& m, int cell) {
    return nlohmann::json::array({cell % m.Columns(), cell / m.Columns()});
}

int CellOf(const PuzzleModel& m, int column, int row) {
    // Without the column check a tap past the edge would name a cell of the next row: on 7
    // columns, column 7 of row 0 would become cell 7, which is column 0 of row 1.
    if (column < 0 || column >= m.Columns() || row < 0 || row >= m.Rows()) return -1;
    return row * m.Columns() + column;
}

nlohmann::json PanelJson(int level, const panel::Report& r, double milliseconds) {
    nlohmann::json d;
    d["level"] = level;
    if (JsonMgr* jm = JsonMgr::Current())
        if (const o_Levels* l = jm->LayoutOf(level)) d["id"] = l->s_level_id;
    nlohmann::json styles = nlohmann::json::object();
    // The report's styles are read by the same index as panel::kStyles, so the two must keep the
    // same order.
    for (size_t s = 0; s < panel::kStyles.size(); ++s) {
        const auto& st = r.styles[s];
        styles[panel::Name(panel::kStyles[s])] = {
            {"winRate", st.winRate}, {"lossesJudged", st.analysed}, {"blind", st.blind}, {"undecided", st.undecided}};
    }
    d["panel"] = std::move(styles);
    d["panelMin"] = r.min;
    d["panelMedian"] = r.median;
    d["panelMax"] = r.max;
    d["blindLossShare"] = r.blindLossShare;
    // The fraction is cut off here, while ReportJson keeps it.
    d["milliseconds"] = static_cast<long long>(milliseconds);
    return d;
}

nlohmann::json ReportJson(int level, const PuzzleModel& start, const PuzzleReport& r, double milliseconds) {
    using nlohmann::json;
    // Collects distinct colours from the animals standing on the board and from the food lanes;
    // the animals still inside portals add to the count of animals but not to this set.
    std::set<int> colours;
    int animals = 0, grey = 0, obstacles = 0, portals = 0, portalAnimals = 0;
    for (int i = 0; i < start.Columns() * start.Rows(); ++i) {
        switch (start.KindAt(i)) {
            case PuzzleModel::Cell::Animal:
                ++animals;
                colours.insert(start.ColorAt(i));
                // Grey counts the animals whose colour the start position does not show yet.
                grey += start.ColorShows(i) ? 0 : 1;
                break;
            case PuzzleModel::Cell::Obstacle: ++obstacles; break;
            case PuzzleModel::Cell::Portal:
                ++portals;
                portalAnimals += start.PortalLeft(i);
                break;
            case PuzzleModel::Cell::Open: break;
        }
    }
    for (int l = 0; l < start.Lanes(); ++l)
        for (int c : start.Lane(l)) colours.insert(c);
    json sequence = json::array();
    for (int cell : r.line) sequence.push_back(CellJson(start, cell));
    json d;
    d["level"] = level;
    if (JsonMgr* jm = JsonMgr::Current())
        if (const o_Levels* l = jm->LayoutOf(level)) d["id"] = l->s_level_id;
    // The animals figure includes those still inside portals: 12 on the board and portals holding
    // 3 and 2 give 17.
    d["board"] = {{"columns", start.Columns()}, {"rows", start.Rows()},   {"lanes", start.Lanes()},
                  {"slots", start.Slots()},     {"colours", colours.size()}, {"animals", animals + portalAnimals},
                  {"grey", grey},               {"obstacles", obstacles}, {"portals", portals}};
    d["winnable"] = r.winnable;
    d["complete"] = r.complete;
    d["sequence"] = std::move(sequence);
    d["metrics"] = {{"movable", r.movable},
                    {"winningFirstMoves", r.winningFirstMoves},
                    {"randomWinRate", r.randomWinRate},
                    {"greedyWinRate", r.greedyWinRate},
                    {"deadEndShare", r.deadEndShare},
                    {"smallestSlots", r.smallestSlots ? json(*r.smallestSlots) : json(nullptr)},
                    {"longestForced", r.longestForced}};
    d["positions"] = r.positions;
    d["milliseconds"] = milliseconds;
    return d;
}

bool StartLevel(PlaySession& s, std::string& error) {
    auto& windows = WindowMgr::Instance();
    // Waits at most 600 steps for the mask to go, then carries on either way; a mask that still
    // blocks the start button shows up in the wait below.
    for (int i = 0; i < 600 && windows.IsOpen("ChangeMaskWindow"); ++i) s.Step();
    if (LevelMgr::Instance().sceneType == SceneType::Scene) {
        std::string why;
        int waited = 0;
        // ButtonPoint fails until the button can take a tap, and why then holds the latest reason,
        // which ends up in the error if 600 steps were not enough.
        while (!s.ButtonPoint("MainWindow", kStartButton, why)) {
            if (++waited > 600) {
                error = "the start button takes no tap: " + why;
                return false;
            }
            s.Step();
        }
        if (!s.Click("MainWindow", kStartButton, error)) return false;
    }
    s.Settle(10);
    // An empty animal list is accepted when the level is already won, since a cleared board is
    // then expected.
    if (AnimalMgr::Instance().animalList.empty() && !AnimalMgr::Instance().won) {
        error = "level " + std::to_string(LevelMgr::Instance().Level()) + " has no board";
        return false;
    }
    return true;
}

void SettleMove(PlaySession& s, double maxSeconds) {
    // Turns seconds into steps, rounded down: with a step of 1/60 s, 30 seconds are about 1800
    // steps. Running out of steps is not reported here; Replay notices it only if the game and the
    // model then differ.
    const int most = static_cast<int>(maxSeconds / engine::Clock::kFixedStep);
    for (int i = 0; i < most && !boardmodel::AtRest(); ++i) s.Step();
}

// Returns at the first difference, in the order board size, cells row by row, lanes, waiting
// animals. The board must be at rest, because the model has no half-finished moves.
std::string Compare(const PuzzleModel& m) {
    auto& animals = AnimalMgr::Instance();
    if (animals.Columns() != m.Columns() || animals.Rows() != m.Rows())
        return "the game's board is " + std::to_string(animals.Columns()) + "x" + std::to_string(animals.Rows());
    for (int row = 0; row < m.Rows(); ++row)
        for (int col = 0; col < m.Columns(); ++col) {
            const int cell = row * m.Columns() + col;
            AnimalView* v = animals.At(col, row);
            // Open is the default, so an animal that has left its place, neither resting nor able
            // to move, counts as an empty cell, just as the model's cell is once it was tapped.
            PuzzleModel::Cell kind = PuzzleModel::Cell::Open;
            if (v && v->carType == CarType::Obstacle) kind = PuzzleModel::Cell::Obstacle;
            if (v && v->carType == CarType::Portal) kind = PuzzleModel::Cell::Portal;
            if (v && v->carType == CarType::Car && v->IsRestOrCanMove()) kind = PuzzleModel::Cell::Animal;
            if (kind != m.KindAt(cell)) return "cell " + CellName(col, row) + " differs in kind";
            if (kind == PuzzleModel::Cell::Animal) {
                if (v->Color != m.ColorAt(cell))
                    return "cell " + CellName(col, row) + " holds colour " + std::to_string(v->Color) + ", the model " +
                           std::to_string(m.ColorAt(cell));
                // The game stores whether an animal can go as a state, the model works it out from
                // the paths; a mismatch here shows a wrong path before any tap relies on it.
                const bool canMove = v->animalState() == AnimalState::CanMove;
                if (canMove != m.HasPath(cell))
                    return "cell " + CellName(col, row) + (canMove ? " can move in the game only" : " can move in the model only");
            }
            if (kind == PuzzleModel::Cell::Portal) {
                // A portal with 5 colours and a counter of 2 has 3 left.
                const int left = static_cast<int>(v->portalColors.size()) - v->curPortalAnimalNum;
                if (left != m.PortalLeft(cell))
                    return "the portal " + CellName(col, row) + " holds " + std::to_string(left) + ", the model " +
                           std::to_string(m.PortalLeft(cell));
            }
        }
    auto& food = FoodMgr::Instance();
    for (int lane = 0; lane < m.Lanes(); ++lane) {
        // A lane the game has no entry for is compared as an empty one. The order of the food
        // counts, not just the colours.
        std::vector<int> real;
        if (auto it = food.foodDic.find(lane); it != food.foodDic.end())
            for (auto* f : it->second) real.push_back(f->color);
        if (real != m.Lane(lane)) return "lane " + std::to_string(lane) + " differs";
    }
    // Pairs of colour and allotted count, compared in order; handles whose animal is gone are
    // skipped.
    std::vector<std::pair<int, int>> waiting, model;
    for (auto& h : food.waitAnimalList)
        if (AnimalView* a = h.get()) waiting.emplace_back(a->Color, a->preManCount);
    for (auto& w : m.Waiting()) model.emplace_back(w.color, w.allotted);
    if (waiting != model) {
        auto text = [](const std::vector<std::pair<int, int>>& list) {
            std::string t;
            for (auto& [c, n] : list) t += (t.empty() ? "" : " ") + std::to_string(c) + ":" + std::to_string(n);
            return "[" + t + "]";
        };
        return "the waiting animals (colour:allotted) are " + text(waiting) + ", the model's " + text(model);
    }
    return {};
}

// The model is taken by value, so the caller's copy stays at the start position. For each tap the
// model moves first, then the game, and the two are compared once the game is at rest; the first
// disagreement ends the replay with the number and cell of the move.
ReplayResult Replay(PlaySession& s, PuzzleModel model, const std::vector<int>& taps) {
    ReplayResult out;
    auto fail = [&](const std::string& why) {
        out.ok = false;
        out.message = why;
        out.result = PlaySession::Result();
        return out;
    };
    if (std::string d = Compare(model); !d.empty()) return fail("at the start: " + d);
    for (int cell : taps) {
        const int col = cell % model.Columns(), row = cell / model.Columns();
        const std::string move = "move " + std::to_string(out.moves + 1) + " " + CellName(col, row);
        if (!model.Tap(cell)) return fail(move + ": the model has no animal there that can go");
        std::string error;
        // Looked up before the tap, as the cell may be empty afterwards. The same animal is asked
        // again after the tap: if it still rests or can still move, the tap did not reach it.
        AnimalView* v = AnimalMgr::Instance().At(col, row);
        if (!v || !v->TakesTap()) return fail(move + ": the game has no animal there that can go");
        if (!s.TapCell(col, row, error)) return fail(move + ": " + error);
        if (v->IsRestOrCanMove()) return fail(move + ": the tap did not send the animal");
        ++out.moves;
        SettleMove(s);
        // A win ends the replay without a last Compare, and taps left in the list are not played.
        if (model.Won()) {
            s.Settle(10);
            if (PlaySession::Result() != "won") return fail(move + ": the model wins, the game does not");
            break;
        }
        if (PlaySession::Result() == "won") return fail(move + ": the game wins, the model does not");
        if (std::string d = Compare(model); !d.empty()) return fail(move + ": " + d);
        if (model.Lost()) {
            // The game reports a loss only after a delay, so 2 seconds are stepped before its
            // result is read; the boards were already compared above.
            s.Step(static_cast<int>(2.0 / engine::Clock::kFixedStep));
            if (PlaySession::Result() != "failed") return fail(move + ": the model loses, the game does not");
            break;
        }
    }
    // Reached with the taps used up or the level decided. If the model is still in play, a failed
    // game is a disagreement that the checks in the loop do not cover.
    if (!model.Won() && !model.Lost() && PlaySession::Result() == "failed") return fail("the game fails, the model does not");
    out.result = PlaySession::Result();
    return out;
}

// Parses without exceptions and gives nothing at all if a single entry is malformed, so a caller
// never gets half a list. A missing id stays empty. Taps are checked for their shape only, not
// against a board; CellOf returns -1 for one that lies outside.
std::optional<std::vector<Certificate>> ReadCertificates(const std::string& text, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("levels") || !j["levels"].is_array()) {
        error = "the certificates are not an object with a list \"levels\"";
        return std::nullopt;
    }
    std::vector<Certificate> out;
    for (auto& e : j["levels"]) {
        Certificate c;
        // Each contains comes before its [], because [] on a non-const JSON object would insert
        // the missing key as null.
        if (!e.is_object() || !e.contains("level") || !e["level"].is_number_integer() || !e.contains("taps") ||
            !e["taps"].is_array()) {
            error = "a certificate without a whole \"level\" and a list \"taps\"";
            return std::nullopt;
        }
        c.level = e["level"].get<int>();
        if (e.contains("id") && e["id"].is_string()) c.id = e["id"].get<std::string>();
        for (auto& t : e["taps"]) {
            if (!t.is_array() || t.size() != 2 || !t[0].is_number_integer() || !t[1].is_number_integer()) {
                error = "level " + std::to_string(c.level) + ": a tap that is not [column, row]";
                return std::nullopt;
            }
            c.taps.emplace_back(t[0].get<int>(), t[1].get<int>());
        }
        out.push_back(std::move(c));
    }
    return out;
}

std::string WriteCertificates(const std::vector<Certificate>& certificates) {
    // One level per line, so a change shows as the levels it touches.
    std::string out = "{\"levels\":[\n";
    for (size_t i = 0; i < certificates.size(); ++i) {
        const Certificate& c = certificates[i];
        nlohmann::json taps = nlohmann::json::array();
        for (auto& [col, row] : c.taps) taps.push_back({col, row});
        nlohmann::json e = {{"level", c.level}, {"id", c.id}, {"taps", taps}};
        // dump without an indent keeps the entry on one line, and the last one gets no comma,
        // which JSON does not allow before the closing bracket.
        out += e.dump() + (i + 1 < certificates.size() ? ",\n" : "\n");
    }
    return out + "]}\n";
}

}  // namespace levelcheck
