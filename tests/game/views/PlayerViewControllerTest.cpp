/*
 * Checks the player's brush: how it is prepared on creation, how it takes the polish colour, and
 * how it tilts, bends, finishes a level and dies. A brush built from plain parts is registered as
 * the template, and creating a player also enters it in the current session, from where the tests
 * fetch it. NextLevel() gives the brush back and takes it again under a new session, which shows
 * what a reused instance resets, what it keeps and which pending actions must no longer reach it.
 * Timed effects are stepped frame by frame and compared with values worked out from their duration
 * and easing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ViewsFixture.h"
#include "engine/haptics/HapticPattern.h"
#include "engine/paint/PaintSphere.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/views/ObjectUtils.h"
#include "game/views/PlayerViewController.h"
#include "game/views/PolishViewController.h"

namespace viewstest {
namespace {

using game::CharacterState;
using game::PlayerViewController;

// The parts of the brush that its view works on, as a scene template lays them out.
std::unique_ptr<GameObject> BuildBrush(std::shared_ptr<engine::Material> brushMaterial) {
  auto root = GameObject::MakeDetached("Player");
  auto* view = root->AddComponent<PlayerViewController>();
  view->animator = root->AddComponent<engine::Animator>();
  view->rb = root->AddComponent<engine::Rigidbody>();
  // The two collider lists work as a pair: while the brush is alive the kinematic ones are enabled
  // and the ragdoll ones disabled, and dying swaps them.
  view->kinematicColliders.push_back(root->AddComponent<engine::CapsuleCollider>());

  GameObject* body = root->CreateChild("Body");
  for (const char* part : {"Handle", "Shaft"}) {
    view->ragdollColliders.push_back(body->CreateChild(part)->AddComponent<engine::BoxCollider>());
  }
  GameObject* nailBrush = root->CreateChild("NailBrush");
  view->nailBrush = &nailBrush->transform();
  auto bristles = engine::Meshes::Cylinder({.radius = 0.1f, .height = 1.0f});
  // Without this call the cylinder would have no blend shape for the bend; Bend() reads it as
  // shape 0.
  engine::Meshes::AddBend(*bristles);
  view->smr = nailBrush->CreateChild("Bristles")
                  ->AddComponent<engine::SkinnedMeshRenderer>(bristles, brushMaterial);
  for (const char* part : {"Stem", "Tip"}) {
    // Both parts and the bristles start with the same material object, so a colour written
    // straight to it would show on each of them and on brushMaterial_.
    view->brushMats.push_back(nailBrush->CreateChild(part)->AddComponent<engine::MeshRenderer>(
        engine::Meshes::Box(), brushMaterial));
  }
  view->painter = root->CreateChild("Painter")->AddComponent<engine::PaintSphere>(1.0f);
  GameObject* cap = root->CreateChild("Cap");
  view->cap = &cap->transform();
  view->starContainer = &cap->CreateChild("StarContainer")->transform();
  view->top = &root->CreateChild("Top")->transform();
  view->starSparkle = root->CreateChild("StarSparkle");
  return root;
}

class PlayerViewTest : public ViewsFixture {
 protected:
  PlayerViewTest() {
    // Capturing this works although the template is built later: brushMaterial_ has its
    // initializer, which runs before this constructor body, and the fixture outlives the test.
    Template("Prefabs/Player", [this] { return BuildBrush(brushMaterial_); });
  }

  PlayerViewController* CreatePlayer(const Vec3& pos = Vec3{0, 0.1f, 0}) {
    GameObject* go = game::ObjectUtils::CreatePlayer(pos, Vec3{1, 1, 1}, Vec3{0, 0, 0});
    EXPECT_NE(go, nullptr);
    // Taken from the session instead of the new object, so a brush that failed to register itself
    // shows up as null or as the wrong one.
    return session().player;
  }
  // The end of a level and the start of the next with the same pooled brush.
  PlayerViewController* NextLevel(PlayerViewController* player) {
    // The brush has to go back to the pool first, or the creation below could not hand out the
    // same instance. Callers store the returned pointer, as it is the one that the new session
    // knows.
    player->Reset();
    NewSession();
    return CreatePlayer();
  }
  std::vector<std::string> Triggers(PlayerViewController* player) {
    return player->animator->triggerHistory();
  }
  float Bend(PlayerViewController* player) { return player->smr->GetBlendShapeWeight(0); }

  std::shared_ptr<engine::Material> brushMaterial_ =
      engine::Material::Make({.name = "brush", .color = Color::White()});
};

TEST_F(PlayerViewTest, CreatedBrushIsAnIdlePlayerWithItsAgentWherePlaced) {
  PlayerViewController* player = CreatePlayer(Vec3{0.5f, 0.1f, 2});
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetRunnerType(), game::GameElementType::PLAYER);
  EXPECT_EQ(player->GetCharacterState(), CharacterState::Idle);
  EXPECT_EQ(Triggers(player), std::vector<std::string>{"Idle"});
  EXPECT_TRUE(player->alive);
  ExpectVec(player->agent().position, Vec3{0.5f, 0.1f, 2});
  ExpectVec(player->agent().direction, Vec3{0, 0, 1});
}

TEST_F(PlayerViewTest, ShowPreparesTheBrushForTheTuning) {
  struct Case {
    bool shouldHop;
    bool useSingleFinger;
    float bend;
    float radius;
  };
  // The second and third cases each change one setting from the first: without hopping the bend
  // falls from 100 to 0, and without the single finger the painter radius falls from 0.4 to 0.3.
  const Case cases[] = {{true, true, 100, 0.4f}, {false, true, 0, 0.4f}, {true, false, 100, 0.3f}};
  PlayerViewController* player = CreatePlayer();
  for (const Case& c : cases) {
    // What a previous level leaves behind.
    player->ChangeState(CharacterState::Dead);
    // These values differ from what a fresh brush has, so a part that is not reset keeps them and
    // fails below.
    player->cap->SetLocalEulerAngles(Vec3{10, 70, 0});
    player->nailBrush->SetEulerAngles(Vec3{0, 200, 0});
    player->starSparkle->SetActive(true);
    // The settings are changed before the brush is taken again, because it reads them while it is
    // being prepared.
    config().shouldHop = c.shouldHop;
    config().useSingleFinger = c.useSingleFinger;
    player->Reset();
    NewSession();
    // A turned brush: the spinning part still ends up unrotated in the world.
    ASSERT_NE(game::ObjectUtils::CreatePlayer(Vec3{0, 0.1f, 0}, Vec3{1, 1, 1}, Vec3{0, 30, 0}),
              nullptr);
    ASSERT_EQ(session().player, player) << "the pooled brush again";

    const std::string at =
        "hop " + std::to_string(c.shouldHop) + " single " + std::to_string(c.useSingleFinger);
    EXPECT_FLOAT_EQ(Bend(player), c.bend) << at;
    EXPECT_FLOAT_EQ(player->painter->radius(), c.radius) << at;
    EXPECT_FALSE(player->IsRagdoll()) << at;
    EXPECT_TRUE(player->rb->isKinematic()) << at;
    EXPECT_FALSE(player->rb->useGravity()) << at;
    for (auto* collider : player->ragdollColliders) EXPECT_FALSE(collider->enabled()) << at;
    for (auto* collider : player->kinematicColliders) EXPECT_TRUE(collider->enabled()) << at;
    ExpectRotation(player->cap->localRotation(), engine::math::FromEuler(Vec3{-90, 0, 0}));
    ExpectRotation(player->nailBrush->rotation(), Quat{1, 0, 0, 0});
    EXPECT_FALSE(player->starSparkle->activeSelf()) << at;
  }
}

TEST_F(PlayerViewTest, PolishColourGoesOnTheBrushesOwnMaterialsAndThePainter) {
  PlayerViewController* player = CreatePlayer();

  EXPECT_EQ(session().nailColor, kFirstPolish) << "level 1 takes the first polish colour";
  EXPECT_EQ(player->painter->color(), kFirstPolish);
  for (engine::MeshRenderer* renderer : player->brushMats) {
    EXPECT_TRUE(renderer->hasOwnMaterial());
    EXPECT_EQ(renderer->material()->color(), kFirstPolish);
  }
  // Each renderer needs a copy of its own; one copy shared by both parts would pass the checks in
  // the loop and fail here.
  EXPECT_NE(player->brushMats[0]->material(), player->brushMats[1]->material());
  EXPECT_EQ(brushMaterial_->color(), Color::White()) << "the shared material stays as it was";
}

TEST_F(PlayerViewTest, PolishContainerTakesTheColourOfTheCurrentLevel) {
  auto shared = engine::Material::Make({.name = "glass", .color = Color::White()});
  Template("Prefabs/polishContainer", [shared] {
    auto root = GameObject::MakeDetached("polishContainer");
    root->AddComponent<engine::MeshRenderer>(engine::Meshes::Bottle(), shared);
    root->AddComponent<game::PolishViewController>();
    return root;
  });
  const Color secondPolish{0.1f, 0.8f, 0.8f, 1};
  PlayerViewController* player = CreatePlayer();
  GameObject* container = game::ObjectUtils::CreateObject(Vec3{0, 0, 50}, "polishContainer");
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->GetComponent<engine::MeshRenderer>()->material()->color(), kFirstPolish);

  // The next level picks another colour.
  container->GetComponent<game::PolishViewController>()->Reset();
  materials_->nailPaintColors[0] = secondPolish;
  player = NextLevel(player);
  ASSERT_EQ(game::ObjectUtils::CreateObject(Vec3{0, 0, 60}, "polishContainer"), container);

  EXPECT_EQ(container->GetComponent<engine::MeshRenderer>()->material()->color(), secondPolish);
  EXPECT_EQ(shared->color(), Color::White());
}

TEST_F(PlayerViewTest, TiltFiresOnlyWhenTheTiltChanges) {
  PlayerViewController* player = CreatePlayer();
  // Creation has already sent Idle, which would otherwise stand at the front of the history.
  player->animator->ClearTriggerHistory();

  player->Tilt(false);  // not tilted yet: nothing
  player->Tilt(true);
  player->Tilt(true);
  player->Tilt(false);
  player->Tilt(false);
  EXPECT_EQ(Triggers(player), (std::vector<std::string>{"Tilt", "Reset"}));

  // The tilt is not part of what a new level resets.
  player->Tilt(true);
  player = NextLevel(player);
  player->animator->ClearTriggerHistory();
  player->Tilt(true);
  EXPECT_TRUE(player->IsTilted());
  EXPECT_TRUE(Triggers(player).empty());
}

TEST_F(PlayerViewTest, BendAndStraightenRunLinearlyFromTheirOwnStart) {
  struct Case {
    bool bend;
    float duration;
  };
  // A fresh brush in the hop mode is fully bent; bending it again starts from straight, and a
  // second straighten starts from fully bent.
  const Case cases[] = {{true, 0.25f}, {false, 0.5f}, {false, 0.5f}, {true, 0.5f}};
  PlayerViewController* player = CreatePlayer();
  ASSERT_FLOAT_EQ(Bend(player), 100);
  for (const Case& c : cases) {
    // Adding 0.5 rounds to the nearest frame. 0.25 s at 60 frames a second is 15 frames, but a
    // float quotient slightly below 15 would be cut to 14.
    const int frames = static_cast<int>(c.duration / kFrame + 0.5f);
    if (c.bend) {
      player->BendBrush(c.duration);
    } else {
      player->StraightenBrush(c.duration);
    }
    for (int k = 1; k <= frames; ++k) {
      Frames(1);
      // After frame 3 of 15 the share is 20, so the weight should be near 20 when bending and near
      // 80 when straightening.
      const float share = 100.0f * static_cast<float>(k) / static_cast<float>(frames);
      EXPECT_NEAR(Bend(player), c.bend ? share : 100.0f - share, 0.5f)
          << (c.bend ? "bend " : "straighten ") << c.duration << " frame " << k;
    }
    // Two more frames let the motion settle on its exact end value and show that it then stays
    // there.
    Frames(2);
    EXPECT_FLOAT_EQ(Bend(player), c.bend ? 100.0f : 0.0f);
  }
}

// Degrees that the brush's spinning part has turned about its own y axis, frame by frame.
class SpinMeter {
 public:
  explicit SpinMeter(const engine::Transform& t) : t_(t), last_(t.localRotation()) {}
  void Sample() {
    // The rotation since the last sample, expressed in the part's own frame, so that its y
    // component belongs to the part's own y axis.
    const Quat delta = glm::inverse(last_) * t_.localRotation();
    last_ = t_.localRotation();
    const float angle = 2.0f * std::atan2(delta.y, delta.w) * engine::math::kRadToDeg;
    // A quaternion and its negative are the same rotation, so the raw angle can be off by a full
    // turn; 350 counts as -10. This holds while the part turns less than 180 degrees between
    // samples, hence one call per frame. The fastest case here, 1440 degrees in 1.5 s, averages 16
    // a frame.
    turned_ += angle > 180 ? angle - 360 : (angle < -180 ? angle + 360 : angle);
  }
  float turned() const { return turned_; }

 private:
  // Held by reference, so the transform must outlive the meter.
  const engine::Transform& t_;
  Quat last_;
  float turned_ = 0;
};

TEST_F(PlayerViewTest, FinishedSpinsAfterADelayAndSinksEachCallAddingItsOwnSpin) {
  struct Case {
    int calls;
    float degrees;
  };
  PlayerViewController* player = CreatePlayer();
  for (const Case c : {Case{1, 720}, Case{2, 1440}}) {
    player = NextLevel(player);
    player->PlacePlayer(Vec3{0.5f, 1.2f, 40});
    // Two calls double the spin to 1440 degrees, yet the brush must still end at y -0.7: the spins
    // add up and the sinking does not.
    for (int i = 0; i < c.calls; ++i) player->ChangeState(CharacterState::Finished);
    EXPECT_EQ(player->GetCharacterState(), CharacterState::Finished);
    SpinMeter spin(*player->nailBrush);
    float turnedAtHalf = 0;
    int frame = 0;
    // Covers the 0.2 s delay, the 1.5 s of motion and two spare frames, so that the final values
    // are reached.
    for (; frame * kFrame < 0.2f + 1.5f + 2 * kFrame; ++frame) {
      Frames(1);
      spin.Sample();
      // Eleven frames have run by now, about 0.18 s, which is still inside the delay.
      if (frame == 10) {
        EXPECT_EQ(spin.turned(), 0.0f) << "nothing before 0.2 s";
      }
      // 57 frames are 0.95 s, or 0.2 + 0.75. Half way through, an out-circular ease has covered
      // sqrt(1 - 0.5 * 0.5) = 0.866 of the drop, which is 1.9 from 1.2 down to -0.7.
      if (frame == 56) {  // ~0.95 s: half the 1.5 s after the delay
        turnedAtHalf = spin.turned();
        // Out-circular: 1.2 - 1.9 * 0.866 (out-quad would have reached only -0.225).
        EXPECT_NEAR(player->transform().position().y, -0.445f, 0.05f);
      }
    }
    EXPECT_NEAR(spin.turned(), c.degrees, 0.5f) << c.calls;
    EXPECT_GT(turnedAtHalf, 0.35f * c.degrees) << "ease in-out: about half way at half time";
    EXPECT_LT(turnedAtHalf, 0.65f * c.degrees);
    ExpectVec(player->transform().position(), Vec3{0.5f, -0.7f, 40});
  }
}

TEST_F(PlayerViewTest, DelayedSpinLeavesTheBrushAloneOnceANewLevelReusedIt) {
  PlayerViewController* player = CreatePlayer();
  player->ChangeState(CharacterState::Finished);
  // Three frames are 0.05 s, so the spin is still waiting for its 0.2 s delay when the brush is
  // reused.
  Frames(3);
  player = NextLevel(player);
  player->PlacePlayer(Vec3{0, 0.1f, 0});
  SpinMeter spin(*player->nailBrush);

  // Two seconds go well past the 1.7 s that the old delay and motion would have taken, so a
  // leftover action would have shown itself.
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    spin.Sample();
  }
  EXPECT_EQ(spin.turned(), 0.0f);
  ExpectVec(player->transform().position(), Vec3{0, 0.1f, 0});
}

TEST_F(PlayerViewTest, DeadMakesARagdollCarriedOnByThePhysics) {
  PlayerViewController* player = CreatePlayer(Vec3{0, 2, 10});
  session().isLevelCompleted = true;
  // Set before the state change, because the rigidbody takes over the agent's velocity at that
  // moment.
  player->agent().velocity = Vec3{0, 1, 3};
  // Drops what was played so far, so that the one entry expected below can only come from dying.
  haptics_.Clear();

  player->ChangeState(CharacterState::Dead);

  EXPECT_FALSE(session().isLevelCompleted);
  EXPECT_TRUE(player->IsRagdoll());
  EXPECT_FALSE(player->rb->isKinematic());
  EXPECT_TRUE(player->rb->useGravity());
  for (auto* collider : player->ragdollColliders) EXPECT_TRUE(collider->enabled());
  for (auto* collider : player->kinematicColliders) EXPECT_FALSE(collider->enabled());
  ExpectVec(player->rb->velocity(), Vec3{0, 1, 3});
  ASSERT_EQ(haptics_.played().size(), 1u);
  EXPECT_EQ(haptics_.played()[0], engine::HapticPreset(engine::HapticType::Failure));

  Run(1.0f);
  // One second at speed 3 leads from z 10 to 13. Without gravity y would rise from 2 to 3, so a
  // value below -1 means a fall of more than 4.
  const Vec3 at = player->transform().position();
  EXPECT_NEAR(at.z, 13, 0.2f) << "it keeps the speed it had";
  EXPECT_LT(at.y, -1.0f) << "and falls";
}

TEST_F(PlayerViewTest, PlacePlayerMovesTheBrushAndItsAgentTogether) {
  // With the scene root at x 3, a brush placed by its local position under that root would land at
  // x 4 instead of 1.
  root_->transform().SetPosition(Vec3{3, 0, 0});
  PlayerViewController* player = CreatePlayer();
  player->PlacePlayer(Vec3{1, 0.3f, 12});
  ExpectVec(player->transform().position(), Vec3{1, 0.3f, 12});
  ExpectVec(player->agent().position, Vec3{1, 0.3f, 12});
}

}  // namespace
}  // namespace viewstest
