// One logic step in mid-play over boards of several sizes: the smallest, a middle and the largest
// shipped board, and a made-up 12 x 14 board larger than any shipped one. The game boots once on a
// layout file of those four boards; each run builds its board, sends three animals off and times
// the steps that follow. Next to the time: the heap allocations per step, the board's cells and
// the scene's objects (the pool keeps what earlier boards made, as a long play keeps it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "Battle/AnimalView.h"
#include "Battle/AutoPlayer.h"
#include "Battle/LevelMgr.h"
#include "Boot/PlaySession.h"
#include "Data/JsonMgr.h"
#include "engine/Log.h"

namespace {

constexpr int kMadeUpColumns = 12, kMadeUpRows = 14;

// A board of kMadeUpColumns x kMadeUpRows animals in the seven colours, with three items of food for
// each animal.
nlohmann::json MadeUpBoard() {
    nlohmann::json b;
    b["s_level_id"] = "L12x14";
    b["bx"] = kMadeUpColumns;
    const int cells = kMadeUpColumns * kMadeUpRows;
    std::vector<int> cellsOf, food;
    for (int i = 0; i < cells; ++i) cellsOf.push_back(5 + (i * 3 + i / kMadeUpColumns) % 7);
    for (int i = 0; i < cells; ++i)
        for (int k = 0; k < 3; ++k) food.push_back(cellsOf[static_cast<size_t>(cells - 1 - i)]);
    b["b_t"] = cellsOf;
    b["b_o"] = std::vector<int>(static_cast<size_t>(cells), 0);
    b["t_t"] = food;
    b["t_c"] = {0, 0, 0};
    b["o_tubes"] = nlohmann::json::array();
    return b;
}

// The shipped boards in level order.
std::vector<nlohmann::json> ShippedBoards() {
    std::vector<nlohmann::json> out;
    for (const char* file : {"Levels_01.json", "Levels_02.json"}) {
        std::ifstream in(std::filesystem::path(MUNCHLANE_CONTENT_DIR) / "Json" / file);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (!j.is_object() || !j.contains("o_list")) continue;
        for (auto& entry : j["o_list"]) out.push_back(entry["level"]["o_levels"][0]);
    }
    return out;
}

// Levels 4 to 7 of the file: small, medium, largest shipped, made up. The first three levels, which
// a fresh game enters without the home screen, repeat the small board.
const std::filesystem::path& SweepLayouts() {
    static const std::filesystem::path file = [] {
        auto boards = ShippedBoards();
        std::stable_sort(boards.begin(), boards.end(),
                         [](const nlohmann::json& a, const nlohmann::json& b) { return a["b_t"].size() < b["b_t"].size(); });
        nlohmann::json root;
        root["o_tutorial_levels"] = nlohmann::json::array();
        auto level = [](const nlohmann::json& board) { return nlohmann::json{{"level", {{"takeLevel", ""}, {"o_levels", {board}}}}}; };
        if (!boards.empty())
            root["o_list"] = {level(boards.front()), level(boards.front()),           level(boards.front()),
                              level(boards.front()), level(boards[boards.size() / 2]), level(boards.back()),
                              level(MadeUpBoard())};
        auto path = std::filesystem::temp_directory_path() / "munchlane-bench-boards.json";
        std::ofstream(path) << root.dump();
        return path;
    }();
    return file;
}

// The game's managers are process-wide and one process boots one game: every board is played in
// the same session, which changes level as the game does between levels.
PlaySession* Session(std::string& error) {
    static std::unique_ptr<PlaySession> session = [&error] {
        PlayOptions o;
        o.fresh = true;
        o.level = 4;
        o.skipGuides = true;
        o.layouts = SweepLayouts();
        auto s = PlaySession::Boot(o, error);
        if (s && !s->Click("MainWindow", "Root/BG/Start/btnStart", error)) s.reset();
        if (s) s->Settle(5);
        return s;
    }();
    return session.get();
}

void BM_StepInPlay(benchmark::State& state, int level) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    std::string error = "the game does not boot";
    PlaySession* session = Session(error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The board built anew, then mid-play: three animals sent off, on their way while the steps are timed.
    LevelMgr::Instance().SetLevel(level);
    session->Settle(5);
    for (int i = 0; i < 3; ++i)
        if (AnimalView* v = AutoPlayer::Choose()) v->OnClick();
    session->Step(10);
    auto& eng = session->engine();
    const uint64_t allocsBefore = alloccount::Count();
    for (auto _ : state) eng.Step();
    const uint64_t allocs = alloccount::Count() - allocsBefore;
    state.counters["allocs/step"] = static_cast<double>(allocs) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    const o_Levels* board = JsonMgr::Current() ? JsonMgr::Current()->GetCurLevelDic() : nullptr;
    state.counters["cells"] = board ? static_cast<double>(board->b_t.size()) : 0.0;
    state.counters["objects"] = static_cast<double>(eng.world().ObjectCount());
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
}
BENCHMARK_CAPTURE(BM_StepInPlay, small, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StepInPlay, medium, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StepInPlay, largest, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StepInPlay, made_up_12x14, 7)->Unit(benchmark::kMicrosecond);

// Play as a player starts a level: the board built anew, three animals sent off, and the first
// 600 steps after them counted whole (ten seconds: the animals walk to their slots, the food walks
// to them, they eat and leave, the lanes move up), the services' update included. Each run builds
// the board again, so every run counts the same first steps.
void BM_AllocationsInPlay(benchmark::State& state, int level) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    std::string error = "the game does not boot";
    PlaySession* session = Session(error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    constexpr int kSteps = 600;
    auto& eng = session->engine();
    uint64_t allocs = 0, steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LevelMgr::Instance().SetLevel(level);
        session->Settle(5);
        for (int i = 0; i < 3; ++i)
            if (AnimalView* v = AutoPlayer::Choose()) v->OnClick();
        state.ResumeTiming();
        const uint64_t before = alloccount::Count();
        for (int i = 0; i < kSteps; ++i) eng.Step();
        allocs += alloccount::Count() - before;
        steps += kSteps;
    }
    state.counters["allocs/step"] = static_cast<double>(allocs) / static_cast<double>(std::max<uint64_t>(1, steps));
    state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
}
BENCHMARK_CAPTURE(BM_AllocationsInPlay, small, 4)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_AllocationsInPlay, largest, 6)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
