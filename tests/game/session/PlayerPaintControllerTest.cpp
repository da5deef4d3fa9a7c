#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/haptics/HapticPattern.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/model/GameData.h"
#include "game/session/PlayerPaintController.h"
#include "game/views/PaintboardViewController.h"
#include "game/views/PlatformViewController.h"
#include "game/views/PlayerViewController.h"
#include "game/views/PolishViewController.h"
#include "support/GameFixture.h"
#include "support/HapticsRecorder.h"
#include "support/TraceRecorder.h"

namespace {

using engine::HapticType;
using game::SessionState;
using testing_support::GameFixture;
using testing_support::HapticsRecorder;
using testing_support::TraceRecorder;

// The press-to-paint mode: the brush travels at its resting height and goes down only while
// the finger is held.
class PressTest : public testing::Test {
 protected:
  void SetUp() override { Build(); }
  // Builds the first level in the press mode; `configure` may change more tuning first.
  void Build(const std::function<void(game::ConfigData&)>& configure = {}) {
    game_.reset();  // one game at a time
    game_ = std::make_unique<GameFixture>();
    game::ConfigData& config = *game_->data().configData;
    config.shouldHop = false;
    if (configure) configure(config);
    ASSERT_TRUE(game_->RunUntilLevelReady());
  }
  GameFixture& game() { return *game_; }
  game::SessionData& s() { return *game_->session(); }
  game::PlayerViewController& brush() { return *s().player; }
  const game::Agent& agent() { return brush().agent(); }

  // The first touch starts the level; it is lifted again in the next frame.
  void Begin() {
    game().TouchDown();
    game().Frame();
    ASSERT_EQ(s().state(), SessionState::PLAY);
    game().TouchUp();
    game().Frame();
  }
  // Frames until the brush has come to `z`.
  void TravelTo(float z) {
    ASSERT_TRUE(game().RunUntil([&] { return agent().position.z >= z; }, 1200)) << z;
  }
  // The middle of the gap after board `k` (between its far end and the next board's near end).
  float GapAfter(std::size_t k) {
    return (s().paintboards[k]->back->position().z + s().paintboards[k + 1]->front->position().z) /
           2.0f;
  }
  // Holds the finger down until the brush touches what lies below (at most 60 frames), then
  // for `more` frames, and lifts it.
  void PressUntilContact(HapticsRecorder& haptics, int more = 3) {
    const int landings = haptics.Count(HapticType::SoftImpact);
    game().TouchDown();
    for (int frame = 0; frame < 60 && haptics.Count(HapticType::SoftImpact) == landings; ++frame) {
      game().Frame();
    }
    ASSERT_EQ(haptics.Count(HapticType::SoftImpact), landings + 1) << "no contact";
    game().Frames(more);
    game().TouchUp();
    game().Frame();
  }

  std::unique_ptr<GameFixture> game_;
};

TEST_F(PressTest, TheBrushStartsBeforeTheFirstBlockAtTheRestingHeight) {
  const game::PlatformViewController& first = *s().platforms.front();
  const float depth = first.gameObject()->GetComponent<engine::BoxCollider>()->bounds().size().z;
  const engine::Vec3 expected{first.transform().position().x, 1.0f,
                              first.transform().position().z - depth};
  EXPECT_LT(glm::length(brush().transform().position() - expected), 1e-5f);
  EXPECT_LT(glm::length(agent().position - expected), 1e-5f);
}

TEST_F(PressTest, TheLiftSpringsBackAtTenFromRestAndAtFiveFromTheFloor) {
  // The first touch is a one-frame press from exactly the resting height, where the share of
  // the way back is 0 / 0: it counts as being back at rest, the top speed of the spring.
  game().TouchDown();
  game().Frame();
  EXPECT_FLOAT_EQ(agent().velocity.y, -10.0f);
  game().TouchUp();
  game().Frame();
  EXPECT_FLOAT_EQ(agent().velocity.y, 10.0f);

  // Held down to the floor, the lift starts at the slow end of the spring; on the way up the
  // speed dips to about 4.5 before it rises toward 10.
  TravelTo(GapAfter(0) - 2.0f);
  game().TouchDown();
  game().Frames(20);
  ASSERT_FLOAT_EQ(agent().position.y, -0.45f);
  game().TouchUp();
  game().Frame();
  EXPECT_FLOAT_EQ(agent().velocity.y, 5.0f);
  float slowest = agent().velocity.y;
  for (int frame = 0; frame < 60 && agent().velocity.y > 0; ++frame) {
    game().Frame();
    if (agent().velocity.y > 0) slowest = std::min(slowest, agent().velocity.y);
  }
  EXPECT_NEAR(slowest, 4.5f, 0.05f);
  EXPECT_GE(agent().position.y, 1.0f);
}

TEST_F(PressTest, EveryLiftAfterTouchingABoardGradesItAgain) {
  TraceRecorder trace;
  HapticsRecorder haptics;
  Begin();
  TravelTo(s().paintboards[0]->front->position().z + 0.3f);
  PressUntilContact(haptics);
  EXPECT_EQ(haptics.Count(HapticType::LightImpact), 1);
  EXPECT_EQ(trace.Count("grade"), 1);
  game().Frame();
  PressUntilContact(haptics);  // a second press on the same board
  const auto grades = trace.Events("grade");
  ASSERT_EQ(grades.size(), 2u);
  EXPECT_EQ(grades[0]["board"], 0);
  EXPECT_EQ(grades[1]["board"], 0);
  EXPECT_LT(agent().position.z, s().paintboards[0]->back->position().z);
}

TEST(PressGapTest, HoldingOverAGapKeepsTheBrushAtItsFloorWithoutPaintingOrDying) {
  struct Case {
    bool singleFinger;
    float floor;
  } cases[] = {{true, -0.45f}, {false, -0.9f}};
  for (const Case& c : cases) {
    const std::string kind = c.singleFinger ? "single fingers" : "hands";
    GameFixture game;
    game.data().configData->shouldHop = false;
    game.data().configData->useSingleFinger = c.singleFinger;
    ASSERT_TRUE(game.RunUntilLevelReady());
    TraceRecorder trace;
    HapticsRecorder haptics;
    game::SessionData& s = *game.session();
    const game::Agent& agent = s.player->agent();
    game.TouchDown();
    game.Frame();
    game.TouchUp();
    game.Frame();
    const float gapStart = s.paintboards[0]->back->position().z;
    const float gapEnd = s.paintboards[1]->front->position().z;
    ASSERT_TRUE(game.RunUntil([&] { return agent.position.z >= gapStart + 1.0f; }, 1200));
    game.TouchDown();
    game.Frames(20);  // on the way down
    for (int frame = 0; frame < 20; ++frame) {
      game.Frame();
      EXPECT_FLOAT_EQ(agent.position.y, c.floor) << kind << " frame " << frame;
      EXPECT_FLOAT_EQ(agent.velocity.y, 0.0f) << kind << " frame " << frame;
    }
    ASSERT_LT(agent.position.z, gapEnd - 1.0f) << kind;
    EXPECT_EQ(haptics.Count(HapticType::SoftImpact), 0) << kind;
    EXPECT_EQ(haptics.Count(HapticType::Failure), 0) << kind << ": the brush died";
    EXPECT_EQ(s.player->GetCharacterState(), game::CharacterState::Running) << kind;
    EXPECT_EQ(s.platforms[1]->paintableTexture->paintedTexelCount(), 0) << kind;
    for (std::size_t k = 0; k < 2; ++k) {
      EXPECT_EQ(s.paintboards[k]->paintCounter()->count(),
                s.paintboards[k]->paintCounter()->total())
          << kind << " board " << k;
    }
    game.TouchUp();
    game.Frame();
    EXPECT_EQ(trace.Count("grade"), 0) << kind;
  }
}

TEST_F(PressTest, LiftingAfterTouchingOnlyAPlatformBlockGradesNothing) {
  // The blocks raised so that their tops (at -0.5) lie within reach of the pressed brush.
  Build([](game::ConfigData& config) { config.platformYPos = -10.5f; });
  TraceRecorder trace;
  HapticsRecorder haptics;
  Begin();
  TravelTo(s().paintboards[0]->front->position().z + 0.3f);
  PressUntilContact(haptics);
  ASSERT_EQ(trace.Count("grade"), 1);  // the board
  TravelTo(GapAfter(0) - 1.0f);
  PressUntilContact(haptics);  // the block in the gap
  EXPECT_EQ(s().lastboard, nullptr);
  EXPECT_EQ(haptics.Count(HapticType::LightImpact), 2);
  EXPECT_EQ(trace.Count("grade"), 1);
  EXPECT_EQ(haptics.Count(HapticType::Failure), 0);
}

TEST_F(PressTest, ReachingThePolishContainerWinsTheLevel) {
  TraceRecorder trace;
  Begin();
  ASSERT_TRUE(game().RunUntil([&] { return trace.Count("finish") == 1; }, 1500));
  EXPECT_TRUE(s().isLevelCompleted);
  EXPECT_LT(s().finalPolishContainer->transform().position().z - brush().transform().position().z,
            0.75f);
  ASSERT_TRUE(game().RunUntilState(SessionState::END_ANIMATION, 125));
  EXPECT_NE(brush().GetCharacterState(), game::CharacterState::Dead);
  ASSERT_TRUE(game().RunUntil([&] { return s().isSessionOver; }, 180));  // the won payout
  EXPECT_EQ(trace.Count("reward"), 1);
  s().SetState(SessionState::END);
  EXPECT_EQ(game().data().playerData->Level, 2);
}

}  // namespace
