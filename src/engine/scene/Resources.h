#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/math/Math.h"

namespace engine {

class GameObject;

// A text resource ("LevelData/level1"): settings and data files shipped with the game.
struct TextAsset {
  std::string text;
};

// A scene template: a function that builds a fresh, detached object tree each time it is
// instantiated. What it builds is set up completely (fields, markers) before any lifecycle
// call runs.
struct Template {
  std::string path;
  std::function<std::unique_ptr<GameObject>()> build;
};

// What Resources holds; the current engine owns it (Engine::resources_), so a new engine
// starts with none.
struct ResourceRegistry {
  struct Asset {
    std::type_index type;
    std::shared_ptr<void> asset;
  };
  std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
  std::map<std::string, Asset, std::less<>> assets;
};

// The resources of the game by path ("Prefabs/Player", "ZelAdSettings"): scene templates and
// typed assets. Loading an unknown path gives nothing. Pointers stay valid while the engine
// lives.
class Resources {
 public:
  static void RegisterTemplate(std::string path,
                               std::function<std::unique_ptr<GameObject>()> build);
  template <typename T>
  static void RegisterAsset(std::string path, std::shared_ptr<T> asset) {
    RegisterAny(std::move(path), std::type_index(typeid(T)), std::move(asset));
  }

  static const Template* LoadTemplate(std::string_view path);
  template <typename T>
  static T* Load(std::string_view path) {
    const std::shared_ptr<void>* asset = FindAny(path, std::type_index(typeid(T)));
    return asset ? static_cast<T*>(asset->get()) : nullptr;
  }
  static bool Has(std::string_view path);

  // A new live root object built from the template, placed at a world position and rotation.
  static GameObject* Instantiate(const Template& tmpl, const Vec3& position = {0, 0, 0},
                                 const Quat& rotation = Quat{1, 0, 0, 0});

  // Forgets every template and asset (a new engine).
  static void Clear();

 private:
  // The current engine's registry.
  static ResourceRegistry& Reg();
  static void RegisterAny(std::string path, std::type_index type, std::shared_ptr<void> asset);
  static const std::shared_ptr<void>* FindAny(std::string_view path, std::type_index type);
};

}  // namespace engine
