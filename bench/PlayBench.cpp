// What a player feels first: booting to the first frame. (The step in play is in StepBench.cpp.)
#include <benchmark/benchmark.h>

#include "Boot/GameBoot.h"
#include "engine/Log.h"

namespace {

void BM_BootToFirstFrame(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    for (auto _ : state) {
        BootOptions o;
        auto eng = GameBoot::MakeEngine(std::move(o));
        GameBoot::Start(*eng);
        eng->Step();
        benchmark::DoNotOptimize(eng->world().ObjectCount());
        state.PauseTiming();
        eng.reset();  // the game's managers are process-wide: one game at a time
        state.ResumeTiming();
    }
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
}
BENCHMARK(BM_BootToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
