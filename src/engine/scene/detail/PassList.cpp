#include "engine/scene/detail/PassList.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine::detail {

namespace {

int Depth(const GameObject* object) {
  int depth = 0;
  for (; object->parent() != nullptr; object = object->parent()) ++depth;
  return depth;
}

bool Within(const GameObject* object, const GameObject& ancestor) {
  for (; object != nullptr; object = object->parent()) {
    if (object == &ancestor) return true;
  }
  return false;
}

// Whichever of two siblings comes first: true for `a`.
template <typename List, typename T>
bool FirstOf(const List& list, const T* a, const T* b) {
  for (const auto& item : list) {
    if (item.get() == a) return true;
    if (item.get() == b) return false;
  }
  GH_ASSERT(false, "a sibling is missing from its list");
  return false;
}

}  // namespace

bool ScenePrecedes(const Component& a, const Component& b) {
  const GameObject* objectA = a.gameObject();
  const GameObject* objectB = b.gameObject();
  if (objectA == objectB) return FirstOf(objectA->components(), &a, &b);
  // Lift the deeper object to the other's depth; if they meet, one is the other's ancestor,
  // and an ancestor's components come before its descendants'.
  const GameObject* x = objectA;
  const GameObject* y = objectB;
  int depthX = Depth(x);
  int depthY = Depth(y);
  for (; depthX > depthY; --depthX) x = x->parent();
  for (; depthY > depthX; --depthY) y = y->parent();
  if (x == y) return x == objectA;
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  if (x->parent() != nullptr) return FirstOf(x->parent()->children(), x, y);
  GH_ASSERT(x->scene() != nullptr && x->scene() == y->scene(), "compared across scenes");
  return FirstOf(x->scene()->roots(), x, y);
}

void PassList::Insert(Component& c) {
  if (c.*listed_) return;
  c.*listed_ = true;
  const auto at = std::upper_bound(
      items_.begin(), items_.end(), &c,
      [](const Component* x, const Component* y) { return ScenePrecedes(*x, *y); });
  items_.insert(at, &c);
}

void PassList::Remove(Component& c) {
  if (!(c.*listed_)) return;
  c.*listed_ = false;
  const auto it = std::find(items_.begin(), items_.end(), &c);
  GH_ASSERT(it != items_.end(), "a listed component is missing from its pass list");
  items_.erase(it);
}

void PassList::Moved(const GameObject& moved) {
  // The subtree's components were together in scene order and still are: take them out as
  // one block and put the block back where its first component now belongs.
  moving_.clear();
  auto kept = items_.begin();
  for (Component* c : items_) {
    if (Within(c->gameObject(), moved)) {
      moving_.push_back(c);
    } else {
      *kept++ = c;
    }
  }
  if (moving_.empty()) return;
  items_.erase(kept, items_.end());
  const auto at = std::upper_bound(
      items_.begin(), items_.end(), moving_.front(),
      [](const Component* x, const Component* y) { return ScenePrecedes(*x, *y); });
  items_.insert(at, moving_.begin(), moving_.end());
}

void PassList::Clear() {
  for (Component* c : items_) c->*listed_ = false;
  items_.clear();
}

}  // namespace engine::detail
