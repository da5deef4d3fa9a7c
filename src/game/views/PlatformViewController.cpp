/*
 * Wipes the platform's paint at each showing, so a reused block does not bring back paint from an
 * earlier level.
 */
#include "game/views/PlatformViewController.h"

#include "engine/core/Assert.h"
#include "engine/paint/PaintableTexture.h"

namespace game {

void PlatformViewController::Show() {
  GameElementViewController::Show();
  GH_ASSERT(paintableTexture != nullptr,
            "PlatformViewController: the template sets no paintableTexture");
  paintableTexture->Clear();
}

}  // namespace game
