#include <gtest/gtest.h>

#include <vector>

#include "autoplay/Autoplayer.h"
#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/scene/Transform.h"
#include "game/model/GameData.h"
#include "support/GameFixture.h"

namespace {

using game::SessionState;
using testing_support::GameFixture;

// Where the main camera stood in each of the 90 frames after the touch that started the
// second level, touched `wait` frames after that level was built (the main menu is still
// fading in for the first 20 or so).
std::vector<engine::Vec3> CameraAfterTouch(int wait) {
  GameFixture game;
  auto& player = game.engine().Register<autoplay::Autoplayer>();
  player.Configure({.levels = 1});
  std::vector<engine::Vec3> path;
  if (!game.RunUntil([&] { return player.done(); }, 6000) || !game.RunUntilLevelReady(60)) {
    ADD_FAILURE() << "the first level did not end";
    return path;
  }
  game.Frames(wait);
  game.TouchDown();
  const engine::Transform& camera =
      engine::Engine::Find<engine::CameraSystem>()->cameras().front()->transform();
  for (int i = 0; i < 90; ++i) {
    game.Frame();
    path.push_back(camera.position());
  }
  EXPECT_EQ(game.session()->state(), SessionState::PLAY);
  return path;
}

// A new level cuts to its start camera, placed on the brush: nothing of the last level's
// finish shot is blended in, so however soon the player touches, play starts from the start
// camera's shot and moves to the play camera the same way.
TEST(MainCamerasTest, PlayStartsFromTheStartCameraHoweverSoonTheLevelIsTouched) {
  const std::vector<engine::Vec3> settled = CameraAfterTouch(120);
  ASSERT_EQ(settled.size(), 90u);
  for (const int wait : {1, 3, 10, 30}) {
    const std::vector<engine::Vec3> path = CameraAfterTouch(wait);
    ASSERT_EQ(path.size(), settled.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
      ASSERT_LT(glm::length(path[i] - settled[i]), 1e-3f)
          << "touched " << wait << " frames after the level was built; frame " << i;
    }
  }
}

}  // namespace
