#include "SDK/Services/CrashHandler.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

#include "engine/Engine.h"

namespace QuibGames::Bundles::Services {
namespace {
bool g_installed = false;

// Writes the text with write(2) alone: no buffer, no allocation.
void WriteRaw(const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

// A fatal signal may arrive anywhere, the allocator's lock or the store's transaction half done, so
// the handler does only what is safe there: a short line on stderr, the default action back, the
// signal again. The store has committed every finished frame already; the frame the signal cut short
// is not one the player saw.
void OnFatalSignal(int sig) {
    char line[64] = "munchlane: fatal signal ";
    size_t at = std::strlen(line);
    char digits[12];
    int n = 0;
    for (unsigned v = static_cast<unsigned>(sig); n == 0 || v > 0; v /= 10) digits[n++] = static_cast<char>('0' + v % 10);
    while (n > 0 && at < sizeof line - 2) line[at++] = digits[--n];
    line[at++] = '\n';
    line[at] = '\0';
    WriteRaw(line);
    struct sigaction dfl;
    std::memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    // The signal may have been raised with itself blocked (abort does); let it through on the way out.
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
}
}  // namespace

void CrashHandler::Init(const std::string& objectName) {
    if (!g_installed) {
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sa.sa_handler = &OnFatalSignal;
        sa.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigemptyset(&sa.sa_mask);
        for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) sigaction(sig, &sa, nullptr);
        g_installed = true;
    }
    if (auto* eng = engine::Engine::TryGet()) eng->world().SendMessage(objectName, "CarshInitCallBack");
}

bool CrashHandler::Installed() { return g_installed; }

}  // namespace QuibGames::Bundles::Services
