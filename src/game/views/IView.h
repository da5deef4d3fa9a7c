#pragma once

namespace game {

// The three-step life of every scene object of a level: Link attaches it under the scene
// root, Show activates and initialises it, Reset gives it back to the object pool.
class IView {
 public:
  virtual ~IView() = default;
  virtual void Link() = 0;
  virtual void Show() = 0;
  virtual void Reset() = 0;
};

}  // namespace game
