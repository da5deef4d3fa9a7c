#include "game/views/GameElementViewController.h"

namespace game {

void GameElementViewController::Show() {
  ViewController::Show();
  alive = true;
}

void GameElementViewController::Reset() {
  ViewController::Reset();
  alive = false;
}

}  // namespace game
