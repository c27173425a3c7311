#include "SDK/Services/CrashHandler.h"

#include <csignal>
#include <cstring>

#include "engine/Engine.h"

namespace QuibGames::Bundles::Services {
namespace {
std::string g_object;
bool g_installed = false;
volatile std::sig_atomic_t g_inCrash = 0;

void Deliver() {
    if (auto* eng = engine::Engine::TryGet()) eng->world().SendMessage(g_object, "CarshCallBack");
}

void OnFatalSignal(int sig) {
    // Only the first fatal signal tries to save; a crash inside this handler goes straight on to the
    // default action (the handler was reset on entry).
    if (!g_inCrash) {
        g_inCrash = 1;
        Deliver();
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
}  // namespace

void CrashHandler::Init(const std::string& objectName) {
    g_object = objectName;
    if (!g_installed) {
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sa.sa_handler = &OnFatalSignal;
        sa.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigemptyset(&sa.sa_mask);
        for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) sigaction(sig, &sa, nullptr);
        g_installed = true;
    }
    if (auto* eng = engine::Engine::TryGet()) eng->world().SendMessage(g_object, "CarshInitCallBack");
}

bool CrashHandler::Installed() { return g_installed; }

void CrashHandler::HandleCrashForTest() { Deliver(); }

}  // namespace QuibGames::Bundles::Services
