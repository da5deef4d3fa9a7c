/*
 * Hands out scene objects by key and takes them back, with one PooledObject per key and a single
 * holder transform above the free instances. Init comes first: registering, getting and returning
 * under a key throw while parent_ is null. A request for an unknown key registers it on the spot,
 * and a return without a key finds its entry through the object's tag. When the scene frees an
 * object, ForgetObject removes the pointers the pool still has to it.
 */
#include "game/core/ObjectPool.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameStaticsReset.h"
#include "game/core/PooledObjectMonoExtension.h"

namespace game {

namespace {
// A function-local static is built on first use, so callers do not depend on the initialisation
// order of globals.
std::unique_ptr<ObjectPool>& InstanceSlot() {
  static std::unique_ptr<ObjectPool> instance;
  return instance;
}
}  // namespace

ObjectPool& ObjectPool::GetInstance() {
  auto& slot = InstanceSlot();
  if (!slot) {
    GameStaticsReset::Ensure();
    slot = std::make_unique<ObjectPool>(Passkey{});
  }
  return *slot;
}

ObjectPool* ObjectPool::TryGetInstance() { return InstanceSlot().get(); }

void ObjectPool::DestroyInstance() { InstanceSlot().reset(); }

void ObjectPool::Init() {
  engine::GameObject* holder = engine::GameObject::Create("ObjectPool");
  holder->scene()->DontDestroyOnLoad(holder);
  // Each entry keeps the parent it was built with, so entries left from an earlier Init would go
  // on using the old holder.
  objectMap_.clear();
  parent_ = &holder->transform();
}

void ObjectPool::RequireInit() const {
  if (parent_ == nullptr) {
    throw std::logic_error("ObjectPool is used before Init (or after its holder was destroyed)");
  }
}

void ObjectPool::RegisterObject(std::string_view templatePath, std::string_view key,
                                int numberOfInstances) {
  RequireInit();
  if (objectMap_.find(key) != objectMap_.end()) return;
  // Only 0 selects the default; a negative number is passed on and makes no instances, because the
  // creation loop ends at once.
  const int poolSize = numberOfInstances == 0 ? PooledObject::OBJECT_POOL__DEFAUL_INITIAL_POOL_SIZE
                                              : numberOfInstances;
  auto entry = std::make_unique<PooledObject>(std::string(key), std::string(templatePath), poolSize,
                                              parent_);
  objectMap_.emplace(std::string(key), std::move(entry));
}

engine::GameObject* ObjectPool::GetObject(std::string_view key) {
  RequireInit();
  PooledObject* entry = Entry(key);
  if (entry == nullptr) {
    // The one instance made here is the one handed out below, leaving the free list empty. The
    // entry is stored even when its template is missing, so later requests find it and do not try
    // to load again.
    RegisterObject(key, key, 1);
    entry = Entry(key);
  }
  return entry != nullptr ? entry->GetObjectInstance() : nullptr;
}

void ObjectPool::ReturnObject(engine::GameObject* go) {
  if (go == nullptr) return;  // quiet: nothing to give back is left alone, as documented

  const auto* tag = go->GetComponent<PooledObjectMonoExtension>();
  if (tag == nullptr) return;  // quiet: not from the pool (a view built in place)
  ReturnObject(go, tag->GetKey());
}

void ObjectPool::ReturnObject(engine::GameObject* go, std::string_view key) {
  GH_ASSERT(go != nullptr, "ObjectPool: ReturnObject was given no object");

  RequireInit();
  PooledObject* entry = Entry(key);
  if (entry == nullptr) {
    engine::Log::Error("ObjectPool has no key \"" + std::string(key) + "\"; " + go->name() +
                       " was not taken back");
    return;
  }
  // Re-parenting comes before the reset in ReturnObjectInstance, so the unit local scale set there
  // is relative to the holder.
  go->transform().SetParent(parent_, true);
  go->SetActive(false);
  entry->ReturnObjectInstance(go);
}

void ObjectPool::ForgetObject(const engine::GameObject& object) {
  // Once the holder is gone, RequireInit throws until Init is called again.
  if (parent_ != nullptr && parent_->gameObject() == &object) parent_ = nullptr;
  // By hand: GetComponent skips components already marked destroyed, as these are.
  for (const auto& component : object.components()) {
    if (const auto* tag = dynamic_cast<const PooledObjectMonoExtension*>(component.get())) {
      if (PooledObject* entry = Entry(tag->GetKey())) entry->Forget(object);
      return;
    }
  }
}

const PooledObject* ObjectPool::Find(std::string_view key) const {
  auto it = objectMap_.find(key);
  return it == objectMap_.end() ? nullptr : it->second.get();
}

PooledObject* ObjectPool::Entry(std::string_view key) {
  return const_cast<PooledObject*>(std::as_const(*this).Find(key));
}

}  // namespace game
