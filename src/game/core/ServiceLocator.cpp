#include "game/core/ServiceLocator.h"

#include <exception>
#include <new>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/GameStaticsReset.h"

namespace game {

namespace {

struct Registry {
  std::unordered_map<std::type_index, void*> services;  // the service as its registered type
  std::vector<std::unique_ptr<IService>> servicesOrdered;
};

Registry& Services() {
  static Registry registry;
  return registry;
}

}  // namespace

void ServiceLocator::Add(std::type_index type, std::string typeName,
                         std::unique_ptr<IService> service, void* typed) {
  Registry& registry = Services();
  if (registry.services.contains(type)) {
    throw ServiceError("Service already registered: " + typeName);
  }
  GameStaticsReset::Ensure();
  registry.servicesOrdered.push_back(std::move(service));
  registry.services.emplace(type, typed);
}

void* ServiceLocator::Find(std::type_index type) {
  Registry& registry = Services();
  auto it = registry.services.find(type);
  return it == registry.services.end() ? nullptr : it->second;
}

void ServiceLocator::ThrowMissing(const std::string& typeName) {
  throw ServiceError("Service not registered: " + typeName);
}

void ServiceLocator::Initialize() {
  // By index: an OnInit may register a further service, which is then initialised in turn.
  auto& ordered = Services().servicesOrdered;
  for (std::size_t i = 0; i < ordered.size(); ++i) ordered[i]->OnInit();
}

void ServiceLocator::Destroy() {
  auto& ordered = Services().servicesOrdered;
  for (std::size_t i = ordered.size(); i > 0; --i) {
    IService& service = *ordered[i - 1];
    try {
      service.OnDestroy();
    } catch (const std::bad_alloc&) {
      throw;  // not the service's error: the run cannot go on without memory
    } catch (const std::exception& e) {
      engine::Log::Error("Exception in " + engine::TypeNameOf(typeid(service)) +
                         "::OnDestroy: " + e.what());
    }
  }
  Clear();
}

void ServiceLocator::Clear() {
  Registry& registry = Services();
  registry.services.clear();
  // Later services may lean on earlier ones while they go: free them last first.
  while (!registry.servicesOrdered.empty()) registry.servicesOrdered.pop_back();
}

}  // namespace game
