#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/ObjectPool.h"
#include "game/model/GameData.h"
#include "game/session/Main.h"
#include "game/views/ObjectUtils.h"
#include "game/views/PlayerViewController.h"
#include "game/views/StarViewController.h"
#include "support/AnalyticsLog.h"
#include "support/GameFixture.h"

namespace {

using game::SessionState;
using testing_support::GameFixture;

// A won level with three stars whose end animation has just begun; the end menu's continue
// (END) comes three frames later, before any star but the first has left and long before
// the payout.
class EarlyContinueTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game_.RunUntilLevelReady());
    game_.TouchDown();
    game_.Frame();
    game_.TouchUp();
    ASSERT_EQ(s().state(), SessionState::PLAY);
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* star = game::ObjectUtils::CreateObject(
          s().player->transform().position() + engine::Vec3{0, 1.5f, 0}, {1, 1, 1}, {0, 0, 0},
          "Star");
      stars_.push_back(star);
      s().stars.push_back(star->GetComponent<game::StarViewController>());
    }
    s().isLevelCompleted = true;
    s().SetState(SessionState::END_ANIMATION);
    game_.Frames(3);
    s().SetState(SessionState::END);
    ASSERT_TRUE(game_.RunUntilLevelReady());
  }
  game::SessionData& s() { return *game_.session(); }

  GameFixture game_;
  std::vector<engine::GameObject*> stars_;
};

TEST_F(EarlyContinueTest, TheLevelIsReportedCompletedAndItsStarsStayInThePool) {
  std::vector<nlohmann::json> completed;
  for (const auto& line : testing_support::ReadAnalyticsLog()) {
    if (line["status"] == "completed") completed.push_back(line);
  }
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0]["stage"], "level_1");

  game_.Frames(240);  // past every flight and the payout of the old level
  EXPECT_EQ(game_.data().playerData->softCurrency(), 0);
  EXPECT_EQ(s().state(), SessionState::START);
  const engine::Transform* pool = game::ObjectPool::GetInstance().parent();
  for (const engine::GameObject* star : stars_) {
    EXPECT_FALSE(star->activeSelf());
    EXPECT_EQ(star->transform().parent(), pool);
  }
}

TEST_F(EarlyContinueTest, TheOldClimbDoesNotMoveTheWinCameraOfTheNextLevel) {
  // The next level is lost at once: for the 1.6 s that follow, its win camera must keep 5
  // above its falling brush, not drift toward the old level's finish stack.
  game_.TouchDown();
  game_.Frame();
  ASSERT_EQ(s().state(), SessionState::PLAY);
  const engine::Vec3 at = s().player->agent().position;
  s().player->PlacePlayer({at.x, -10.5f, at.z});
  game_.Frame();
  ASSERT_EQ(s().state(), SessionState::END_ANIMATION);
  const engine::Transform& winTarget = *game_.root().winCameraTarget;
  float worst = 0;
  for (int frame = 0; frame < 100; ++frame) {
    game_.Frame();
    const engine::Vec3 above = s().player->transform().position() + engine::Vec3{0, 5, 0};
    worst = std::max(worst, glm::length(winTarget.position() - above));
  }
  EXPECT_LT(worst, 1e-4f) << "the win camera's target strayed from the falling brush";
}

}  // namespace
