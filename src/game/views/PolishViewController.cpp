#include "game/views/PolishViewController.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/SceneRoot.h"
#include "game/model/GameData.h"

namespace game {

void PolishViewController::Show() {
  ViewController::Show();
  auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
  const GameData* data = SceneRoot::gameData();
  if (renderer == nullptr || data == nullptr || data->sessionData == nullptr) return;
  // Its own copy: the container's template material is shared with other objects.
  renderer->material()->SetColor(data->sessionData->nailColor);
}

}  // namespace game
