#pragma once

#include <filesystem>
#include <string_view>

namespace content {

// Where the game's data files are: the folder named by the environment variable
// GLOSSHOP_ASSETS when it is set and not empty; else, for an installed game, its assets beside
// it (share/glosshop/assets next to the bin folder it runs from); else the assets folder of
// the source tree the game was built from.
std::filesystem::path AssetsDir();

// A file in that folder ("scene.json").
std::filesystem::path AssetPath(std::string_view name);

}  // namespace content
