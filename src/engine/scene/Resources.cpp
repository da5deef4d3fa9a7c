/*
 * Keeps templates and typed assets in two maps keyed by path, and builds live objects from
 * templates. Every access goes through Reg, which picks the current engine's registry anew each
 * time, so entries registered before an engine exists are not seen once it does.
 */
#include "engine/scene/Resources.h"

#include <map>

#include "engine/app/Engine.h"
#include "engine/core/Assert.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

ResourceRegistry& Resources::Reg() {
  if (Engine* engine = Engine::TryCurrent()) return engine->resources_;
  // Without an engine (a free-standing test) the registry is this one.
  static ResourceRegistry detached;
  return detached;
}

void Resources::RegisterTemplate(std::string path,
                                 std::function<std::unique_ptr<GameObject>()> build) {
  // The path is copied here because the next line moves it into the key. Registering a path again
  // replaces its template.
  auto tmpl = std::make_unique<Template>(Template{path, std::move(build)});
  Reg().templates[std::move(path)] = std::move(tmpl);
}

void Resources::RegisterAny(std::string path, std::type_index type, std::shared_ptr<void> asset) {
  // Asset has no default constructor, as type_index has none, so operator[] would not compile
  // here.
  Reg().assets.insert_or_assign(std::move(path), ResourceRegistry::Asset{type, std::move(asset)});
}

const Template* Resources::LoadTemplate(std::string_view path) {
  auto& templates = Reg().templates;
  auto it = templates.find(path);
  return it == templates.end() ? nullptr : it->second.get();
}

const std::shared_ptr<void>* Resources::FindAny(std::string_view path, std::type_index type) {
  auto& assets = Reg().assets;
  auto it = assets.find(path);
  // The type must match exactly, because Load casts the void pointer straight to T. An asset
  // registered as a derived class is not found under its base.
  if (it == assets.end() || it->second.type != type) return nullptr;
  return &it->second.asset;
}

bool Resources::Has(std::string_view path) {
  return Reg().templates.find(path) != Reg().templates.end() ||
         Reg().assets.find(path) != Reg().assets.end();
}

GameObject* Resources::Instantiate(const Template& tmpl, const Vec3& position,
                                   const Quat& rotation) {
  Scene* scene = Scene::Current();
  GH_ASSERT(scene != nullptr, "Instantiate needs a live scene");
  std::unique_ptr<GameObject> tree = tmpl.build();
  GH_ASSERT(tree != nullptr, "a template built nothing");
  // Placed before Adopt, so lifecycle calls already see the final position. The tree is a root, so
  // local and world placement agree.
  tree->transform().SetLocalPosition(position);
  tree->transform().SetLocalRotation(rotation);
  return scene->Adopt(std::move(tree));
}

void Resources::Clear() {
  Reg().templates.clear();
  Reg().assets.clear();
}

}  // namespace engine
