#pragma once
// A window on the platform.
#include <SDL.h>
