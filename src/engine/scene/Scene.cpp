/*
 * Drives the life of scene objects, from adoption into the tree to the sweep that frees them.
 * Adoption links a detached tree to the scene and then activates it, which wakes and enables its
 * components and queues them for Start. RunStarts empties that queue and marks components as
 * started, and only then does Track put them in the lists that the two update passes walk. Destroy
 * merely flags objects and stores them as pending; SweepDestroyed later runs the remaining
 * callbacks and releases the memory. Because callbacks can re-enter the scene, state flags are
 * generally set before the callback they guard and tested again afterwards.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <exception>
#include <new>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Held by the first scene constructed while it is null; a further scene does not replace it, and
// only the holder clears it.
Scene* gCurrent = nullptr;
}

Scene::Scene() : updates_(&Component::inUpdates_), lateUpdates_(&Component::inLateUpdates_) {
  // RunPass refills this buffer with assign, which needs no allocation while the list fits the
  // reserved capacity.
  passList_.reserve(detail::PassList::kReserved);
  if (gCurrent == nullptr) gCurrent = this;
}

Scene::~Scene() {
  // Runs while gCurrent is still set, so OnDestroy callbacks can reach this scene through
  // Current().
  DestroyAll();
  if (gCurrent == this) gCurrent = nullptr;
}

Scene* Scene::Current() { return gCurrent; }

template <typename F>
void Scene::SafeCall(Component& component, const char* what, F&& call) {
  try {
    call();
  } catch (const std::bad_alloc&) {
    throw;  // no error of the component's: the run cannot go on without memory
  } catch (const std::exception& e) {
    Log::Error("Exception in " + component.TypeName() + "::" + what + " on " +
               component.gameObject()->name() + ": " + e.what());
  } catch (...) {
    Log::Error("Exception in " + component.TypeName() + "::" + what + " on " +
               component.gameObject()->name());
  }
}

// ---- Creation ----

void Scene::Register(GameObject& object) {
  object.scene_ = this;
  // nextId_ starts at 1, so 0 means that no id has been given yet.
  if (object.id_ == 0) object.id_ = nextId_++;
  for (auto& child : object.children_) {
    child->parent_ = &object;
    Register(*child);
  }
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  return Adopt(GameObject::MakeDetached(std::move(name)), parent);
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> detached, Transform* parent) {
  GH_ASSERT(detached != nullptr, "Adopt needs an object");
  GH_ASSERT(detached->scene_ == nullptr, "the object is already in a scene");
  GameObject* object = detached.get();
  GameObject* parentObject = parent ? parent->gameObject() : nullptr;
  GH_ASSERT(parentObject == nullptr || parentObject->scene_ == this, "parent is not in this scene");
  object->parent_ = parentObject;
  // The whole tree gets its scene, ids and parent links, and then its owner, before RefreshActive
  // runs the first callback. An Awake therefore sees a complete tree.
  Register(*object);
  auto& container = parentObject ? parentObject->children_ : roots_;
  container.push_back(std::move(detached));
  object->transform_.MarkChanged();
  RefreshActive(*object);
  return object;
}

// ---- Activation ----

void Scene::Activate(GameObject& object) {
  // Set before the callbacks because EnableComponent tests it, and because a callback that
  // deactivates the object clears it, which ends the loops below.
  object.activeInHierarchy_ = true;
  // Index loops: an Awake may add components or children.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (!object.activeInHierarchy_) return;  // a callback deactivated the object again
    EnableComponent(*object.components_[i]);
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    if (!object.activeInHierarchy_) return;
    GameObject& child = *object.children_[i];
    // A child adopted by one of the Awake calls above is already active, since its parent's flag
    // was set; the second test keeps it from being activated twice.
    if (child.activeSelf_ && !child.activeInHierarchy_) Activate(child);
  }
}

void Scene::Deactivate(GameObject& object) {
  // Cleared first, so that Track takes the components off the pass lists. Children come before the
  // object's own components, so OnDisable runs from the leaves upwards.
  object.activeInHierarchy_ = false;
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    GameObject& child = *object.children_[i];
    if (child.activeInHierarchy_) Deactivate(child);
  }
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    DisableComponent(c);
    // Comes after OnDisable, so a routine started by that callback is stopped as well.
    routines_.StopAll(&c);
  }
}

void Scene::RefreshActive(GameObject& object) {
  // A root counts as having an active parent. If the computed state equals the stored one nothing
  // happens, so repeated calls do not repeat callbacks.
  const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
  const bool nowActive = object.activeSelf_ && parentActive;
  if (nowActive && !object.activeInHierarchy_) {
    Activate(object);
  } else if (!nowActive && object.activeInHierarchy_) {
    Deactivate(object);
  }
}

void Scene::EnableComponent(Component& c) {
  if (!c.destroyed_) {
    if (!c.awoken_) {
      // Set before the call, so an Awake that throws or re-enters is not run again. Awake does not
      // depend on enabled_: a disabled component on an active object still gets it.
      c.awoken_ = true;
      SafeCall(c, "Awake", [&] { c.Awake(); });
    }
    // Awake may have destroyed the component or deactivated its object, in which case neither
    // OnEnable nor Start may follow.
    if (!c.destroyed_ && c.owner_->activeInHierarchy_) {
      if (c.enabled_ && !c.enabledSignalled_) {
        c.enabledSignalled_ = true;
        SafeCall(c, "OnEnable", [&] { c.OnEnable(); });
      }
      if (c.enabled_ && !c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
      }
    }
  }
  // A component that started earlier returns to the pass lists here; a new one is listed only once
  // RunStarts has set started_.
  Track(c);
}

void Scene::DisableComponent(Component& c) {
  // Done before the early return, so the lists are corrected even when there is no OnEnable to
  // pair with an OnDisable.
  Track(c);
  if (!c.enabledSignalled_) return;
  c.enabledSignalled_ = false;
  SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
}

void Scene::Track(Component& c) {
  if (!c.hasUpdate_ && !c.hasLateUpdate_) return;
  bool runs = c.started_ && c.enabled_ && !c.destroyed_ && c.owner_->activeInHierarchy_;
  // A child adopted under an object already destroyed is not marked itself, but goes with it.
  for (const GameObject* go = c.owner_; runs && go != nullptr; go = go->parent_) {
    runs = !go->destroyed_;
  }
  if (c.hasUpdate_) runs ? updates_.Insert(c) : updates_.Remove(c);
  if (c.hasLateUpdate_) runs ? lateUpdates_.Insert(c) : lateUpdates_.Remove(c);
}

void Scene::ObjectMoved(GameObject& object) {
  updates_.Moved(object);
  lateUpdates_.Moved(object);
  // Under a destroyed object (or out from under one) the subtree stops (or starts) running.
  TrackTree(object);
}

void Scene::TrackTree(GameObject& object) {
  for (auto& c : object.components_) Track(*c);
  for (auto& child : object.children_) TrackTree(*child);
}

// ---- Destruction ----

void Scene::MarkDestroyed(GameObject& object) {
  // Set before Track, which looks for this flag on the owner and its ancestors. OnDisable and
  // OnDestroy do not run here but when the tree is really destroyed.
  object.destroyed_ = true;
  for (auto& c : object.components_) {
    c->destroyed_ = true;
    Track(*c);
  }
  for (auto& child : object.children_) MarkDestroyed(*child);
}

void Scene::Destroy(GameObject* object) {
  if (object == nullptr || object->destroyed_) return;
  GH_ASSERT(object->scene_ == this, "Destroy of an object that is not in this scene");
  MarkDestroyed(*object);
  // Destroying a child and then its parent leaves both in this list; SweepDestroyed sorts that
  // out.
  pendingDestroy_.push_back(object);
}

void Scene::Destroy(Component* component) {
  if (component == nullptr || component->destroyed_) return;
  component->destroyed_ = true;
  Track(*component);
  pendingComponentDestroy_.push_back(component);
}

void Scene::DestroyImmediate(GameObject* object) {
  if (object == nullptr) return;
  if (!object->destroyed_) MarkDestroyed(*object);
  // The sweep must not find a pointer to an object freed here; FreeObject does the same for the
  // descendants.
  std::erase(pendingDestroy_, object);
  DestroyTree(*object);
}

std::vector<std::unique_ptr<GameObject>>& Scene::ContainerOf(GameObject& object) {
  return object.parent_ ? object.parent_->children_ : roots_;
}

void Scene::DestroyTree(GameObject& object) {
  // Callbacks first (the whole tree), then free it in one go.
  if (object.activeInHierarchy_) {
    // Children are disabled before their parents, as a deactivation would.
    object.activeSelf_ = false;
    Deactivate(object);
  }
  FreeObject(object);
  // Looked up only after the callbacks, since they may add or remove siblings and so invalidate an
  // earlier iterator.
  auto& container = ContainerOf(object);
  auto it = std::find_if(container.begin(), container.end(),
                         [&](const std::unique_ptr<GameObject>& p) { return p.get() == &object; });
  GH_ASSERT(it != container.end(), "destroyed object missing from its container");
  // Ownership is taken out first, so the container no longer lists the object when its destructor
  // runs.
  std::unique_ptr<GameObject> owned = std::move(*it);
  container.erase(it);
  owned.reset();
}

// Despite the name no memory is released here: DestroyTree does that once the whole subtree has
// been through this. OnDestroy runs parents first, while the hook, called after the recursion,
// sees children first.
void Scene::FreeObject(GameObject& object) {
  // OnDestroy of this object's components, then of the children's; then drop every link the
  // engine keeps (routines, start queue, subsystems).
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    FreeComponent(*object.components_[i]);
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) FreeObject(*object.children_[i]);
  std::erase(pendingDestroy_, &object);
  if (destroyHook_) destroyHook_(object);
}

void Scene::FreeComponent(Component& c) {
  c.destroyed_ = true;
  // Within a destroyed active tree Deactivate has already sent OnDisable and this sends no second
  // one; for a component destroyed on its own, OnDisable happens here.
  DisableComponent(c);
  routines_.StopAll(&c);
  // A component that never woke gets no OnDestroy.
  if (c.awoken_) {
    c.awoken_ = false;  // OnDestroy runs once
    SafeCall(c, "OnDestroy", [&] { c.OnDestroy(); });
  }
  if (c.startQueued_) {
    c.startQueued_ = false;
    std::erase(startQueue_, &c);
    // RunStarts may be walking startList_ right now: blank the entry instead of erasing it.
    std::replace(startList_.begin(), startList_.end(), &c, static_cast<Component*>(nullptr));
  }
  std::erase(pendingComponentDestroy_, &c);
}

void Scene::SweepDestroyed() {
  // OnDestroy may destroy more; loop until nothing is pending.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    std::vector<Component*> components;
    // Swapping leaves the member empty, so what an OnDestroy adds is collected for the next round
    // instead of changing the vector being walked.
    components.swap(pendingComponentDestroy_);
    for (Component* c : components) {
      GameObject* owner = c->owner_;
      if (owner->destroyed_) continue;  // goes with its object below
      FreeComponent(*c);
      std::erase_if(owner->components_,
                    [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::vector<GameObject*> objects;
    objects.swap(pendingDestroy_);
    // Keep only the topmost of each destroyed subtree: the rest goes with it.
    std::vector<GameObject*> tops;
    for (GameObject* go : objects) {
      // For example, with B a child of A and pending [B, A], B is skipped because A is destroyed,
      // and tops becomes [A].
      if (go->parent_ == nullptr || !go->parent_->destroyed_) tops.push_back(go);
    }
    for (GameObject* go : tops) DestroyTree(*go);
  }
}

void Scene::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) return;
  GameObject* root = object;
  while (root->parent_ != nullptr) root = root->parent_;
  // LoadEmpty reads the flag on roots only, so it has to sit at the top of the tree.
  root->persistent_ = true;
}

void Scene::LoadEmpty() {
  // Gathered first because DestroyImmediate erases from roots_. A root created by an OnDestroy
  // meanwhile is not in this list and stays.
  std::vector<GameObject*> doomed;
  for (auto& root : roots_) {
    if (!root->persistent_) doomed.push_back(root.get());
  }
  for (GameObject* go : doomed) DestroyImmediate(go);
}

// Takes the front root until none is left, so roots created by an OnDestroy along the way are
// destroyed too.
void Scene::DestroyAll() {
  while (!roots_.empty()) DestroyImmediate(roots_.front().get());
  pendingDestroy_.clear();
  pendingComponentDestroy_.clear();
  startQueue_.clear();
  updates_.Clear();
  lateUpdates_.Clear();
  routines_.StopEverything();
}

GameObject* Scene::FindByName(std::string_view name) const {
  struct Finder {
    static GameObject* Find(GameObject& go, std::string_view n) {
      if (go.name() == n && !go.IsDestroyed()) return &go;
      for (auto& child : go.children()) {
        if (GameObject* hit = Find(*child, n)) return hit;
      }
      return nullptr;
    }
  };
  for (auto& root : roots_) {
    if (GameObject* hit = Finder::Find(*root, name)) return hit;
  }
  return nullptr;
}

// ---- Frame passes ----

void Scene::Collect(GameObject& object, std::vector<Component*>& out, bool requireStarted) const {
  // An inactive or destroyed object cuts off its whole subtree.
  if (!object.activeInHierarchy_ || object.destroyed_) return;
  for (auto& c : object.components_) {
    if (!c->enabled_ || c->destroyed_) continue;
    if (requireStarted && !c->started_) continue;
    out.push_back(c.get());
  }
  for (auto& child : object.children_) Collect(*child, out, requireStarted);
}

void Scene::RunStarts() {
  startList_.clear();
  // Components queued by a Start land in the emptied startQueue_ and wait for the next call.
  startList_.swap(startQueue_);
  for (std::size_t i = 0; i < startList_.size(); ++i) {
    Component* c = startList_[i];
    if (c == nullptr) continue;
    if (c->destroyed_) continue;
    if (!c->enabled_ || !c->owner_->activeInHierarchy_) {
      // startQueued_ stays true, which keeps EnableComponent from queueing the component a second
      // time.
      startQueue_.push_back(c);  // waits until it is enabled on an active object
      continue;
    }
    c->startQueued_ = false;
    // Set before Start, so a Start that throws still counts as done, and Track can list the
    // component for the next update pass.
    c->started_ = true;
    Track(*c);
    SafeCall(*c, "Start", [&] { c->Start(); });
  }
  startList_.clear();
}

void Scene::RunPass(std::uint64_t frame, const detail::PassList& list,
                    std::uint64_t Component::*lastFrame, const char* what,
                    void (Component::*callback)()) {
  // A copy: callbacks may enable, disable, add or destroy components, which changes the list.
  passList_.assign(list.components().begin(), list.components().end());
  for (std::size_t i = 0; i < passList_.size(); ++i) {
    Component* c = passList_[i];
    // Re-check: an earlier callback may have disabled, deactivated or destroyed it.
    if (!c->isActiveAndEnabled()) continue;
    if (c->*lastFrame == frame) continue;  // moved in the tree during this pass
    // Stamped before the call, so a callback that throws is not retried this frame. Update and
    // LateUpdate use separate stamps, and neither pass blocks the other.
    c->*lastFrame = frame;
    SafeCall(*c, what, [&] { (c->*callback)(); });
  }
}

void Scene::RunUpdates(std::uint64_t frame) {
  RunPass(frame, updates_, &Component::lastUpdateFrame_, "Update", &Component::Update);
}

void Scene::RunLateUpdates(std::uint64_t frame) {
  RunPass(frame, lateUpdates_, &Component::lastLateUpdateFrame_, "LateUpdate",
          &Component::LateUpdate);
}

void Scene::BroadcastApplicationPause(bool paused) {
  std::vector<Component*> list;
  // Passing false includes components whose Start has not run yet.
  for (auto& root : roots_) Collect(*root, list, false);
  for (Component* c : list) {
    // Tested again because an earlier callback in this loop may have disabled the component or
    // deactivated its object.
    if (!c->isActiveAndEnabled()) continue;
    SafeCall(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
}

}  // namespace engine
