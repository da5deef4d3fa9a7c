#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/ContentResources.h"
#include "content/SceneData.h"
#include "engine/app/Engine.h"
#include "engine/math/Math.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintSphere.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameServices.h"
#include "game/core/ObjectPool.h"
#include "game/core/SceneRoot.h"
#include "game/core/ServiceLocator.h"
#include "game/model/GameData.h"
#include "game/services/RandomService.h"
#include "game/views/MaterialManager.h"
#include "game/views/ObjectUtils.h"
#include "game/views/PaintboardViewController.h"
#include "support/GameEngine.h"

namespace contenttest {

using engine::GameObject;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

// The two kinds of board and how the course builder places each: height, uniform scale.
enum class BoardKind { SingleFinger, Hand };
struct Placement {
  float y;
  float scale;
};
inline Placement PlacementOf(BoardKind kind) {
  return kind == BoardKind::SingleFinger ? Placement{-0.5f, 1.0f} : Placement{-2.5f, 3.0f};
}

// One nail that the game may ask the brush to paint, with the brush size the game uses there.
struct NailCase {
  const char* name;
  BoardKind kind;
  int nail;
  float brushRadius;
  // World height of the nail's surface: fingers at 0; hands lower, just above the
  // hold-to-paint floor for hands (-0.9).
  float surfaceY;
};

inline constexpr NailCase kNailCases[] = {
    {"SingleFinger", BoardKind::SingleFinger, 0, 0.4f, 0.0f},
    {"HandNail1", BoardKind::Hand, 1, 0.3f, -0.85f},
    {"HandNail2", BoardKind::Hand, 2, 0.3f, -0.85f},
    {"HandNail3", BoardKind::Hand, 3, 0.3f, -0.85f},
    {"HandNail4", BoardKind::Hand, 4, 0.3f, -0.85f},
};

inline void PrintTo(const NailCase& c, std::ostream* os) { *os << c.name; }

// A live engine with the game's resources and services, the object pool and a scene root
// "Main" at the origin holding a GameData, and a material manager with the built-in look.
class ContentFixture : public testing::Test {
 protected:
  ContentFixture() {
    content::RegisterResources();
    game::GameServices::Initialize();
    game::ServiceLocator::GetService<game::RandomService>().ChangeSeed(3);
    game::ObjectPool::GetInstance().Init();
    gameData_.playerData = std::make_unique<game::PlayerData>();
    gameData_.configData = std::make_unique<game::ConfigData>();
    gameData_.sessionData = std::make_unique<game::SessionData>();
    root_ = GameObject::Create("Main");
    game::SceneRoot::Set(root_, &gameData_);
    auto* materials = GameObject::Create("MaterialManager")->AddComponent<game::MaterialManager>();
    content::DefaultSceneData().ApplyTo(*materials);
  }

  game::ConfigData& config() { return *gameData_.configData; }

  // A board placed the way the course builder places one, at world z `z` (its centre) and
  // sideways `x`, turned by `yaw` about y. With `nail` >= 0 the board is shown again with that
  // nail chosen.
  game::PaintboardViewController* PlaceBoard(BoardKind kind, float z, float x = 0, float yaw = 180,
                                             int nail = -1) {
    config().useSingleFinger = kind == BoardKind::SingleFinger;
    const Placement p = PlacementOf(kind);
    GameObject* board =
        game::ObjectUtils::CreatePaintboard({x, p.y, z}, {p.scale, p.scale, p.scale}, {0, yaw, 0});
    EXPECT_NE(board, nullptr);
    if (board == nullptr) return nullptr;
    auto* view = board->GetComponent<game::PaintboardViewController>();
    if (nail >= 0) {
      view->paintableIndices = {nail};
      view->Show();
    }
    return view;
  }

  // The renderer of the nail that is painted on `board`: the paintable copy on a hand, the
  // first nail on a single finger.
  static engine::MeshRenderer* PaintedNail(const game::PaintboardViewController& board) {
    if (GameObject* copy = board.paintableNail()) return copy->GetComponent<engine::MeshRenderer>();
    return board.nailRenderers.empty() ? nullptr : board.nailRenderers.front();
  }

  // Painted share of the board's chosen nail, as the game grades it.
  static float Score(const game::PaintboardViewController& board) {
    const engine::ChangeCounter* counter = board.paintCounter();
    if (counter == nullptr) return -1;
    return static_cast<float>(counter->total() - counter->count()) / 10000.0f * 100.0f;
  }

  // The hop controller's contact ray: from 1 above `point`, straight down, 100 long, against
  // the "Paintboard" layer.
  static bool BoardBelow(const Vec3& point, engine::RaycastHit& hit) {
    return engine::Physics::Raycast(point + Vec3{0, 1, 0}, Vec3{0, -1, 0}, 100,
                                    engine::LayerMask::GetMask("Paintboard"), hit);
  }

  // A brush sphere of `radius` (in an object of its own; only the hit point matters).
  engine::PaintSphere* Brush(float radius) {
    GameObject* go = GameObject::Create("TestBrush");
    return go->AddComponent<engine::PaintSphere>(radius, engine::Color{0.8f, 0.1f, 0.3f, 1});
  }

  static void PaintAt(engine::PaintSphere& brush, const Vec3& point, const Vec3& normal) {
    brush.HandleHitPoint(false, 0, 1, 0, point, engine::math::LookRotation(-normal));
  }

  static engine::EngineOptions Options() {
    engine::EngineOptions options;
    options.seed = 5;
    return options;
  }

  // Declared before the engine so that the scene root's record outlives the scene.
  game::GameData gameData_;
  testing_support::GameEngine engine_{Options()};
  GameObject* root_ = nullptr;
};

}  // namespace contenttest
