#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
struct Template;
}  // namespace engine

namespace game {

// One key of the object pool: its template and its free list. The free list is a stack: the
// instance given back last is handed out first. Every free instance is inactive, a child of the
// pool's holder, at the world origin with no rotation and unit scale (a fresh instance keeps
// the template's own scale). Instances that are handed out are not tracked.
class PooledObject {
 public:
  static constexpr int OBJECT_POOL__DEFAUL_INITIAL_POOL_SIZE = 5;
  static constexpr int OBJECT_POOL__DEFAUL_EXTEND_SIZE = 1;

  // Both load the template at once and, when it exists and key and path are not empty, make
  // poolSize instances. A missing template is logged ("Prefab file can not found: ") once,
  // here, and the entry then hands out nothing.
  PooledObject(std::string key, std::string templatePath, engine::Transform* parent);
  PooledObject(std::string key, std::string templatePath, int poolSize, engine::Transform* parent);
  PooledObject(const PooledObject&) = delete;
  PooledObject& operator=(const PooledObject&) = delete;

  // The last free instance, or a new one when none is free; nullptr when none is free and
  // there is no template (an entry without one still hands out what was given back to it) or
  // making the instance failed (logged). The object is inactive and still under the holder.
  engine::GameObject* GetObjectInstance();
  // Resets `go`'s world position, scale and angles and puts it on top of the free list.
  void ReturnObjectInstance(engine::GameObject* go);
  // Drops `go` from the free list (the scene is freeing it).
  void Forget(const engine::GameObject& go);

  const std::string& key() const { return key_; }
  const std::string& templatePath() const { return templatePath_; }
  int poolSize() const { return poolSize_; }
  // The free instances, bottom to top; nothing while the template has not been found.
  const std::optional<std::vector<engine::GameObject*>>& freeList() const { return freeList_; }

 private:
  void Init();
  void CreateInstance();
  // Removes and returns the top of a non-empty free list.
  engine::GameObject* TakeLast();

  // One lock for every entry of the application, around taking from a free list.
  static std::mutex _lock;

  std::optional<std::vector<engine::GameObject*>> freeList_;
  std::string key_;
  std::string templatePath_;
  int poolSize_;
  engine::Transform* parent_;
  const engine::Template* template_ = nullptr;
};

}  // namespace game
