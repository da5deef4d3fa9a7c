#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// A named object of the scene: a transform, components and children. An object owns its
// children and its components; the scene owns the roots. Addresses stay stable for the
// object's whole life, also across re-parenting, so other code may keep plain pointers to
// objects and components while they live (destruction is deferred to the end of the frame).
//
// An object made with MakeDetached is not in any scene: components can be added and set up
// without any lifecycle call, which is how scene templates are built. Scene::Adopt brings it
// to life.
class GameObject {
 public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  static std::unique_ptr<GameObject> MakeDetached(std::string name);
  // A new live object in the current engine's scene, under `parent` or as a root.
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  // Makes `child` (a detached tree) a child of this object, keeping its local transform. On a
  // live object the child comes to life at once (Scene::Adopt); on a detached one it just
  // joins the tree, which is how scene templates are put together.
  GameObject* AddChild(std::unique_ptr<GameObject> child);
  // A new, empty child named `name` (see AddChild).
  GameObject* CreateChild(std::string name);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // Sets the layer of this object and of every descendant.
  void SetLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  Scene* scene() const { return scene_; }
  std::uint64_t id() const { return id_; }
  // Destroy was called on this object or an ancestor; it goes away at the end of the frame.
  bool IsDestroyed() const { return destroyed_; }

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    // The scene's per-frame passes list only components that have something to run.
    owned->hasUpdate_ = detail::HasOwnUpdate<T>();
    owned->hasLateUpdate_ = detail::HasOwnLateUpdate<T>();
    Attach(std::move(owned));
    return raw;
  }

  // The first component of type T on this object (disabled ones included), or nullptr.
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }

  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }

  // Depth first from this object (parents before children, siblings in order); inactive
  // objects are skipped unless includeInactive.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !IsSearchActive()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !IsSearchActive()) return;
    GetComponents<T>(out);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }

  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }

  // This object, then its parents up to the root.
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* go = this; go != nullptr; go = go->parent_) {
      if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Transform;
  friend class Scene;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  // Active for searches: in a scene, active in the hierarchy; detached, active by its own
  // flags and its parents' flags.
  bool IsSearchActive() const;
  bool ComputeActiveInHierarchy() const;

  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // kept up to date while in a scene
  bool destroyed_ = false;
  bool persistent_ = false;  // survives scene loads (roots only)
  std::uint64_t id_ = 0;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
