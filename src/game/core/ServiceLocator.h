#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/TypeName.h"
#include "game/core/IService.h"

namespace game {

// Asking for a service that is not registered, or registering a second one of a type.
class ServiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The registry of the game's services: one instance per type, owned here, kept in
// registration order. Filled once at start-up; a service stays at its address until the
// registry is destroyed or cleared, so callers may keep the reference they get.
class ServiceLocator {
 public:
  // Takes `service` under the type T. A second service of the same type throws ServiceError
  // and is neither stored nor kept in the order.
  template <typename T>
  static T& RegisterService(std::unique_ptr<T> service) {
    static_assert(std::is_base_of_v<IService, T>, "a service implements IService");
    T* typed = service.get();
    Add(std::type_index(typeid(T)), engine::TypeName<T>(), std::move(service), typed);
    return *typed;
  }

  // The service registered under T; throws ServiceError if there is none.
  template <typename T>
  static T& GetService() {
    void* typed = Find(std::type_index(typeid(T)));
    if (typed == nullptr) ThrowMissing(engine::TypeName<T>());
    return *static_cast<T*>(typed);
  }

  template <typename T>
  static bool HasService() {
    return Find(std::type_index(typeid(T))) != nullptr;
  }

  // OnInit of every registered service, in registration order.
  static void Initialize();
  // OnDestroy of every service in reverse registration order, then empties the registry. An
  // exception from one OnDestroy is logged and the others still run.
  static void Destroy();
  // Empties the registry without calling OnDestroy (the engine is going away).
  static void Clear();

 private:
  static void Add(std::type_index type, std::string typeName, std::unique_ptr<IService> service,
                  void* typed);
  static void* Find(std::type_index type);
  [[noreturn]] static void ThrowMissing(const std::string& typeName);
};

}  // namespace game
