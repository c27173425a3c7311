// Scenario scripts: the input is a script. It is parsed as munchlane-sim parses --script; each command
// written back as a line must parse again (the bot's --record output is replayed that way), and each
// expectation is checked against the state of a game booted once for the run.
#include <cstdlib>
#include <memory>

#include "Boot/PlaySession.h"
#include "Scenario/PlayScript.h"
#include "Scenario/Scenario.h"
#include "FuzzSupport.h"

namespace {

PlaySession& Session() {
    static std::unique_ptr<PlaySession> session = [] {
        engine::Log::ClearSinks();
        PlayOptions options;
        options.fresh = true;
        std::string error;
        auto s = PlaySession::Boot(options, error);
        if (!s) std::abort();
        return s;
    }();
    return *session;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Session();
    fuzz::LeaveSignalsToFuzzer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto commands = PlayScript::Parse(std::string(fuzz::Text(data, size)), "fuzz.script", error);
    if (!commands) return 0;
    for (auto& c : *commands) {
        std::string again;
        auto reparsed = PlayScript::Parse(c.Text(), "again", again);
        if (!reparsed || reparsed->size() != 1 || (*reparsed)[0].kind != c.kind) std::abort();
        if (c.kind == PlayCommand::Kind::Expect) {
            std::string message;
            Scenario(Session()).Holds(c, message);
        }
    }
    return 0;
}
