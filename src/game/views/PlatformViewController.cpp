#include "game/views/PlatformViewController.h"

#include "engine/paint/PaintableTexture.h"

namespace game {

void PlatformViewController::Show() {
  GameElementViewController::Show();
  if (paintableTexture != nullptr) paintableTexture->Clear();
}

}  // namespace game
