#pragma once

#include <string>

namespace app {

// The folder where the game keeps its data: `requested` when given, else
// $XDG_DATA_HOME/glosshop when that is an absolute path, else ~/.local/share/glosshop, else
// ./glosshop-data.
std::string ResolveDataFolder(const std::string& requested);

// Creates the folder if needed and makes sure that a file can be made in it; false (with `error`
// set, naming a symbolic link to nothing on the way) when it cannot be used.
bool PrepareDataFolder(const std::string& folder, std::string& error);

}  // namespace app
