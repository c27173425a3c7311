#pragma once
// The user's folders (XDG on the desktop).
#include <filesystem>

namespace engine::paths {

// $HOME, else the account's home from the password database.
std::filesystem::path Home();
std::filesystem::path DataDir();    // $XDG_DATA_HOME/munchlane or ~/.local/share/munchlane
std::filesystem::path StateDir();   // $XDG_STATE_HOME/munchlane or ~/.local/state/munchlane
std::filesystem::path ConfigDir();  // $XDG_CONFIG_HOME/munchlane or ~/.config/munchlane
std::filesystem::path PicturesDir();

}  // namespace engine::paths
