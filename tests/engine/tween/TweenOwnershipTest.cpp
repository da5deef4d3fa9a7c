/*
 * Checks which tweens stop when they are killed by owner or when a game object is destroyed, and
 * which run on. The tweens write through a plain pointer into a component of the animated object,
 * so a tween that outlived the object would write to freed memory. Weights, completion counts and
 * the system's active count show what survived, after enough frames for survivors to reach their
 * end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/scene/Scene.h"

namespace {

using engine::GameObject;
using engine::Sequence;
using engine::Tween;
using engine::Vec3;
namespace tween = engine::tween;

// A component that tweens write into, so that a tween running after its object was freed
// writes freed memory (the sanitizer build reports it).
struct Painter : engine::Component {
  float weight = 0;
  int completions = 0;
};

class TweenOwnershipTest : public tweentest::TweenFixture {
 protected:
  // A value tween and a move on `object`, both writing into its Painter.
  void Animate(GameObject* object) {
    // The pointer does not keep the component alive; it is valid only as long as the object is.
    auto* painter = object->GetComponent<Painter>();
    tween::Value(object, 0.0f, 100.0f, 1.0f, [painter](float v) {
      painter->weight = v;
    })->OnComplete([painter] { ++painter->completions; });
    // Has no OnComplete, so of the two tweens only the value tween raises `completions`.
    tween::Move(object->transform(), {0, 0, 10}, 1.0f)->OnUpdate([painter] {
      painter->weight += 0;  // reads the component on every update
    });
  }
  GameObject* NewPainted(const std::string& name, engine::Transform* parent = nullptr) {
    GameObject* object = NewObject(name, parent);
    object->AddComponent<Painter>();
    return object;
  }
  engine::Scene& scene() { return engine_.scene(); }
};

TEST_F(TweenOwnershipTest, KillByOwnerStopsThatOwnersTweensAndNoOthers) {
  GameObject* a = NewPainted("a");
  GameObject* b = NewPainted("b");
  Animate(a);
  Animate(b);
  // The step is not counted on its own: value, move and sequence make the 3 that the kill returns.
  tween::NewSequence(a)->Append(tween::Value(a, 0.0f, 1.0f, 1.0f, [](float) {}));
  Frames(4);
  const float weightA = a->GetComponent<Painter>()->weight;
  EXPECT_EQ(tween::Kill(a), 3) << "a value, a move and a sequence with its step";
  EXPECT_EQ(tween::Kill(a), 0);
  EXPECT_EQ(system().activeCount(), 2);
  // 80 frames are 1.25 s, longer than the 1 s tweens, so those of `b` finish and one of `a` still
  // running would change the weight.
  Frames(80);
  EXPECT_EQ(a->GetComponent<Painter>()->weight, weightA);
  EXPECT_EQ(a->GetComponent<Painter>()->completions, 0);
  EXPECT_EQ(b->GetComponent<Painter>()->weight, 100.0f);
  EXPECT_EQ(b->GetComponent<Painter>()->completions, 1);
}

TEST_F(TweenOwnershipTest, KillByOwnerWithCompleteWritesTheEndsAndRunsOnComplete) {
  GameObject* a = NewPainted("a");
  Animate(a);
  Frames(4);
  // Two tweens are completed, but only one of them has a callback that counts.
  EXPECT_EQ(tween::Kill(a, true), 2);
  EXPECT_EQ(a->GetComponent<Painter>()->weight, 100.0f);
  EXPECT_EQ(a->GetComponent<Painter>()->completions, 1);
  EXPECT_EQ(a->transform().position(), Vec3(0, 0, 10));
}

TEST_F(TweenOwnershipTest, KillByOwnerReachesItsStepsInAnotherOwnersSequence) {
  GameObject* a = NewPainted("a");
  GameObject* b = NewPainted("b");
  std::vector<std::string> ends;
  tween::NewSequence(b)
      ->Insert(0, tween::MoveX(a->transform(), 5, 0.5f)->OnComplete([&] { ends.push_back("a"); }))
      ->Insert(0, tween::Value(b, 0.0f, 1.0f, 0.5f, [](float) {})->OnComplete([&] {
        ends.push_back("b");
      }))
      ->OnComplete([&] { ends.push_back("sequence"); });
  Frames(4);
  // The step is found by its own owner although the sequence belongs to `b`. It is killed without
  // completing, so "a" is never logged, while the sequence goes on with its other step.
  EXPECT_EQ(tween::Kill(a), 1);
  Frames(40);
  EXPECT_EQ(ends, (std::vector<std::string>{"b", "sequence"}));
  EXPECT_LT(a->transform().position().x, 5.0f);
}

enum class Doomed { Owner, ParentOfOwner, TargetOfAStep };

struct DestroyCase {
  const char* name;
  Doomed doomed;
  bool immediate;
};

TEST_F(TweenOwnershipTest, DestroyingAnObjectKillsItsTweensWithoutCallbacks) {
  const DestroyCase cases[] = {
      {"owner, at the end of the frame", Doomed::Owner, false},
      {"owner, at once", Doomed::Owner, true},
      {"parent of the owner", Doomed::ParentOfOwner, false},
      {"object moved by a step of another owner's sequence", Doomed::TargetOfAStep, false},
  };
  for (const DestroyCase& c : cases) {
    GameObject* parent = NewObject("parent");
    GameObject* object = NewPainted("painted", &parent->transform());
    GameObject* other = NewObject("other");
    int sequenceEnds = 0;
    if (c.doomed == Doomed::TargetOfAStep) {
      auto* painter = object->GetComponent<Painter>();
      // The sequence belongs to `other`, which survives. Its second step gives it something to run
      // after the first has gone with its target.
      tween::NewSequence(other)
          ->Append(tween::LocalMoveY(object->transform(), 3, 0.5f)->OnUpdate([painter] {
            painter->weight += 1;
          }))
          ->Append(tween::Value(other, 0.0f, 1.0f, 0.25f, [](float) {}))
          ->OnComplete([&] { ++sequenceEnds; });
    } else {
      Animate(object);
    }
    // Taken as a baseline with the object's two tweens included, hence the `before - 2` below.
    int before = system().activeCount();
    Frames(4);
    GameObject* victim = c.doomed == Doomed::ParentOfOwner ? parent : object;
    if (c.immediate) {
      scene().DestroyImmediate(victim);
    } else {
      scene().Destroy(victim);
    }
    Frames(80);  // no callback may touch the freed painter
    if (c.doomed == Doomed::TargetOfAStep) {
      EXPECT_EQ(sequenceEnds, 1) << c.name << ": the sequence goes on without the step";
    } else {
      EXPECT_EQ(system().activeCount(), before - 2) << c.name;
    }
    // A destroyed parent takes its child with it and must not be destroyed twice; in the other
    // cases it is still there to remove.
    if (victim != parent) scene().DestroyImmediate(parent);
    scene().DestroyImmediate(other);
  }
}

TEST_F(TweenOwnershipTest, CallbackMayDestroyTheOwnerOfATweenThatRunsLaterInTheSameStep) {
  GameObject* victim = NewPainted("victim");
  // Made before the victim's tweens so that it is stepped ahead of them, and destroys their object
  // while they are still due in that same step.
  tween::Value(nullptr, 0.0f, 1.0f, 1.0f, [](float) {})->OnUpdate([&] {
    if (victim != nullptr) {
      engine_.scene().DestroyImmediate(victim);
      // The callback runs again on later frames, and the null keeps it from destroying the object
      // twice.
      victim = nullptr;
    }
  });
  Animate(victim);
  // 70 frames are about 1.09 s, so the tween without an owner has ended too and the active count
  // can be 0.
  Frames(70);
  EXPECT_EQ(victim, nullptr);
  EXPECT_EQ(system().activeCount(), 0);
}

TEST_F(TweenOwnershipTest, TweenWithoutOwnerOutlivesEveryObject) {
  GameObject* object = NewObject("object");
  float value = 0;
  tween::Value(nullptr, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; });
  Frames(2);
  engine_.scene().DestroyImmediate(object);
  // Null does not stand for "no owner" here: nothing is killed, and the tween goes on to its end
  // value.
  EXPECT_EQ(tween::Kill(nullptr), 0);
  Frames(40);
  EXPECT_EQ(value, 1.0f);
}

}  // namespace
