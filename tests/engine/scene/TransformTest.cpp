/*
 * Checks how world position, direction, scale and version follow from a chain of parents, and how
 * re-parenting and sibling moves change the hierarchy. Each test builds a small tree, changes one
 * link and reads the results back without running a frame, so the values have to be current as
 * soon as a setter returns.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Compares with a tolerance, since rotated values carry float rounding.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public testing::Test {
 protected:
  // The tests never name it, but objects made by GameObject::Create land in its scene.
  engine::Engine engine_;
};

TEST_F(TransformTest, ChildWorldPositionFollowsParentRotationAndScale) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", &parent->transform());
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  child->transform().SetLocalPosition({0, 0, 1});
  // Local +z turned by 90 about y is +x, doubled by the scale.
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});
  // A direction takes the parent's rotation but not its scale: the length stays 1, not 2.
  ExpectNear(child->transform().forward(), {1, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldTransformUnlessAskedNotTo) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->transform().SetPosition({1, 2, 3});
  a->transform().SetEulerAngles({0, 45, 0});
  b->transform().SetPosition({-5, 0, 0});
  b->transform().SetLocalScale({2, 1, 1});
  GameObject* item = GameObject::Create("item", &a->transform());
  item->transform().SetLocalPosition({0, 0, 1});
  const Vec3 before = item->transform().position();
  const Vec3 forwardBefore = item->transform().forward();

  // By default the local values are recomputed to hold the world pose. The item stands at about
  // (1.707, 2, 3.707); under b, at x = -5 with x scale 2, its local x becomes (1.707 + 5) / 2 =
  // 3.354.
  item->transform().SetParent(&b->transform());
  EXPECT_EQ(item->parent(), b);
  ExpectNear(item->transform().position(), before);
  ExpectNear(item->transform().forward(), forwardBefore);
  EXPECT_EQ(b->transform().childCount(), 1);
  EXPECT_EQ(a->transform().childCount(), 0);

  const Vec3 localUnderB = item->transform().localPosition();
  // With false the local values are kept instead, so the same numbers now mean a different place,
  // measured from a.
  item->transform().SetParent(&a->transform(), false);
  ExpectNear(item->transform().localPosition(), localUnderB);
  ExpectNear(item->transform().position(), a->transform().TransformPoint(localUnderB));
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
  GameObject* root = GameObject::Create("root");
  GameObject* first = GameObject::Create("first", &root->transform());
  GameObject* second = GameObject::Create("second", &root->transform());
  EXPECT_EQ(first->transform().GetSiblingIndex(), 0);
  first->transform().SetAsLastSibling();
  // With two children the last index is 1, and second moves up to 0.
  EXPECT_EQ(first->transform().GetSiblingIndex(), 1);
  EXPECT_EQ(root->transform().GetChild(0), &second->transform());
  EXPECT_EQ(root->transform().Find("first"), &first->transform());
}

TEST_F(TransformTest, WorldVersionMovesWhenAnAncestorMoves) {
  GameObject* root = GameObject::Create("root");
  GameObject* leaf = GameObject::Create("leaf", &root->transform());
  // Read before the root moves. The leaf itself is never changed, so a new version can only come
  // from its ancestor; reading it twice must not advance it.
  const auto v0 = leaf->transform().worldVersion();
  root->transform().SetPosition({0, 1, 0});
  const auto v1 = leaf->transform().worldVersion();
  EXPECT_NE(v0, v1);
  EXPECT_EQ(v1, leaf->transform().worldVersion());
}

}  // namespace
