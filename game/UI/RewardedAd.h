#pragma once
// What every reward button does: a tip when no advertisement is ready, else the advertisement and,
// only when it completes, the reward. The window that asked holds its taps from the show until the
// outcome is settled, so none of its buttons can pay, close or restart in between; a reward that
// arrives when that opening of the window is over (closed, or closed and opened again) is dropped.
#include <functional>

#include "SDK/Ads/AdManager.h"

class BaseWindow;

void Rewarded(BaseWindow& asker, QuibGames::AdType type, std::function<void()> done);
