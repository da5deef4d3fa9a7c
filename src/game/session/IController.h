#pragma once

namespace game {

// One concern of a level's pipeline: ticked once a frame while the level runs, destroyed once
// when the level is torn down (undoing its subscriptions).
class IController {
 public:
  virtual ~IController() = default;
  virtual void Execute() = 0;
  virtual void Destroy() = 0;
};

}  // namespace game
