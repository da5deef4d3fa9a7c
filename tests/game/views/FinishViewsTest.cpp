/*
 * Runs the views of the finish stretch on small templates built in code: stars that fly to the
 * brush's cap, starboards with a multiplier and a colour, and platform blocks that are reused from
 * the pool. The fixture registers the templates first and then puts a brush in the session,
 * because a flying star finds its target through the session's player. Tests create objects
 * through ObjectUtils, advance time frame by frame and compare the resulting transforms, colours
 * and paint counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ViewsFixture.h"
#include "engine/render/TextLabel.h"
#include "game/views/BetterRotationScript.h"
#include "game/views/ObjectUtils.h"
#include "game/views/PlatformViewController.h"
#include "game/views/PlayerViewController.h"
#include "game/views/StarViewController.h"
#include "game/views/StarboardViewController.h"

namespace viewstest {
namespace {

using game::StarViewController;

// The templates carry just the components these views touch, and their references, such as the
// star's rotation script, are wired by hand in each builder.
class FinishViewsTest : public ViewsFixture {
 protected:
  FinishViewsTest() {
    Template("Prefabs/Star", [] {
      auto root = GameObject::MakeDetached("Star");
      auto* view = root->AddComponent<StarViewController>();
      view->brs = root->AddComponent<game::BetterRotationScript>();
      return root;
    });
    Template("Prefabs/starBoard", [this] {
      auto root = GameObject::MakeDetached("starBoard");
      // Each starboard built from this template gets the same material object, which the colour
      // test relies on.
      root->AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), boardMaterial_);
      auto* view = root->AddComponent<game::StarboardViewController>();
      view->starContainer = &root->CreateChild("StarContainer")->transform();
      view->text = root->CreateChild("Label")->AddComponent<engine::TextLabel>();
      return root;
    });
    Template("Prefabs/PlatformBlock", [] {
      auto root = GameObject::MakeDetached("PlatformBlock");
      AddPaintLayer(*root, engine::Meshes::Box({.size = {5, 20, 4}}));
      auto* view = root->AddComponent<game::PlatformViewController>();
      view->paintableTexture = root->GetComponent<engine::PaintableTexture>();
      return root;
    });

    // The brush, as far as the stars need it: the cap's star container.
    GameObject* brush = GameObject::Create("Player", &root_->transform());
    // The position is off the origin and the cap below is turned, so a star placed in world space
    // instead of the container's local space would miss its expected slot.
    brush->transform().SetPosition(Vec3{0.4f, 0.5f, 30});
    player_ = brush->AddComponent<game::PlayerViewController>();
    GameObject* cap = brush->CreateChild("Cap");
    cap->transform().SetLocalEulerAngles(Vec3{-90, 0, 0});
    player_->starContainer = &cap->CreateChild("StarContainer")->transform();
    session().player = player_;
  }

  // Puts a star 1.5 above the brush, from where its flight to the cap begins.
  StarViewController* CreateStar() {
    const Vec3 above = player_->transform().position() + Vec3{0, 1.5f, 0};
    GameObject* go = game::ObjectUtils::CreateObject(above, "Star");
    EXPECT_NE(go, nullptr);
    return go->GetComponent<StarViewController>();
  }

  std::shared_ptr<engine::Material> boardMaterial_ =
      engine::Material::Make({.name = "board", .color = Color::White()});
  game::PlayerViewController* player_ = nullptr;
};

TEST_F(FinishViewsTest, AShownStarSpinsAboutItsUpAxis) {
  StarViewController* star = CreateStar();
  ExpectVec(star->brs->rotateVector, Vec3{0, 540, 0});
}

// Slots lie on a circle of radius 0.3, ten to a turn, at theta = -90 + 36 * count degrees, with x
// = 0.3 cos(theta) and z = 0.3 sin(theta). Count 1 gives -54 degrees, hence x 0.1763 and z
// -0.2427. From count 10 on, the ring sits at y -0.1 instead of 0.1 and is turned 9 degrees
// further: count 10 gives 270 + 9 = 279. Count 20 gives 639, which is 279 again after a full turn.
TEST_F(FinishViewsTest, FlyToCapSettlesEachStarInItsSlotOfTheRing) {
  struct Case {
    int count;
    Vec3 slot;
    float yaw;  // local Euler y, -theta
  };
  const Case cases[] = {
      {0, {0, 0.1f, -0.3f}, 90},
      {1, {0.1763f, 0.1f, -0.2427f}, 54},
      {9, {-0.1763f, 0.1f, -0.2427f}, -234},
      {10, {0.0469f, -0.1f, -0.2963f}, -279},
      {11, {0.2121f, -0.1f, -0.2121f}, -315},
      {20, {0.0469f, -0.1f, -0.2963f}, -639},  // the slot of 10 again
  };
  for (const Case& c : cases) {
    StarViewController* star = CreateStar();
    // The slot follows from the count passed in, not from how many stars the container already
    // holds, since the counts here jump from 1 to 9. An empty callback must be accepted.
    star->FlyToCap(c.count, {});
    EXPECT_EQ(star->transform().parent(), player_->starContainer) << c.count;

    // One second is longer than the whole flight of 0.83 s, so the star is at rest when it is
    // measured.
    Run(1.0f);

    ExpectVec(star->transform().localPosition(), c.slot, 2e-4f);
    ExpectRotation(star->transform().localRotation(), engine::math::FromEuler(Vec3{0, c.yaw, 0}));
    ExpectVec(star->transform().localScale(), Vec3{0.5f, 0.5f, 0.5f});
    ExpectVec(star->brs->rotateVector, Vec3{0, 0, 0});
  }
}

// Samples one flight at three moments: halfway through the 0.5 s rise, during the settle, and at
// the callback.
TEST_F(FinishViewsTest, FlyToCapRisesThenCallsBackAtTheEndOfTheSettle) {
  StarViewController* star = CreateStar();
  float completedAfter = -1;
  int calls = 0;
  const float start = engine::Time::time();
  star->FlyToCap(0, [&] {
    ++calls;
    completedAfter = engine::Time::time() - start;
  });
  engine::Transform& t = star->transform();

  // Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75 of the way.
  Run(0.25f);
  EXPECT_GT(t.localPosition().y, 0.9f) << "rising (out-quad: three quarters at half time)";
  EXPECT_GT(t.localScale().x, 1.5f) << "growing towards 2";
  EXPECT_NEAR(star->brs->rotateVector.y, 540, 1e-3f) << "still spinning";
  Run(0.5f);  // 0.75 s: shrinking, settling
  EXPECT_LT(t.localScale().x, 1.5f);
  EXPECT_EQ(calls, 0);

  while (calls == 0 && engine::Time::time() - start < 2.0f) Frames(1);
  // The wait above gives up after 2 s, so a callback that never comes fails here instead of
  // hanging the test.
  EXPECT_EQ(calls, 1);
  // The callback can only come on a frame boundary, so it may be up to one frame late. The small
  // slack below 0.83 covers rounding in the summed frame times.
  EXPECT_GE(completedAfter, 0.83f - 1e-3f);
  EXPECT_LT(completedAfter, 0.83f + kFrame);
  ExpectVec(star->brs->rotateVector, Vec3{0, 0, 0});

  // Another second shows that the callback is not repeated.
  Run(1.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(FinishViewsTest, AStarResetInFlightStaysInThePoolAndNeverCallsBack) {
  StarViewController* star = CreateStar();
  int calls = 0;
  star->FlyToCap(3, [&] { ++calls; });
  Run(0.3f);

  // At 0.3 s the star is still rising. Reset has to stop the running animation, or it would go on
  // moving a pooled object and call back into a flight that has ended.
  star->Reset();
  Run(1.0f);

  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(star->gameObject()->activeSelf());
  EXPECT_EQ(star->transform().parent(), holder());
  ExpectVec(star->transform().position(), Vec3{0, 0, 0});
}

TEST_F(FinishViewsTest, MultiplierLabelIsXAndTheNumber) {
  struct Case {
    int value;
    const char* label;
  };
  GameObject* go = game::ObjectUtils::CreateObject(Vec3{0, 5, 80}, "starBoard");
  auto* board = go->GetComponent<game::StarboardViewController>();
  // One board is relabelled three times, so each call must replace the old text, and 1000 must
  // appear without a separator.
  for (const Case c : {Case{1, "x1"}, Case{50, "x50"}, Case{1000, "x1000"}}) {
    board->SetMultiplier(c.value);
    EXPECT_EQ(board->GetMultiplier(), c.value);
    EXPECT_EQ(board->text->text(), c.label);
  }
}

TEST_F(FinishViewsTest, StarboardsSharingAMaterialKeepTheirOwnColours) {
  auto* low = game::ObjectUtils::CreateObject(Vec3{0, 5, 80}, "starBoard")
                  ->GetComponent<game::StarboardViewController>();
  auto* high = game::ObjectUtils::CreateObject(Vec3{0, 6, 80}, "starBoard")
                   ->GetComponent<game::StarboardViewController>();
  const Color red{0.9f, 0.2f, 0.2f, 1};
  const Color blue{0.1f, 0.3f, 0.9f, 1};

  low->SetColor(red);
  // The second colour is set before either is read: were it written to the shared material, the
  // low board would turn blue as well.
  high->SetColor(blue);

  auto* lowRenderer = low->gameObject()->GetComponent<engine::MeshRenderer>();
  auto* highRenderer = high->gameObject()->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(lowRenderer->drawnColor(), red);
  EXPECT_EQ(highRenderer->drawnColor(), blue);
  EXPECT_EQ(lowRenderer->sharedMaterial(), highRenderer->sharedMaterial());
  // Neither renderer may get a private copy of the material; the colour is kept per renderer, and
  // the material itself stays white.
  EXPECT_FALSE(lowRenderer->hasOwnMaterial());
  EXPECT_EQ(boardMaterial_->color(), Color::White());
}

TEST_F(FinishViewsTest, AReusedPlatformBlockShowsNoPaint) {
  GameObject* block = game::ObjectUtils::CreateObject(Vec3{0, -11.3f, 10}, "PlatformBlock");
  auto* view = block->GetComponent<game::PlatformViewController>();
  PaintAll(*view->paintableTexture);
  // Makes sure there is paint to remove, or the later check for zero would prove nothing.
  ASSERT_GT(view->paintableTexture->paintedTexelCount(), 0);

  view->Reset();
  EXPECT_FALSE(view->alive);
  // It must be the same block coming back from the pool, since a newly built one would be free of
  // paint anyway.
  ASSERT_EQ(game::ObjectUtils::CreateObject(Vec3{0, -11.3f, 40}, "PlatformBlock"), block);

  EXPECT_TRUE(view->alive);
  EXPECT_EQ(view->paintableTexture->paintedTexelCount(), 0);
  auto* counter = block->GetComponent<engine::ChangeCounter>();
  // The change counter has to return to its full total along with the texture, not keep the state
  // of the painted block.
  EXPECT_EQ(counter->count(), counter->total());
}

}  // namespace
}  // namespace viewstest
