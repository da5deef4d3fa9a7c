/*
 * Activates the container, then tints its renderer's material with the nail colour of the current
 * session, so the session data must be in place before Show is called.
 */
#include "game/views/PolishViewController.h"

#include "engine/core/Assert.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/SceneRoot.h"
#include "game/model/GameData.h"

namespace game {

void PolishViewController::Show() {
  ViewController::Show();
  auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
  const GameData* data = SceneRoot::gameData();
  GH_ASSERT(renderer != nullptr, "PolishViewController: the container has no MeshRenderer");
  // data is tested first, so a null GameData fails the assert instead of being dereferenced by it.
  GH_ASSERT(data != nullptr && data->sessionData != nullptr,
            "PolishViewController: shown without a level's SessionData");

  // Its own copy: the container's template material is shared with other objects.
  renderer->material()->SetColor(data->sessionData->nailColor);
}

}  // namespace game
