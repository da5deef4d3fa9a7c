#pragma once

#include <cstddef>
#include <vector>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::detail {

// True when `a` comes before `b` in scene order: roots in their order, depth first, an
// object's components (in their order) before its children's. Both must be in one scene.
bool ScenePrecedes(const Component& a, const Component& b);

// The components that one per-frame pass calls (Update or LateUpdate), in scene order. The
// scene keeps it up to date as components start, are enabled, disabled and destroyed and as
// objects move in the tree, so that a pass reads it instead of walking the tree. `listed` is
// the component's flag for this list: a component is in it at most once.
class PassList {
 public:
  // Room reserved up front: the game lists a few dozen components at most, so the list (and
  // the pass's copy of it) never grows, and never allocates, in the middle of play.
  static constexpr std::size_t kReserved = 256;

  explicit PassList(bool Component::*listed) : listed_(listed) { items_.reserve(kReserved); }
  PassList(const PassList&) = delete;
  PassList& operator=(const PassList&) = delete;

  // Puts `c` in its place in scene order; nothing if it is listed already.
  void Insert(Component& c);
  // Takes `c` out; nothing if it is not listed.
  void Remove(Component& c);
  // `moved` and its subtree took another place in the tree (a new parent or sibling index):
  // their components move with it, keeping their order among themselves.
  void Moved(const GameObject& moved);
  void Clear();

  // Valid until the next change; a pass copies it before calling anything.
  const std::vector<Component*>& components() const { return items_; }

 private:
  bool Component::*listed_;
  std::vector<Component*> items_;
  std::vector<Component*> moving_;  // reused by Moved
};

}  // namespace engine::detail
