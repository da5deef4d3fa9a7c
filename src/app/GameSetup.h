#pragma once

#include "app/CommandLine.h"

namespace engine {
class Engine;
}

namespace app {

// Every system of the run on `engine`, in one list (GameSetup.cpp): the engine's own, the
// game's, and with --autoplay the scripted player and the check that ends the run once it has
// played. Called right after the engine is made, before a platform or the game touches it.
// The OpenGL renderer's cache is the one system registered later, by the renderer itself when
// it first draws for this engine: it exists only with a window.
void RegisterSystems(engine::Engine& engine, const Options& options);

// The game's resources and scene on `engine` (the current one), set up as the options ask:
// the seed, a new player's level, the board kind and play mode, and the scripted player, who
// asks the application to quit once it has played its levels. `hadSave`: the preferences
// held a save game before the game loaded it. Shared by the native binary and the page.
void SetUpGame(engine::Engine& engine, const Options& options, bool hadSave);

}  // namespace app
