/*
 * Loads one template, stocks a stack of inactive instances made from it, and lends them out and
 * takes them back. Construction runs Init, which fills the stack through CreateInstance;
 * GetObjectInstance pops from it and calls CreateInstance again only when it is empty. Whether the
 * optional free list is engaged is shared state: while it is disengaged, requests return nullptr
 * at once.
 */
#include "game/core/PooledObject.h"

#include <algorithm>
#include <exception>
#include <new>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/core/Dbg.h"
#include "game/core/LogColor.h"
#include "game/core/PooledObjectMonoExtension.h"

namespace game {

std::mutex PooledObject::_lock;

PooledObject::PooledObject(std::string key, std::string templatePath, engine::Transform* parent)
    : PooledObject(std::move(key), std::move(templatePath), OBJECT_POOL__DEFAUL_INITIAL_POOL_SIZE,
                   parent) {}

PooledObject::PooledObject(std::string key, std::string templatePath, int poolSize,
                           engine::Transform* parent)
    : key_(std::move(key)),
      templatePath_(std::move(templatePath)),
      poolSize_(poolSize),
      parent_(parent) {
  Init();
}

void PooledObject::Init() {
  template_ = engine::Resources::LoadTemplate(templatePath_);
  if (template_ == nullptr) {
    Dbg::Log("Prefab file can not found: " + templatePath_, LogColor::RED);
    // Leaves freeList_ disengaged, which is how GetObjectInstance recognises an entry that has
    // nothing to give.
    return;
  }
  // Engaged before the early return: an entry with an empty key, or with a poolSize of 0, starts
  // with an empty list and makes its instances on request.
  freeList_.emplace();
  if (key_.empty() || templatePath_.empty()) return;
  for (int i = 0; i < poolSize_; ++i) CreateInstance();
}

void PooledObject::CreateInstance() {
  engine::GameObject* go = nullptr;
  try {
    go =
        engine::Resources::Instantiate(*template_, engine::Vec3{0, 0, 0}, engine::Quat{1, 0, 0, 0});
  } catch (const std::bad_alloc&) {
    throw;  // not a broken template: the run cannot go on without memory
  } catch (const std::exception& e) {
    engine::Log::Error("Making an instance of " + templatePath_ + " failed: " + e.what());
    return;
  }
  go->transform().SetParent(parent_, true);
  go->SetActive(false);
  go->AddComponent<PooledObjectMonoExtension>()->SetKey(key_);
  // Reached only on success, so callers detect a failed creation by the list not having grown.
  freeList_->push_back(go);
}

engine::GameObject* PooledObject::GetObjectInstance() {
  if (!freeList_) return nullptr;  // quiet: the missing template was logged
  if (!freeList_->empty()) {
    std::lock_guard<std::mutex> guard(_lock);
    return TakeLast();
  }
  // Without a template there is nothing to grow from: the free list only holds what was given
  // back under this key.
  if (template_ == nullptr) return nullptr;
  // Growing takes no lock.
  for (int i = 0; i < OBJECT_POOL__DEFAUL_EXTEND_SIZE; ++i) CreateInstance();
  if (freeList_->empty()) return nullptr;  // making it failed, and that was logged
  return TakeLast();
}

// With five fresh instances the fifth made leaves first; if it is given back, it is also the next
// to leave.
engine::GameObject* PooledObject::TakeLast() {
  engine::GameObject* go = freeList_->back();
  freeList_->pop_back();
  return go;
}

void PooledObject::ReturnObjectInstance(engine::GameObject* go) {
  GH_ASSERT(go != nullptr, "PooledObject: ReturnObjectInstance was given no object");

  // An entry without a template gets its list here, so the returned object can be handed out
  // again.
  if (!freeList_) freeList_.emplace();
  engine::Transform& t = go->transform();
  t.SetPosition(engine::Vec3{0, 0, 0});
  t.SetLocalScale(engine::Vec3{1, 1, 1});
  t.SetEulerAngles(engine::Vec3{0, 0, 0});
  freeList_->push_back(go);
}

void PooledObject::Forget(const engine::GameObject& go) {
  // Erases every occurrence of the pointer; an object currently handed out is not in the list, and
  // nothing changes.
  if (freeList_) std::erase(*freeList_, &go);
}

}  // namespace game
