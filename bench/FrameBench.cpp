// What the frame costs: the bus, the pool, the preference commit and the table parser.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "Data/D2TableMgr.h"
#include "Frame/ObjectPool.h"
#include "Frame/Send.h"
#include "engine/Engine.h"

namespace {

// Four independent microbenchmarks: message dispatch, pool reuse, preference commits and table
// parsing. Each prepares its engine, folder or text before the timed loop, so only the repeated
// operation is measured. Handler serves the dispatch case alone, summing payload sizes to give the
// callbacks a visible result.
struct Handler {
    int64_t hits = 0;
    void On(const Payload& p) { hits += static_cast<int64_t>(p.size()); }
};

void BM_SendToTenHandlers(benchmark::State& state) {
    engine::Engine eng;
    // Sized up front and never grown: Listen gets the elements' addresses, which a reallocation
    // would invalidate.
    std::vector<Handler> handlers(10);
    std::vector<Subscription> subs;
    for (auto& h : handlers) subs.push_back(Send::Listen(SendType::GoldChange, &h, &Handler::On));
    for (auto _ : state) Send::SendMsg(SendType::GoldChange, 5.0, 105.0);
    benchmark::DoNotOptimize(handlers[9].hits);
}
BENCHMARK(BM_SendToTenHandlers);

void BM_PoolGetAndRecycle(benchmark::State& state) {
    engine::EngineOptions o;
    o.contentRoots = {MUNCHLANE_TEST_CONTENT_DIR};
    engine::Engine eng(std::move(o));
    auto& pool = ObjectPool::Instance();
    pool.Init();
    // One round trip before timing keeps first-use costs out of the loop.
    pool.Recycle(pool.Get("Test", "Box", true), true);
    for (auto _ : state) {
        auto* o2 = pool.Get("Test", "Box", true);
        pool.Recycle(o2, true);
    }
}
BENCHMARK(BM_PoolGetAndRecycle);

void BM_FortyPreferenceSetsAndFrameCommit(benchmark::State& state) {
    // The random suffix keeps concurrent runs from sharing a database.
    auto dir = std::filesystem::temp_directory_path() / ("munchlane-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    {
        // The inner scope destroys prefs before remove_all deletes the folder holding its file.
        engine::Preferences prefs(dir / "prefs.db");
        int v = 0;
        for (auto _ : state) {
            // v keeps rising across iterations, so no key is set to its previous value: key0 gets
            // 1, then 41.
            for (int k = 0; k < 40; ++k) prefs.SetInt("key" + std::to_string(k), ++v);
            prefs.CommitFrame();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FortyPreferenceSetsAndFrameCommit)->Unit(benchmark::kMicrosecond);

void BM_ParseThousandRowTable(benchmark::State& state) {
    std::string text = "levels for the benchmark\nid\tname\tcolors\tgold\tweight\tlist\n";
    // Row 8, for example, reads 8, Level 8, 1, 40, 0.75 and 1;2;3;4, separated by tabs.
    for (int i = 1; i <= 1000; ++i)
        text += std::to_string(i) + "\tLevel " + std::to_string(i) + "\t" + std::to_string(i % 7) + "\t" +
                std::to_string(i * 5) + "\t0.75\t1;2;3;4\n";
    for (auto _ : state) {
        auto info = D2TableMgr::LoadTableByText("level", text, 2, 3);
        benchmark::DoNotOptimize(info.size());
    }
}
BENCHMARK(BM_ParseThousandRowTable)->Unit(benchmark::kMicrosecond);

}  // namespace
