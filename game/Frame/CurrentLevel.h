#pragma once
// The level the player is on. The level controller keeps it and writes it through to "LEVEL" at
// every change, so the stored value is the current one; read it here until that controller is in.
#include "Frame/LocalSave.h"

inline int CurrentLevel() { return LocalSave::GetInt("LEVEL", 1); }
