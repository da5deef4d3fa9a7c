#pragma once

#include "app/CommandLine.h"

namespace app {

// The exit codes of glosshop (README lists them).
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;       // the run could not be made (data folder, window, screenshot)
constexpr int kExitBadOption = 2;    // a bad command line
constexpr int kExitNotSaved = 3;     // played, but the last save failed: the progress is not saved
constexpr int kExitFolderInUse = 4;  // another copy of the game is using the data folder

// Boots the engine and the game with the given options and runs them; returns the exit code.
int Run(const Options& options);

}  // namespace app
