#pragma once

#include "engine/core/Expiry.h"
#include "game/model/GameElementType.h"
#include "game/views/ViewController.h"

namespace game {

// A view with an element kind and an `alive` flag: true from construction and while shown,
// false once reset.
class GameElementViewController : public ViewController {
 public:
  void Show() override;
  void Reset() override;
  GameElementType GetRunnerType() const { return gameElementType; }

  // Guards work on behalf of this showing of the view: it expires when the view is reset,
  // shown again (a pooled view reused by a later level) or destroyed.
  engine::Expiry ShowingGuard() const { return showing_.Guard(); }

  GameElementType gameElementType = GameElementType::PLAYER;
  bool alive = true;

 private:
  // One life per showing, the first from construction: alive exactly while `alive` is true.
  engine::Lifetime showing_;
};

}  // namespace game
