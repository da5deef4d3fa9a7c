/*
 * Keeps `alive` and the showing's lifetime in step, each changed after the base class's own work.
 */
#include "game/views/GameElementViewController.h"

namespace game {

void GameElementViewController::Show() {
  ViewController::Show();
  alive = true;
  showing_.Begin();
}

void GameElementViewController::Reset() {
  ViewController::Reset();
  alive = false;
  showing_.End();
}

}  // namespace game
