// The solver on the largest shipped board: a whole winning line from the start (goal: under a
// second), and the full report a designer reads (the line, every first tap, the slot sweep).
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Battle/PuzzleModel.h"
#include "Battle/PuzzleSolver.h"
#include "Boot/GameBoot.h"
#include "Data/LevelLayout.h"

namespace {

nlohmann::json ReadJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

// The shipped layout with the most cells (the later one on a tie), with the most slots the game opens.
std::optional<PuzzleModel> LargestBoard() {
    const auto content = GameBoot::ShippedContent();
    auto list = ReadJson(content / "Json/JsonSettings.json");
    if (!list.is_array()) return std::nullopt;
    std::optional<o_Levels> best;
    for (auto& name : list) {
        auto file = ReadJson(content / (name.get<std::string>() + ".json"));
        if (file.is_discarded()) return std::nullopt;
        Root root = file.get<Root>();
        for (auto& entry : root.o_list) {
            const o_Levels& l = entry.level.o_levels.at(0);
            if (!best || l.b_t.size() >= best->b_t.size()) best = l;
        }
    }
    if (!best) return std::nullopt;
    return PuzzleModel::FromLayout(*best, 5);
}

void BM_SolveLargestShippedBoard(benchmark::State& state) {
    auto m = LargestBoard();
    if (!m) {
        state.SkipWithError("no shipped layout");
        return;
    }
    for (auto _ : state) {
        PuzzleSolver solver;
        auto line = solver.Line(*m);
        if (!line) state.SkipWithError("the largest board does not win");
        benchmark::DoNotOptimize(line);
        state.counters["positions"] = static_cast<double>(solver.Positions());
    }
}
BENCHMARK(BM_SolveLargestShippedBoard)->Unit(benchmark::kMillisecond);

void BM_ReportOnLargestShippedBoard(benchmark::State& state) {
    auto m = LargestBoard();
    if (!m) {
        state.SkipWithError("no shipped layout");
        return;
    }
    for (auto _ : state) {
        PuzzleReport r = puzzle::Measure(*m, {.tries = 100});
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ReportOnLargestShippedBoard)->Unit(benchmark::kMillisecond);

}  // namespace
