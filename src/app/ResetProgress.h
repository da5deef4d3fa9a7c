#pragma once

#include <string>

namespace app {

// --reset-progress: the saved player in the data folder becomes a new one (level 1, no coins),
// without asking and without playing, and the terminal says what was removed. The rest of the
// store (the sound and vibration switches, the advert and analytics keys) stays. A save game
// that cannot be read is kept under the first free "save_game.corrupt" key, as a start keeps
// it. Call it with the data folder locked. Returns the exit code: 0 when the new player is
// saved (or there was no store), 1 when the store cannot be read or written (nothing changes).
int ResetProgress(const std::string& dataDir);

}  // namespace app
