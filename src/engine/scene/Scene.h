#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/detail/PassList.h"
#include "engine/time/RoutineRunner.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// The live scene: it owns the root objects, runs the component lifecycle and the per-frame
// passes, hosts the routines and destroys objects at the end of the frame. One scene exists
// per engine; Scene::Current() reaches it.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  static Scene* Current();

  // A new live object under `parent` (nullptr: a new root, after the existing roots).
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Brings a detached object tree to life under `parent`: objects that are active in the
  // hierarchy get Awake and OnEnable, parents before children.
  GameObject* Adopt(std::unique_ptr<GameObject> detached, Transform* parent = nullptr);

  // Deferred: the object (with its subtree) or component goes away at the end of the frame.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Destroys at once. Not for use inside the object's own callbacks.
  void DestroyImmediate(GameObject* object);

  // Marks a root object (or the root of `object`) to survive LoadEmpty.
  void DontDestroyOnLoad(GameObject* object);
  // A scene load: destroys, at once, every root that was not marked to survive.
  void LoadEmpty();
  // Destroys everything, survivors included (application quit).
  void DestroyAll();

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // The first object with this name, searched depth first over the roots (inactive included).
  GameObject* FindByName(std::string_view name) const;

  RoutineRunner& routines() { return routines_; }

  // Called with every object about to be freed (subsystems drop what they keep about it).
  void SetDestroyHook(std::function<void(GameObject&)> hook) { destroyHook_ = std::move(hook); }

  // ---- Frame passes (called by the engine, in frame order) ----
  void RunStarts();
  void RunUpdates(std::uint64_t frame);
  void RunLateUpdates(std::uint64_t frame);
  void BroadcastApplicationPause(bool paused);
  void SweepDestroyed();

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;

  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  // Brings activeInHierarchy in line with the object's own flag and its parent's (after
  // SetActive, a re-parenting or an adoption), activating or deactivating the subtree.
  void RefreshActive(GameObject& object);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void Register(GameObject& object);
  void MarkDestroyed(GameObject& object);
  void DestroyTree(GameObject& object);
  void FreeObject(GameObject& object);
  void FreeComponent(Component& component);
  void Collect(GameObject& object, std::vector<Component*>& out, bool requireStarted) const;
  // Brings the component's place in the pass lists in line with its state: listed while it
  // is started, enabled, not destroyed and its object active (and not under a destroyed
  // object), if its class has the callback. Called wherever one of those changes.
  void Track(Component& component);
  // `object` took another place in the tree (SetParent, SetSiblingIndex).
  void ObjectMoved(GameObject& object);
  void TrackTree(GameObject& object);
  // The Update or LateUpdate pass over the list as it stands when the pass begins: each
  // component still active and enabled when its turn comes, once this frame (`lastFrame`
  // stamps it), in scene order.
  void RunPass(std::uint64_t frame, const detail::PassList& list,
               std::uint64_t Component::*lastFrame, const char* what,
               void (Component::*callback)());
  std::vector<std::unique_ptr<GameObject>>& ContainerOf(GameObject& object);

  // Runs one callback of `component`: an exception it throws is logged and ends that callback
  // only. Running out of memory (std::bad_alloc) is no error of the component's: it goes on to
  // whoever runs the frame, since what the callback left half made cannot be played with.
  template <typename F>
  void SafeCall(Component& component, const char* what, F&& call);

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<Component*> startQueue_;
  detail::PassList updates_;
  detail::PassList lateUpdates_;
  std::vector<Component*> passList_;  // reused by the passes: no allocation in steady state
  std::vector<Component*> startList_;
  std::uint64_t nextId_ = 1;
  RoutineRunner routines_;
  std::function<void(GameObject&)> destroyHook_;
};

}  // namespace engine
