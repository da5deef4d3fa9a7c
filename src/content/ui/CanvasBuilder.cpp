#include "content/ui/CanvasBuilder.h"

#include <utility>

#include "content/ui/BackKeyMenus.h"
#include "content/ui/MenuLayouts.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilders.h"
#include "game/menus/MenuManager.h"

namespace content {

std::unique_ptr<engine::GameObject> MakeCanvas() {
  // The menus are laid out for a portrait phone (the canvas's default reference); in a
  // landscape or resized window the whole layout still fits, centred, rather than run off the
  // top and bottom.
  std::unique_ptr<engine::GameObject> canvas =
      engine::ui::MakeCanvas("Canvas", 0, engine::Canvas::ScaleMode::Expand);
  canvas->AddComponent<game::MenuManager>();
  canvas->AddComponent<BackKeyMenus>();
  // This order is the order in which the menus hear a state change: the main menu, which
  // directs the screens, first.
  ui::BuildMainMenu(*canvas);
  ui::BuildInGameMenu(*canvas);
  ui::BuildEndGameMenu(*canvas);
  ui::BuildPauseMenu(*canvas);
  ui::BuildSettingsMenu(*canvas);
  return canvas;
}

engine::GameObject* BuildCanvas() { return engine::Scene::Current()->Adopt(MakeCanvas()); }

}  // namespace content
