#pragma once

#include "app/CommandLine.h"

namespace engine {
class Engine;
}

namespace app {

// The game's resources and scene on `engine` (the current one), set up as the options ask:
// the seed, a new player's level, the board kind and play mode, and the scripted player, who
// asks the application to quit once it has played its levels. `hadSave`: the preferences
// held a save game before the game loaded it. Shared by the native binary and the page.
void SetUpGame(engine::Engine& engine, const Options& options, bool hadSave);

}  // namespace app
