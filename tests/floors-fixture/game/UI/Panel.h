#pragma once
#include "Battle/Board.h"
#include "Logic/Score.h"
#include "engine/Screen.h"
