#include "content/ui/CanvasBuilder.h"

#include <utility>

#include "content/ui/BackKeyMenus.h"
#include "content/ui/MenuLayouts.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/menus/MenuManager.h"

namespace content {

std::unique_ptr<engine::GameObject> MakeCanvas() {
  std::unique_ptr<engine::GameObject> canvas = engine::GameObject::MakeDetached("Canvas");
  canvas->AddComponent<engine::Canvas>()->SetReferenceResolution(
      engine::Canvas::DefaultReferenceResolution());
  canvas->AddComponent<game::MenuManager>();
  canvas->AddComponent<BackKeyMenus>();
  // This order is the order in which the menus hear a state change: the main menu, which
  // directs the screens, first.
  ui::BuildMainMenu(*canvas);
  ui::BuildInGameMenu(*canvas);
  ui::BuildEndGameMenu(*canvas);
  ui::BuildPauseMenu(*canvas);
  return canvas;
}

engine::GameObject* BuildCanvas() { return engine::Scene::Current()->Adopt(MakeCanvas()); }

}  // namespace content
