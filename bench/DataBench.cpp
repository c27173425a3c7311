// Loading the shipped game data: the start-up tables and the level layouts.
#include <benchmark/benchmark.h>

#include "Boot/GameBoot.h"
#include "Data/JsonMgr.h"
#include "Data/RefDataMgr.h"
#include "Data/RefUnits.h"
#include "engine/Log.h"

namespace {

void BM_InitBasicAndParseJson(benchmark::State& state) {
    BootOptions o;
    auto eng = GameBoot::MakeEngine(std::move(o));
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    JsonMgr* json = JsonMgr::Instance();
    for (auto _ : state) {
        eng->resources().ClearCache();  // read the files as a fresh start would
        RefDataMgr::Instance().InitBasic();
        json->ParseJson();
        benchmark::DoNotOptimize(json->levelDic.size());
    }
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
}
BENCHMARK(BM_InitBasicAndParseJson)->Unit(benchmark::kMicrosecond);

}  // namespace
