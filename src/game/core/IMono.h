#pragma once

#include "engine/core/Delegate.h"
#include "game/core/IService.h"

namespace game {

// The frame driver as the game's plain objects see it: update listeners are called once a
// frame, pause listeners when the application goes to the background (true) or comes back
// (false). A listener is an owner and one of its member functions; the owner removes it by
// handing over one made again from the same pair.
class IMono : public IService {
 public:
  using UpdateListener = engine::Delegate<void()>;
  using PauseListener = engine::Delegate<void(bool)>;

  virtual void AddPauseListener(PauseListener listener) = 0;
  virtual void AddUpdateListener(UpdateListener listener) = 0;
  virtual void RemoveUpdateListener(UpdateListener listener) = 0;
};

}  // namespace game
