#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/views/PaintboardViewController.h"

namespace game {

// The board that a ray hit belongs to (the PaintboardViewController on the hit collider's
// object or above it; nullptr for anything else), remembered for the last collider asked
// about: the brush's ray meets the same collider frame after frame, and a board keeps its
// place in the tree while a level is played. The object's id tells a collider apart from a
// later one at the same address.
class HitBoardCache {
 public:
  PaintboardViewController* BoardOf(const engine::Collider& collider) {
    const engine::GameObject* object = collider.gameObject();
    if (&collider != collider_ || object->id() != objectId_) {
      collider_ = &collider;
      objectId_ = object->id();
      board_ = object->GetComponentInParent<PaintboardViewController>();
    }
    return board_;
  }

 private:
  const engine::Collider* collider_ = nullptr;
  std::uint64_t objectId_ = 0;
  PaintboardViewController* board_ = nullptr;
};

}  // namespace game
