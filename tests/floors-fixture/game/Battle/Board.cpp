#include "Frame/Bus.h"

#include "Logic/Score.h"
#include "engine/Clock.h"
