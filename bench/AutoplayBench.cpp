// The bot playing every shipped level in turn through the screens, as designers run it: one
// munchlane-sim process from a fresh save to the last level's win.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

void BM_AutoplayEveryShippedLevel(benchmark::State& state) {
    for (auto _ : state) {
        FILE* p = popen(MUNCHLANE_SIM_PATH " --play --fresh --autoplay --all 2>/dev/null", "r");
        if (!p) {
            state.SkipWithError("munchlane-sim cannot be started");
            return;
        }
        int won = 0;
        char line[256];
        while (fgets(line, sizeof line, p)) won += std::string(line).find(": won in ") != std::string::npos;
        int status = pclose(p);
        if (status != 0) {
            state.SkipWithError("the bot did not win every level");
            return;
        }
        state.counters["levels"] = won;
    }
}
BENCHMARK(BM_AutoplayEveryShippedLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
