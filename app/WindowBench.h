#pragma once
// --bench-frames: how long a drawn frame of a full board takes against an empty clear and swap.
#include "Boot/PlaySession.h"
#include "engine/GlRenderer.h"
#include "engine/Window.h"

// Starts the largest level with a few animals walking, draws `frames` frames of it and `frames` empty
// ones, and prints both medians and their ratio. The exit code.
int RunBench(engine::Window& window, PlaySession& session, engine::GlRenderer& gl, int frames);
