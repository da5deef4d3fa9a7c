#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/math/Math.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "game/core/GameServices.h"
#include "game/core/ObjectPool.h"
#include "game/core/SceneRoot.h"
#include "game/core/ServiceLocator.h"
#include "game/model/GameData.h"
#include "game/services/RandomService.h"
#include "game/views/MaterialManager.h"
#include "support/GameEngine.h"
#include "support/HapticsRecorder.h"

namespace viewstest {

using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

inline void ExpectVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same rotation (q and -q are one rotation).
inline void ExpectRotation(const Quat& actual, const Quat& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, tolerance)
      << "euler " << engine::math::ToEuler(actual).x << ", " << engine::math::ToEuler(actual).y
      << ", " << engine::math::ToEuler(actual).z;
}

// A live engine with the game's services, the object pool and a scene root "Main" that owns
// no transform offset unless a test moves it, holding a GameData with all three records.
class ViewsFixture : public testing::Test {
 public:
  // A renderer of `mesh` with a 20 x 20 paint layer and its counter, as the game's nails and
  // platform blocks carry them.
  static void AddPaintLayer(GameObject& object, std::shared_ptr<engine::Mesh> mesh) {
    object.AddComponent<engine::MeshRenderer>(std::move(mesh),
                                              engine::Material::Make({.color = Color::White()}));
    object.AddComponent<engine::PaintableTexture>(
        engine::PaintableTexture::Options{.width = 20, .height = 20});
    object.AddComponent<engine::ChangeCounter>();
  }

 protected:
  ViewsFixture() {
    game::GameServices::Initialize();
    game::ServiceLocator::GetService<game::RandomService>().ChangeSeed(11);
    game::ObjectPool::GetInstance().Init();

    gameData_.playerData = std::make_unique<game::PlayerData>();
    gameData_.configData = std::make_unique<game::ConfigData>();
    gameData_.sessionData = std::make_unique<game::SessionData>();
    root_ = GameObject::Create("Main");
    game::SceneRoot::Set(root_, &gameData_);

    materials_ = GameObject::Create("MaterialManager")->AddComponent<game::MaterialManager>();
    materials_->nailPaintColors = {kFirstPolish, Color{0.1f, 0.2f, 0.9f, 1},
                                   Color{0.2f, 0.8f, 0.3f, 1}};
    materials_->fogColors = {Color::White()};
    materials_->skyboxMaterials = {engine::Material::Make({.name = "sky"})};
  }

  game::SessionData& session() { return *gameData_.sessionData; }
  game::ConfigData& config() { return *gameData_.configData; }
  game::ObjectPool& pool() { return game::ObjectPool::GetInstance(); }
  engine::Transform* holder() { return pool().parent(); }

  // A new level's record, as the pipeline makes one at the start of every level.
  void NewSession() { gameData_.sessionData = std::make_unique<game::SessionData>(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(kFrame);
  }
  // Whole frames of 1/60 s covering `seconds`.
  void Run(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f))); }

  // Registers `build` under `path`, counting how often it is built.
  void Template(const std::string& path, std::function<std::unique_ptr<GameObject>()> build) {
    engine::Resources::RegisterTemplate(path, [this, path, build] {
      ++builds_[path];
      return build();
    });
  }
  int Builds(const std::string& path) { return builds_[path]; }

  // Paints all over `texture`'s object.
  static void PaintAll(engine::PaintableTexture& texture) {
    texture.PaintWithinSphere(texture.worldBounds().center, 100.0f, Color::Red(), 1.0f);
  }

  static engine::EngineOptions SeededOptions() {
    engine::EngineOptions options;
    options.seed = 7;
    return options;
  }

  static constexpr Color kFirstPolish{0.9f, 0.1f, 0.5f, 1};

  // Declared before the engine so that the scene root's record outlives the scene.
  game::GameData gameData_;
  testing_support::GameEngine engine_{SeededOptions()};
  GameObject* root_ = nullptr;
  game::MaterialManager* materials_ = nullptr;
  testing_support::HapticsRecorder haptics_;
  std::map<std::string, int> builds_;
};

}  // namespace viewstest
