#pragma once
// The level the player is on, for the floors below the level controller: it writes the level through
// to its stored key at every change, so the stored value is the current one.
#include "Frame/LocalSave.h"
#include "Frame/PrefKeys.h"

inline int CurrentLevel() { return LocalSave::GetInt(prefkey::Level, 1); }
