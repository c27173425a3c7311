#pragma once
// The windowed game's command line: what to play, how to draw it and what to leave behind.
#include <optional>
#include <string>
#include <vector>

#include "Boot/PlaySession.h"
#include "Scenario/PlayScript.h"
#include "engine/Window.h"

struct WindowArgs {
    PlayOptions play;
    engine::WindowOptions window;
    std::string saveDir;
    bool saveDirGiven = false;
    std::string ifRunning = "quit";
    std::vector<PlayCommand> commands;  // the script's, when one was given
    int frames = 0;
    int benchFrames = 0;
    int stepsPerFrame = 1;
    int threads = 0;
    std::string screenshot, dump;
    bool memoryReport = false;
};

// Reads the command line and the script it names. Answers the exit code when the program ends here
// (help, the version, a bad option or script), else nothing.
std::optional<int> ParseWindowArgs(int argc, char** argv, WindowArgs& out);
