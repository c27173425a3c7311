// The park's step with every building bought and its animals wandering: the whole logic step with the
// park on screen (its cameras on, the world-space UI placed each step), and the park's own step alone
// (AnimalParkMgr.Update and CameraMgr.OnUpdate, as the launcher calls them each frame). Each run boots
// the game, buys the ten buildings through the price panel and lets the animals start wandering; it then
// times 6000 steps (100 s of play: every walking animal rests and walks several times in them). Next to
// the time: the heap allocations per step, the animals and the walkers among them, the scene's objects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "Boot/PlaySession.h"
#include "Park/AnimalParkMgr.h"
#include "Park/CameraMgr.h"
#include "engine/Log.h"

namespace {

constexpr int kSteps = 6000;

// A fresh game at home, in the park, with all ten buildings bought; null with the reason in error.
std::unique_ptr<PlaySession> FullPark(std::string& error) {
    PlayOptions o;
    o.fresh = true;
    o.level = 5;
    o.skipGuides = true;
    o.diamonds = 100000;  // more than every price together
    auto s = PlaySession::Boot(o, error);
    if (!s) return s;
    s->Settle(3);
    if (!s->Click("MainWindow", "Root/BG/btnStreet", error)) return nullptr;
    s->engine().RunSeconds(0.5);
    AnimalParkView* park = AnimalParkMgr::Instance().parkView();
    if (!park) {
        error = "the game has no park";
        return nullptr;
    }
    while (park->GetNextItem()) {
        if (!s->Click(PlaySession::kParkUi, "UnlockUI/chatbg/btnUnlock", error)) return nullptr;
        s->engine().RunSeconds(0.4);
    }
    s->engine().RunSeconds(12);  // past the longest first rest: the walkers are on their ways
    return s;
}

void Counters(benchmark::State& state, engine::Engine& eng, uint64_t allocs) {
    int animals = 0, walkers = 0;
    if (AnimalParkView* park = AnimalParkMgr::Instance().parkView())
        for (auto& b : park->parkItemViews)
            for (auto& a : b->parkAnimals) {
                ++animals;
                walkers += a->stopMove ? 0 : 1;
            }
    state.counters["allocs/step"] =
        static_cast<double>(allocs) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["animals"] = animals;
    state.counters["walkers"] = walkers;
    state.counters["objects"] = static_cast<double>(eng.world().ObjectCount());
}

// Quiet logs for the time a benchmark runs.
struct QuietLog {
    QuietLog() { engine::Log::SetMinLevel(engine::LogLevel::Error); }
    ~QuietLog() { engine::Log::SetMinLevel(engine::LogLevel::Debug); }
};

// The game with the full park on screen, or the benchmark skipped with the reason.
std::unique_ptr<PlaySession> FullParkOrSkip(benchmark::State& state) {
    std::string error = "the game does not boot";
    auto session = FullPark(error);
    if (!session) state.SkipWithError(error.c_str());
    return session;
}

// The whole logic step of the game while the full park is on screen.
void BM_ParkStep(benchmark::State& state) {
    QuietLog quiet;
    auto session = FullParkOrSkip(state);
    if (!session) return;
    auto& eng = session->engine();
    const uint64_t before = alloccount::Count();
    for (auto _ : state) eng.Step();
    Counters(state, eng, alloccount::Count() - before);
}
BENCHMARK(BM_ParkStep)->Name("BM_ParkStep/in_park")->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

// The park's own per-frame calls alone, on the same full park (the clock's step stays 1/60 s).
void BM_ParkOwnStep(benchmark::State& state) {
    QuietLog quiet;
    auto session = FullParkOrSkip(state);
    if (!session) return;
    auto& park = AnimalParkMgr::Instance();
    auto& camera = CameraMgr::Instance();
    const uint64_t before = alloccount::Count();
    for (auto _ : state) {
        park.Update();
        camera.OnUpdate();
    }
    Counters(state, session->engine(), alloccount::Count() - before);
}
BENCHMARK(BM_ParkOwnStep)->Name("BM_ParkStep/park_only")->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
