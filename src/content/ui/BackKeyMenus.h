#pragma once

#include "engine/scene/Component.h"

namespace content {

// What the back key (Esc on a desktop) does on the game's screens, on the canvas beside the
// menu manager: on the HUD during play it is the HUD's pause button (the pause menu opens,
// its buttons live); on the pause menu it is the resume button; on the settings it goes back
// from the question about starting over, and otherwise closes them. Anywhere else, and while an
// advert covers the screen, it does nothing. The window losing the focus or being minimised
// is the application going to the background, which is another thing.
class BackKeyMenus : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  // One press of the back key.
  void OnBack();
};

}  // namespace content
