// What a player feels: booting to the first frame, and one logic step on the largest board in play.
#include <benchmark/benchmark.h>

#include "Battle/AnimalMgr.h"
#include "Battle/AutoPlayer.h"
#include "Battle/LevelMgr.h"
#include "Boot/GameBoot.h"
#include "Data/JsonMgr.h"
#include "engine/Log.h"

namespace {

// The game's managers are process-wide, so one process boots one game: the boot is measured once
// and the same game serves the step benchmark.
std::unique_ptr<engine::Engine>& Game() {
    static std::unique_ptr<engine::Engine> eng;
    return eng;
}

void BM_BootToFirstFrame(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    for (auto _ : state) {
        if (Game()) continue;
        BootOptions o;
        Game() = GameBoot::MakeEngine(std::move(o));
        GameBoot::Start(*Game());
        Game()->Step();
        benchmark::DoNotOptimize(Game()->world().ObjectCount());
    }
}
BENCHMARK(BM_BootToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StepOnTheLargestBoardInPlay(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    if (!Game()) {
        state.SkipWithError("boot first");
        return;
    }
    auto& eng = Game();
    // The last level has the largest board; play a few taps so animals walk and food moves.
    auto* json = JsonMgr::Instance();
    int largest = 1;
    size_t cells = 0;
    for (auto& [level, layout] : json->levelDic)
        if (layout.b_t.size() >= cells) {
            cells = layout.b_t.size();
            largest = level;
        }
    LevelMgr::Instance().SetLevel(largest);
    for (int i = 0; i < 3; ++i)
        if (AnimalView* v = AutoPlayer::Choose()) v->OnClick();
    for (auto _ : state) eng->Step();
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
}
BENCHMARK(BM_StepOnTheLargestBoardInPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
