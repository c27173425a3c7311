#pragma once
#include "Frame/Bus.h"
