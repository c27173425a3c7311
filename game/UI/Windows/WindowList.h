#pragma once
// Every window class, made known to templates by its type name, and the windows that serve the
// frame's screen requests handed to the window manager. A new window is added here.
void RegisterWindows();
