#include "game/views/ViewController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/ObjectPool.h"
#include "game/core/SceneRoot.h"

namespace game {

void ViewController::Link() {
  engine::GameObject* root = SceneRoot::object();
  if (root == nullptr) {
    engine::Log::Error("ViewController::Link: there is no scene root; " + gameObject()->name() +
                       " stays where it is");
    return;
  }
  transform().SetParent(&root->transform(), true);
}

void ViewController::Show() { gameObject()->SetActive(true); }

void ViewController::Reset() {
  // Only the pool can have made an object with its tag, so without a pool there is nothing to
  // give back (and no pool is made just to find that out).
  if (ObjectPool* pool = ObjectPool::TryGetInstance()) pool->ReturnObject(gameObject());
}

}  // namespace game
