/*
 * Passes link, show and reset straight to the base class, adding nothing.
 */
#include "game/views/LevelViewController.h"

namespace game {

void LevelViewController::Link() { ViewController::Link(); }

void LevelViewController::Show() { ViewController::Show(); }

void LevelViewController::Reset() { ViewController::Reset(); }

}  // namespace game
