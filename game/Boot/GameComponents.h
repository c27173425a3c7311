#pragma once
// Makes the game's components known to templates and scenes by their type names.
void RegisterGameComponents();
