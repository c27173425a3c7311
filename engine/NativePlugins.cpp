/*
 * Logs each rating request and counts it; the count lasts for the process and is not reset.
 */
#include "engine/NativePlugins.h"

#include "engine/Log.h"

namespace engine {
namespace {
int g_rateRequests = 0;
}

void NativePlugins::ShowRate() {
    ++g_rateRequests;
    Log::Info("native: rating dialog requested (no store on this platform)");
}

int NativePlugins::RateRequests() { return g_rateRequests; }

}  // namespace engine
