/*
 * Checks the behaviour that level views share through Link(), Show() and Reset(), then what single
 * kinds of view add to it. Objects are made in two ways: through a registered template, which
 * makes them pooled, or directly in the scene, which does not, and Reset() treats the two
 * differently. Characters are checked by the triggers that their animator records and by the state
 * of their agent. Turning and returning effects are run for a known time and compared with the
 * angle or delay that this time should give.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ViewsFixture.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/PooledObjectMonoExtension.h"
#include "game/views/AutoReturnViewController.h"
#include "game/views/BetterRotationScript.h"
#include "game/views/CharacterViewController.h"
#include "game/views/ColorService.h"
#include "game/views/EndPointViewController.h"
#include "game/views/LevelViewController.h"
#include "game/views/ObjectUtils.h"
#include "game/views/PickUpViewController.h"
#include "game/views/SpawnPointViewController.h"

namespace viewstest {
namespace {

using game::CharacterState;
using game::CharacterViewController;

// A character that notes which states reached its own ChangeState.
class RecordingCharacter : public CharacterViewController {
 public:
  // Notes the state before passing it on, so a call made inside the base class through the virtual
  // function is recorded here too, while the normal behaviour still runs.
  void ChangeState(CharacterState newState) override {
    seen.push_back(newState);
    CharacterViewController::ChangeState(newState);
  }
  std::vector<CharacterState> seen;
};

class ViewHierarchyTest : public ViewsFixture {
 protected:
  template <typename V>
  V* MakeCharacter(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    auto* view = go->AddComponent<V>();
    // The animator must be set before Link(), since linking switches the character to Idle and
    // that sends a trigger.
    view->animator = go->AddComponent<engine::Animator>();
    return view;
  }
};

TEST_F(ViewHierarchyTest, LinkMovesUnderTheSceneRootKeepingTheWorldTransform) {
  root_->transform().SetPosition(Vec3{5, 0, -2});
  root_->transform().SetEulerAngles(Vec3{0, 90, 0});
  // The root is moved, turned and scaled so that Link() has to work out new local values: a world
  // scale of (1, 3, 1) becomes (0.5, 1.5, 0.5) below it. The scale is uniform because an uneven
  // one would skew a rotated child, and its world transform could not be kept.
  root_->transform().SetLocalScale(Vec3{2, 2, 2});
  GameObject* go = GameObject::Create("Block");
  go->transform().SetPosition(Vec3{1, 2, 3});
  go->transform().SetEulerAngles(Vec3{10, 20, 30});
  go->transform().SetLocalScale(Vec3{1, 3, 1});
  // Saved before Link(), as the expected value must not come from the object after it has moved.
  const Quat rotation = go->transform().rotation();
  auto* view = go->AddComponent<game::LevelViewController>();

  view->Link();

  EXPECT_EQ(go->parent(), root_);
  ExpectVec(go->transform().position(), Vec3{1, 2, 3});
  ExpectRotation(go->transform().rotation(), rotation);
  ExpectVec(go->transform().lossyScale(), Vec3{1, 3, 1});
}

TEST_F(ViewHierarchyTest, ResetGivesPooledObjectsBackAndLeavesOthersWhereTheyAre) {
  Template("Prefabs/Gem", [] {
    auto root = GameObject::MakeDetached("Gem");
    root->AddComponent<game::PickUpViewController>();
    return root;
  });
  // Creating through ObjectUtils makes this object pooled, so its Reset() switches it off and
  // hangs it under the pool's holder. The plain object below has no pool to go to and stays active
  // under the scene root.
  GameObject* pooled = game::ObjectUtils::CreateObject(Vec3{0, 0, 4}, "Gem");
  ASSERT_NE(pooled, nullptr);
  auto* pooledView = pooled->GetComponent<game::PickUpViewController>();

  GameObject* plain = GameObject::Create("Gem (plain)");
  plain->transform().SetPosition(Vec3{3, 0, 0});
  auto* plainView = plain->AddComponent<game::PickUpViewController>();
  plainView->Link();
  plainView->Show();

  pooledView->Reset();
  plainView->Reset();

  EXPECT_FALSE(pooled->activeSelf());
  EXPECT_EQ(&pooled->parent()->transform(), holder());
  EXPECT_FALSE(pooledView->alive);

  EXPECT_TRUE(plain->activeSelf());
  EXPECT_EQ(plain->parent(), root_);
  ExpectVec(plain->transform().position(), Vec3{3, 0, 0});
  EXPECT_FALSE(plainView->alive) << "an element view is marked not alive all the same";
}

TEST_F(ViewHierarchyTest, ChangeStateSendsTheTriggerOfEachState) {
  struct Case {
    CharacterState state;
    std::vector<std::string> triggers;
  };
  // Dead and Respawn send no trigger here, but the state itself must still change.
  const Case cases[] = {
      {CharacterState::Idle, {"Idle"}},     {CharacterState::Running, {"Run"}},
      {CharacterState::Dead, {}},           {CharacterState::Respawn, {}},
      {CharacterState::Finished, {"Idle"}},
  };
  auto* character = MakeCharacter<CharacterViewController>("Character");
  for (const Case& c : cases) {
    // Clearing in each round keeps the triggers of the previous state out of the comparison.
    character->animator->ClearTriggerHistory();
    character->ChangeState(c.state);
    EXPECT_EQ(character->GetCharacterState(), c.state) << static_cast<int>(c.state);
    EXPECT_EQ(character->animator->triggerHistory(), c.triggers) << static_cast<int>(c.state);
  }
}

TEST_F(ViewHierarchyTest, PoseTriggersPose1OrPose2WithEvenChance) {
  auto* character = MakeCharacter<CharacterViewController>("Character");
  std::map<std::string, int> seen;
  // For 2000 even draws the standard deviation is sqrt(2000 * 0.25), about 22, so the tolerance of
  // 120 is more than five times that and a fair draw practically never fails.
  for (int i = 0; i < 2000; ++i) {
    character->animator->ClearTriggerHistory();
    character->ChangeState(CharacterState::Pose);
    ASSERT_EQ(character->animator->triggerHistory().size(), 1u);
    ++seen[character->animator->triggerHistory()[0]];
  }
  EXPECT_EQ(character->GetCharacterState(), CharacterState::Pose);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen["Pose1"], 1000, 120);
  EXPECT_NEAR(seen["Pose2"], 1000, 120);
}

TEST_F(ViewHierarchyTest, LinkSwitchesToIdleThroughTheDerivedChangeState) {
  auto* character = MakeCharacter<RecordingCharacter>("Character");
  // Starts from a state other than Idle, so that Idle afterwards is the work of Link(). Both
  // records are then cleared, because this call leaves its own entries in them.
  character->ChangeState(CharacterState::Running);
  character->seen.clear();
  character->animator->ClearTriggerHistory();

  character->Link();

  EXPECT_EQ(character->seen, std::vector<CharacterState>{CharacterState::Idle});
  EXPECT_EQ(character->GetCharacterState(), CharacterState::Idle);
  EXPECT_EQ(character->animator->triggerHistory(), std::vector<std::string>{"Idle"});
}

TEST_F(ViewHierarchyTest, ShowStartsAFreshAgentWhereTheCharacterStands) {
  auto* character = MakeCharacter<CharacterViewController>("Character");
  character->Link();
  character->Show();
  // The level leaves the character moving and elsewhere.
  character->agent().velocity = Vec3{1, 2, 3};
  // Leaves speed and acceleration on the agent that a reused character must not carry into the
  // next level.
  character->agent().acceleration = Vec3{0, -9, 0};
  character->Reset();
  EXPECT_FALSE(character->alive);
  character->transform().SetPosition(Vec3{4, 1, 7});
  character->transform().SetEulerAngles(Vec3{0, 90, 0});

  character->Show();

  EXPECT_TRUE(character->alive);
  ExpectVec(character->agent().position, Vec3{4, 1, 7});
  ExpectVec(character->agent().velocity, Vec3{0, 0, 0});
  ExpectVec(character->agent().acceleration, Vec3{0, 0, 0});
  // A quarter turn about y takes the forward direction (0, 0, 1) to (1, 0, 0), so the agent's
  // direction follows the character's rotation.
  ExpectVec(character->agent().direction, Vec3{1, 0, 0});
}

TEST_F(ViewHierarchyTest, PickUpTurnsAboutWorldUpWhateverItsOwnRotation) {
  GameObject* go = GameObject::Create("PickUp");
  go->transform().SetEulerAngles(Vec3{30, 0, 60});
  const Quat start = go->transform().rotation();
  auto* view = go->AddComponent<game::PickUpViewController>();
  view->Show();

  Frames(60);  // one second

  // The turn stands on the left of the start rotation, which makes it a turn about the world's
  // axis; on the right it would be about the tilted object's own. One second gives 45 degrees.
  ExpectRotation(go->transform().rotation(), engine::math::AngleAxis(45, Vec3{0, 1, 0}) * start);
}

TEST_F(ViewHierarchyTest, RotationScriptTurnsAboutItsOwnOrTheWorldAxes) {
  struct Case {
    game::BetterRotationScript::spaceEnum space;
    bool world;
  };
  for (const Case c : {Case{game::BetterRotationScript::spaceEnum::Local, false},
                       Case{game::BetterRotationScript::spaceEnum::World, true}}) {
    GameObject* go = GameObject::Create("Spinner");
    // Tipped by 90 degrees about x, the object's own y axis points along world z, so the local and
    // the world turn end in clearly different rotations.
    go->transform().SetEulerAngles(Vec3{90, 0, 0});
    const Quat start = go->transform().rotation();
    auto* spin = go->AddComponent<game::BetterRotationScript>();
    spin->rotateSpace = c.space;
    spin->rotateVector = Vec3{0, 540, 0};

    // 540 degrees a second over 10 of 60 frames is 90.
    Frames(10);  // a sixth of a second: 90 degrees

    const Quat turn = engine::math::AngleAxis(90, Vec3{0, 1, 0});
    ExpectRotation(go->transform().rotation(), c.world ? turn * start : start * turn);
    engine_.scene().Destroy(go);
  }
}

class AutoReturnTest : public ViewHierarchyTest {
 protected:
  AutoReturnTest() {
    Template("Prefabs/StarFX", [] {
      auto root = GameObject::MakeDetached("StarFX");
      root->AddComponent<game::AutoReturnViewController>();
      return root;
    });
  }
  // Both conditions are needed: an object merely switched off, or merely moved under the holder,
  // does not count as returned.
  bool InPool(const GameObject* fx) {
    return !fx->activeSelf() && fx->parent() == holder()->gameObject();
  }
};

TEST_F(AutoReturnTest, GoesBackAfterItsLifetimeOfGameTime) {
  struct Case {
    float timeScale;
    float realSeconds;  // until it is back
  };
  // The lifetime is five seconds of game time, so at half speed it takes ten real seconds.
  for (const Case c : {Case{1.0f, 5.0f}, Case{0.5f, 10.0f}}) {
    engine::Time::SetTimeScale(c.timeScale);
    GameObject* fx = game::ObjectUtils::CreateObject(Vec3{0, 1, 0}, "StarFX");
    ASSERT_NE(fx, nullptr);

    // The two checks close in on the moment of return: 0.1 s before it the effect is still out,
    // and 0.05 s after it the effect is back.
    Run(c.realSeconds - 0.1f);
    EXPECT_FALSE(InPool(fx)) << "time scale " << c.timeScale;
    Run(0.15f);
    EXPECT_TRUE(InPool(fx)) << "time scale " << c.timeScale;
  }
  EXPECT_EQ(Builds("Prefabs/StarFX"), 1) << "the same instance served both times";
}

TEST_F(AutoReturnTest, AResetBeforeTheEndStopsTheWait) {
  GameObject* fx = game::ObjectUtils::CreateObject(Vec3{0, 1, 0}, "StarFX");
  Run(2.0f);
  fx->GetComponent<game::AutoReturnViewController>()->Reset();
  ASSERT_TRUE(InPool(fx));
  // Three seconds have now passed since the first show. A wait that survived the Reset() would end
  // two seconds into the second use and take the effect away too early.
  Run(1.0f);
  // The next level takes the same instance: only its own five seconds count now.
  ASSERT_EQ(game::ObjectUtils::CreateObject(Vec3{0, 1, 0}, "StarFX"), fx);

  Run(4.5f);  // 7.5 s after the first show
  EXPECT_FALSE(InPool(fx));
  // Brings the second use to 4.5 + 0.6 = 5.1 s, just past its own lifetime.
  Run(0.6f);
  EXPECT_TRUE(InPool(fx));
}

TEST_F(ViewHierarchyTest, PaintElementsTakeTheColourOfTheirKind) {
  const auto& colors = game::ServiceLocator::GetService<game::ColorService>();

  GameObject* end = GameObject::Create("EndPoint");
  auto* endView = end->AddComponent<game::EndPointViewController>();
  // The kind is set before Show(), which turns it into a colour for the sprites and the particle
  // systems.
  endView->colorType = game::ColorType::Red;
  // Two of each, so that a view which colours or plays just the first entry of a list fails.
  for (int i = 0; i < 2; ++i) {
    endView->spriteRenderer.push_back(
        end->CreateChild("sprite")->AddComponent<engine::SpriteRenderer>());
    endView->fxs.push_back(end->CreateChild("fx")->AddComponent<engine::ParticleSystem>());
  }
  endView->Show();
  for (auto* sprite : endView->spriteRenderer) EXPECT_EQ(sprite->color(), colors.GetColor("Red"));
  for (auto* fx : endView->fxs) {
    EXPECT_EQ(fx->settings().startColor, colors.GetColor("Red"));
    // Show() only prepares the effects; they start with Activate().
    EXPECT_FALSE(fx->isPlaying());
  }
  endView->Activate();
  for (auto* fx : endView->fxs) EXPECT_TRUE(fx->isPlaying());

  GameObject* spawn = GameObject::Create("SpawnPoint");
  auto* spawnView = spawn->AddComponent<game::SpawnPointViewController>();
  spawnView->srend = spawn->AddComponent<engine::SpriteRenderer>();
  // The spawn point is never shown here, so SetColorType() has to colour the sprite by itself.
  spawnView->SetColorType(game::ColorType::Blue);
  EXPECT_EQ(spawnView->colorType, game::ColorType::Blue);
  EXPECT_EQ(spawnView->srend->color(), colors.GetColor("Blue"));
}

}  // namespace
}  // namespace viewstest
