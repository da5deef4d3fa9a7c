#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/haptics/HapticPattern.h"
#include "engine/math/Math.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuManager.h"
#include "game/model/GameData.h"
#include "game/services/TextMeshFloatingText.h"
#include "game/session/PerfectController.h"
#include "game/views/PaintboardViewController.h"
#include "game/views/PlayerViewController.h"
#include "game/views/StarViewController.h"
#include "support/GameFixture.h"
#include "support/HapticsRecorder.h"
#include "support/TraceRecorder.h"

namespace {

using engine::HapticType;
using game::SessionState;
using testing_support::GameFixture;
using testing_support::HapticsRecorder;
using testing_support::TraceRecorder;

// Paints texels of the board's nail one by one, from a clean nail, until exactly `unpainted`
// of its mask are left. Returns false when that count cannot be reached.
bool PaintNailDownTo(game::PaintboardViewController& board, int unpainted) {
  engine::PaintableTexture& texture = *board.paintableTexture();
  const engine::ChangeCounter& counter = *board.paintCounter();
  texture.Clear();
  const engine::Transform& t = texture.transform();
  for (int y = 0; y < texture.height() && counter.count() > unpainted; ++y) {
    for (int x = 0; x < texture.width() && counter.count() > unpainted; ++x) {
      if (const std::optional<engine::Vec3> point = texture.SurfacePoint(x, y)) {
        texture.PaintWithinSphere(t.TransformPoint(*point), 1e-4f, engine::Color::White(), 1.0f);
      }
    }
  }
  return counter.count() == unpainted;
}

// The floating texts on screen now, by object.
std::set<engine::GameObject*> ShownTexts() {
  std::set<engine::GameObject*> shown;
  std::vector<game::TextMeshFloatingText*> texts;
  game::MenuManager::Instance()->gameObject()->GetComponentsInChildren<game::TextMeshFloatingText>(
      texts, false);
  for (auto* text : texts) shown.insert(text->gameObject());
  return shown;
}

// A level in play whose brush stands still on the first nail, so that nothing but the test
// asks for gradings or changes `lastboard`.
class GradingTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game_.RunUntilLevelReady());
    game_.TouchDown();
    game_.Frame();
    ASSERT_EQ(s().state(), SessionState::PLAY);
    s().player->ChangeState(game::CharacterState::Idle);
    game_.Frame();
  }
  game::SessionData& s() { return *game_.session(); }

  struct Graded {
    std::string rating;                // as the trace has it
    std::optional<std::string> shown;  // the text that went up, if one did
  };
  // Grades `board` with `unpainted` texels of its nail left, in one frame.
  Graded Grade(std::size_t board, int unpainted) {
    game::PaintboardViewController& b = *s().paintboards[board];
    EXPECT_TRUE(PaintNailDownTo(b, unpainted)) << unpainted;
    const std::set<engine::GameObject*> before = ShownTexts();
    const int grades = trace_.Count("grade");
    s().lastboard = &b;
    s().checkForPerfectScore = true;
    game_.Frame();
    EXPECT_FALSE(s().checkForPerfectScore);
    Graded out;
    if (trace_.Count("grade") == grades + 1) out.rating = trace_.Events("grade").back()["rating"];
    for (engine::GameObject* go : ShownTexts()) {
      if (!before.count(go)) {
        out.shown = go->GetComponent<game::TextMeshFloatingText>()->text->text();
      }
    }
    return out;
  }

  GameFixture game_;
  TraceRecorder trace_;
};

TEST_F(GradingTest, ThePaintedShareOfTheNailPicksTheRatingAndOnlyAPerfectEarnsAStar) {
  HapticsRecorder haptics;
  struct Case {
    float threshold;
    int unpainted;  // of 10000
    const char* rating;
  } cases[] = {
      {90, 3500, ""},                                // 65
      {90, 3000, ""},                                // exactly 70
      {90, 2500, "Good"},                            // 75
      {90, 2000, "Good"},                            // exactly 80
      {90, 1500, "Great"},                           // 85
      {90, 1000, "Perfect"},                         // exactly the threshold
      {90, 950, "Perfect"},                          // 90.5
      {70, 3500, ""},                                // below a lowered threshold
      {70, 3000, "Perfect"},                         // exactly a lowered threshold
      {70, 2500, "Good"},                            // (70, 80] stays "Good" ...
      {70, 2000, "Good"},    {70, 1500, "Perfect"},  // ... and above 80 is perfect
  };
  ASSERT_EQ(s().paintboards[4]->paintCounter()->total(), 10000);
  for (const Case& c : cases) {
    game_.data().configData->perfectThreshold = c.threshold;
    const std::size_t stars = s().stars.size();
    const int successes = haptics.Count(HapticType::Success);
    const Graded graded = Grade(4, c.unpainted);
    const std::string what = std::to_string(c.unpainted) + " left, threshold " +
                             std::to_string(static_cast<int>(c.threshold));
    EXPECT_EQ(graded.rating, c.rating) << what;
    ASSERT_TRUE(graded.shown.has_value()) << what << ": no text went up";
    EXPECT_EQ(*graded.shown, c.rating) << what;
    // Every case grades the same board, and a board earns its star only once.
    const bool firstPerfect = std::string(c.rating) == "Perfect" && stars == 0;
    EXPECT_EQ(s().stars.size(), stars + (firstPerfect ? 1 : 0)) << what;
    EXPECT_EQ(haptics.Count(HapticType::Success), successes + (firstPerfect ? 1 : 0)) << what;
  }
}

TEST_F(GradingTest, EachPerfectAddsTheNextStarAndTheCapTurnsToItsSlot) {
  const auto capAt = [&](float yaw) {
    const engine::Quat expected = engine::math::FromEuler({-90.0f, yaw, 0.0f});
    return std::abs(glm::dot(s().player->cap->localRotation(), expected)) > 0.99999f;
  };
  ASSERT_TRUE(capAt(0.0f));
  for (int n = 1; n <= 3; ++n) {
    ASSERT_EQ(Grade(static_cast<std::size_t>(n), 0).rating, "Perfect");
    ASSERT_EQ(s().stars.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(trace_.Events("star").back()["index"], n - 1);
    game_.Frames(50);  // the flight (0.83 s) is not over yet
    if (n > 1) {
      EXPECT_FALSE(capAt((n - 1) * 36.0f)) << n;
    }
    game_.Frames(30);  // landed, and the cap's 0.33 s turn done
    EXPECT_TRUE(capAt((n - 1) * 36.0f)) << "after star " << n;
  }
  // The stars are the ones made for each perfect, in order, each in its own slot.
  std::set<game::StarViewController*> distinct(s().stars.begin(), s().stars.end());
  EXPECT_EQ(distinct.size(), 3u);
  EXPECT_GT(
      glm::length(s().stars[0]->transform().position() - s().stars[1]->transform().position()),
      0.01f);
}

TEST_F(GradingTest, ARequestOutsidePlayWaitsUntilPlay) {
  s().SetState(SessionState::END_ANIMATION);
  ASSERT_TRUE(PaintNailDownTo(*s().paintboards[2], 0));
  s().lastboard = s().paintboards[2];
  s().checkForPerfectScore = true;
  game_.Frames(3);
  EXPECT_TRUE(s().checkForPerfectScore);
  EXPECT_EQ(trace_.Count("grade"), 0);
  EXPECT_TRUE(s().stars.empty());
}

TEST_F(GradingTest, ABoardGradedAgainShowsItsRatingButEarnsNoSecondStar) {
  HapticsRecorder haptics;
  for (int grading = 1; grading <= 3; ++grading) {
    const Graded graded = Grade(2, 0);
    EXPECT_EQ(graded.rating, "Perfect") << grading;
    EXPECT_EQ(graded.shown, std::optional<std::string>("Perfect")) << grading;
  }
  EXPECT_EQ(s().stars.size(), 1u);
  EXPECT_EQ(trace_.Count("star"), 1);
  EXPECT_EQ(haptics.Count(HapticType::Success), 1);
  // The next board still earns its own.
  EXPECT_EQ(Grade(3, 0).rating, "Perfect");
  EXPECT_EQ(s().stars.size(), 2u);
}

}  // namespace
