/*
 * Looks up a level's settings in two steps, with Find because GetRef would log before the fallback
 * row is tried.
 */
#include "Data/RefLevel.h"

#include "Frame/CurrentLevel.h"

std::shared_ptr<RefLevel> RefLevel::GetRefFor(int32_t level) {
    if (auto* r = cacheMap().Find(level)) return *r;
    if (auto* r = cacheMap().Find(kFallbackLevel)) return *r;
    engine::Log::Error("error RefLevel key:" + std::to_string(level));
    return nullptr;
}

std::shared_ptr<RefLevel> RefLevel::GetCurRef() { return GetRefFor(CurrentLevel()); }
