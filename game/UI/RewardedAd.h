#pragma once
// What every reward button does: a tip when no advertisement is ready, else the advertisement and,
// only when it completes, the reward.
#include <functional>

#include "SDK/Ads/AdManager.h"

void Rewarded(QuibGames::AdType type, std::function<void()> done);
