#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/core/PooledObject.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Keeps inactive copies of scene templates, one free list per key, so that every level after
// the first reuses the objects of the levels before it. A key is a resource path: the template
// of a key is loaded from the resources under that same path. Instances are made lazily (one at
// the first request of a key, one more whenever a request finds none free) and live for the
// whole run under the "ObjectPool" holder, which survives scene loads; callers may keep plain
// pointers to what they are handed. Main thread only.
class ObjectPool {
  struct Passkey {
    explicit Passkey() = default;
  };

 public:
  explicit ObjectPool(Passkey) {}
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // The application's pool, made (empty) on the first call. It goes away with the engine.
  static ObjectPool& GetInstance();
  // The pool if it has been made, else nullptr.
  static ObjectPool* TryGetInstance();
  static void DestroyInstance();

  // Creates the holder "ObjectPool" at the world origin. Once, before any other use.
  void Init();

  // Makes the entry of `key` with `numberOfInstances` instances (5 when 0) unless `key` is
  // already registered, in which case nothing changes.
  void RegisterObject(std::string_view templatePath, std::string_view key, int numberOfInstances);
  // An instance for `key` (registering it with path = key and one instance if need be),
  // inactive and still under the holder: the caller places, re-parents and shows it. nullptr
  // when the key has no template.
  engine::GameObject* GetObject(std::string_view key);
  // Gives back an object that the pool made; anything else (nullptr, an object without the
  // pool's tag) is left alone.
  void ReturnObject(engine::GameObject* go);
  // Gives `go` back to the entry of `key`: under the holder (world position kept), inactive,
  // reset, on top of the free list. An unknown key is logged and the object left alone.
  void ReturnObject(engine::GameObject* go, std::string_view key);

  // The scene is freeing `object`: it leaves every free list (and the holder is forgotten).
  void ForgetObject(const engine::GameObject& object);

  engine::Transform* parent() const { return parent_; }
  // The entry of `key`, or nullptr.
  const PooledObject* Find(std::string_view key) const;

 private:
  PooledObject* Entry(std::string_view key);
  void RequireInit() const;

  std::map<std::string, std::unique_ptr<PooledObject>, std::less<>> objectMap_;
  engine::Transform* parent_ = nullptr;
};

}  // namespace game
