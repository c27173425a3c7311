// The ads script of munchlane-sim --sdk-only: the input is the --ads-script file. It is read as the
// runner reads it (a JSON list of outcomes, each checked) and the local ad network then plays its
// outcomes: loads of each format, shows, early closes, until the script is used up.
#include "FuzzSupport.h"
#include "SDK/Services/AdNetwork.h"
#include "SDK/Services/AnalyticsRecorder.h"
#include "engine/Engine.h"

namespace svc = QuibGames::Bundles::Services;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine& eng = fuzz::Game();
    std::string error;
    auto parsed = svc::AdNetwork::ParseScript(std::string(fuzz::Text(data, size)), "fuzz.json", error);
    if (!parsed) {
        if (error.rfind("fuzz.json:", 0) != 0) std::abort();  // every fault is placed in the file
        return 0;  // the runner reports it and stops
    }
    const std::vector<std::string>& script = *parsed;
    auto& net = svc::AdNetwork::Instance();
    net.Reset();
    QuibGames::Bundles::Internal::AdNetworkSettings settings;
    settings.script = script;
    net.Configure(settings);
    net.Initialize(nullptr);
    // A wait of the network ends at the earliest in the step after it starts: at least one step.
    auto pass = [&](double seconds) {
        eng.RunSeconds(seconds);
        eng.Step();
    };
    const size_t rounds = script.size() + 2;
    for (size_t round = 0; round < rounds; ++round) {
        auto format = static_cast<svc::AdFormat>(round % 3);
        if (format == svc::AdFormat::Banner) {
            auto banner = std::make_shared<svc::AdObject>();
            banner->format = format;
            net.LoadBanner(banner);
            pass(settings.loadLatency);
            continue;
        }
        std::shared_ptr<svc::AdObject> loaded;
        net.Load(format, "fuzz-unit", [&](std::shared_ptr<svc::AdObject> ad, std::optional<svc::AdError>) { loaded = ad; });
        pass(settings.loadLatency);
        if (!loaded) continue;
        loaded->Show([] {});
        eng.Step();
        if (round % 4 == 1) net.CloseEarly();
        pass(settings.showDuration);
    }
    net.Reset();
    net.Configure({});
    // The recorder keeps every line in memory when it has no file; a run of the game keeps them all.
    svc::AnalyticsRecorder::Instance().Clear();
    return 0;
}
