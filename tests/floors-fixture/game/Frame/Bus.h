#pragma once
#include "engine/Clock.h"
#include "UI/Panel.h"
