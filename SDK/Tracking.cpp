/*
 * Orders version strings and ties a scene object to the crash handler's messages. CompareVersions
 * cuts off a beta suffix, then compares the numeric pieces from left to right. CrashCallBack asks
 * for the handlers in Awake and hears back by method name through OnMessage; its two other
 * messages flush the prefs.
 */
#include "SDK/Tracking.h"

#include <cstdlib>
#include <vector>

#include "SDK/Services/CrashHandler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {
// Accepts an optional sign and digits only; "", "-" and "3a" all give 0 instead of an error. The
// number must fit an int, since atoi defines no result beyond that.
int WholeNumber(const std::string& s) {
    if (s.empty()) return 0;
    size_t i = 0;
    if (s[0] == '-' || s[0] == '+') i = 1;
    if (i >= s.size()) return 0;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return 0;
    return std::atoi(s.c_str());
}

// Empty pieces are kept as 0: "1..2" gives 1, 0, 2, and an empty string gives a single 0.
std::vector<int> Pieces(const std::string& s) {
    std::vector<int> out;
    size_t start = 0;
    for (;;) {
        size_t dot = s.find('.', start);
        out.push_back(WholeNumber(s.substr(start, dot == std::string::npos ? std::string::npos : dot - start)));
        if (dot == std::string::npos) return out;
        start = dot + 1;
    }
}
}  // namespace

VersionComparisonResult Tracking::CompareVersions(const std::string& versionA, const std::string& versionB) {
    if (versionA == versionB) return VersionComparisonResult::Equal;
    std::string a = versionA, b = versionB;
    int betaA = 0, betaB = 0;
    bool isBetaA = false, isBetaB = false;
    auto split = [](std::string& text, int& beta, bool& isBeta) {
        size_t at = text.find("-beta");
        if (at == std::string::npos) return;
        isBeta = true;
        // 5 is the length of "-beta": "1.2-beta3" leaves "1.2" with beta 3, and a bare "-beta"
        // counts as beta 0.
        beta = WholeNumber(text.substr(at + 5));
        text = text.substr(0, at);
    };
    split(a, betaA, isBetaA);
    split(b, betaB, isBetaB);
    // Betas are weighed only when the remaining texts are identical: "1.2-beta3" is below "1.2"
    // and above "1.2-beta2". Otherwise the pieces alone decide.
    if (a == b) {
        if (isBetaA && !isBetaB) return VersionComparisonResult::Lesser;
        if (!isBetaA && isBetaB) return VersionComparisonResult::Greater;
        if (isBetaA && isBetaB) {
            if (betaA < betaB) return VersionComparisonResult::Lesser;
            if (betaA > betaB) return VersionComparisonResult::Greater;
        }
    }
    auto pa = Pieces(a), pb = Pieces(b);
    size_t n = std::max(pa.size(), pb.size());
    for (size_t i = 0; i < n; ++i) {
        // A missing piece counts as 0, so "1.2" equals "1.2.0"; pieces compare as numbers, so
        // "1.10" is above "1.9".
        int x = i < pa.size() ? pa[i] : 0, y = i < pb.size() ? pb[i] : 0;
        if (x < y) return VersionComparisonResult::Lesser;
        if (x > y) return VersionComparisonResult::Greater;
    }
    return VersionComparisonResult::Equal;
}

void CrashCallBack::Awake() {
    engine::Log::Info("【CrashCallBack :Try InitCarshCallBack");
    Init();
}

// Readiness is addressed to this object by its name and comes back through OnMessage.
void CrashCallBack::Init() { QuibGames::Bundles::Services::CrashHandler::Init(gameObject().name()); }

void CrashCallBack::CarshInitCallBack() { engine::Log::Info("【CrashCallBack :InitCarshCallBack"); }

void CrashCallBack::CarshCallBack() {
    if (auto* eng = engine::Engine::TryGet()) eng->prefs().Flush();
    engine::Log::Info("【CrashCallBack :CarshCallBack");
}

void CrashCallBack::CarshHandle() {
    if (auto* eng = engine::Engine::TryGet()) eng->prefs().Flush();
    engine::Log::Info("【CrashCallBack :CarshHandle");
}

bool CrashCallBack::OnMessage(const std::string& method) {
    // CrashHandler sends this name as text, so the spelling must match its string exactly. An
    // unknown name returns false.
    if (method == "CarshInitCallBack") CarshInitCallBack();
    else if (method == "CarshCallBack") CarshCallBack();
    else if (method == "CarshHandle") CarshHandle();
    else return false;
    return true;
}
