// The solver on the largest shipped board: a whole winning line from the start (goal: under a
// second), the full report a designer reads (the line, every first tap, the slot sweep), and the
// hint (goal: under 100 ms); and the full report of the shipped levels that take it longest, as a
// designer runs it (goal: under 2 s and 200 MB each).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Battle/LevelHint.h"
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

// The hint on the largest board (goal: under 100 ms, within LevelHint's position cap), at the start
// and halfway along a winning line, where the player who asks for it has already played.
void BM_HintOnLargestShippedBoard(benchmark::State& state) {
    auto m = LargestBoard();
    if (!m) {
        state.SkipWithError("no shipped layout");
        return;
    }
    PuzzleModel position = *m;
    if (state.range(0) > 0) {
        PuzzleSolver solver;
        auto line = solver.Line(*m);
        if (!line) {
            state.SkipWithError("the largest board does not win");
            return;
        }
        for (size_t i = 0; i < line->size() / 2; ++i) position.Tap((*line)[i]);
    }
    for (auto _ : state) {
        LevelHint::Result r = LevelHint::Find(position);
        if (r.kind != LevelHint::Kind::Move) state.SkipWithError("no winning tap found within the cap");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_HintOnLargestShippedBoard)->Arg(0)->Arg(1)->ArgName("halfway")->Unit(benchmark::kMillisecond);

// The hint's worst case: a search that runs to its position cap before it answers. Level 168 was the
// shipped level whose full report remembered the most positions before the lanes-only bound; with a
// slot or two fewer than the game opens its taps are hard to decide.
std::optional<PuzzleModel> ShippedLevel(int level, int slots) {
    const auto content = GameBoot::ShippedContent();
    auto list = ReadJson(content / "Json/JsonSettings.json");
    if (!list.is_array()) return std::nullopt;
    int n = 0;
    for (auto& name : list) {
        auto file = ReadJson(content / (name.get<std::string>() + ".json"));
        if (file.is_discarded()) return std::nullopt;
        for (auto& entry : file.get<Root>().o_list)
            if (++n == level) return PuzzleModel::FromLayout(entry.level.o_levels.at(0), slots);
    }
    return std::nullopt;
}

void BM_HintOnAHardPosition(benchmark::State& state) {
    auto m = ShippedLevel(168, static_cast<int>(state.range(0)));
    if (!m) {
        state.SkipWithError("no level 168");
        return;
    }
    for (auto _ : state) {
        LevelHint::Result r = LevelHint::Find(*m);
        benchmark::DoNotOptimize(r);
        state.counters["move"] = r.kind == LevelHint::Kind::Move ? 1 : 0;
        state.counters["gaveUp"] = r.kind == LevelHint::Kind::TooDeep ? 1 : 0;
    }
}
BENCHMARK(BM_HintOnAHardPosition)->Arg(5)->Arg(4)->Arg(3)->ArgName("slots")->Unit(benchmark::kMillisecond);

// `munchlane-sim --solve N`, boot included, on the five shipped levels whose report takes longest
// (the dead-end share of the random plays is their cost now: losses the board causes, which the
// lanes-only bound cannot see). Counters: the positions remembered and whether every search finished.
void BM_FullReportOfTheSlowestShippedLevels(benchmark::State& state) {
    const std::string command = std::string(MUNCHLANE_SIM_PATH) + " --solve " + std::to_string(state.range(0)) + " 2>/dev/null";
    for (auto _ : state) {
        FILE* p = popen(command.c_str(), "r");
        if (!p) {
            state.SkipWithError("munchlane-sim cannot be started");
            return;
        }
        std::string out;
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
        auto j = nlohmann::json::parse(out, nullptr, false);
        if (j.is_discarded() || !j.contains("positions")) {
            state.SkipWithError("no report");
            return;
        }
        state.counters["positions"] = j["positions"].get<double>();
        state.counters["complete"] = j.value("complete", false) ? 1 : 0;
    }
}
BENCHMARK(BM_FullReportOfTheSlowestShippedLevels)
    ->Arg(211)
    ->Arg(220)
    ->Arg(166)
    ->Arg(214)
    ->Arg(174)
    ->ArgName("level")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
