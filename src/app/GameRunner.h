#pragma once

#include "app/CommandLine.h"

namespace app {

// Boots the engine and the game with the given options and runs them; returns the exit code.
int Run(const Options& options);

}  // namespace app
