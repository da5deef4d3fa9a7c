/*
 * Checks that a delegate is identified by its object and method together and calls through to that
 * object, and that a small vector leaves its inline storage once it outgrows it.
 */
#include <gtest/gtest.h>

#include "engine/core/Delegate.h"
#include "engine/core/SmallVector.h"

namespace {

struct Listener {
  int hits = 0;
  void A() { ++hits; }
  void B() { ++hits; }  // same body as A: must still be a different delegate
  int Twice(int v) { return 2 * v; }
};

using engine::Delegate;

TEST(DelegateTest, EqualOnlyForSameOwnerAndMethod) {
  Listener x, y;
  const auto xa = Delegate<void()>::Bind<&Listener::A>(&x);
  EXPECT_EQ(xa, (Delegate<void()>::Bind<&Listener::A>(&x)));
  EXPECT_NE(xa, (Delegate<void()>::Bind<&Listener::B>(&x)));
  EXPECT_NE(xa, (Delegate<void()>::Bind<&Listener::A>(&y)));
}

TEST(DelegateTest, CallsTheBoundMemberWithArguments) {
  Listener x;
  // Bind takes the object by pointer, so the hit is counted in x itself.
  Delegate<void()>::Bind<&Listener::A> (&x)();
  EXPECT_EQ(x.hits, 1);
  EXPECT_EQ((Delegate<int(int)>::Bind<&Listener::Twice>(&x)(21)), 42);
  EXPECT_FALSE(Delegate<void()>{});
}

TEST(SmallVectorTest, StaysInlineUpToCapacityThenGrows) {
  engine::SmallVector<int, 4> v;
  for (int i = 0; i < 4; ++i) v.push_back(i);
  EXPECT_TRUE(v.is_inline());
  // The fifth element exceeds the inline capacity of 4.
  v.push_back(4);
  EXPECT_FALSE(v.is_inline());
  ASSERT_EQ(v.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(v[static_cast<std::size_t>(i)], i);
  // Copied after growth, so the copy must carry all five elements too.
  engine::SmallVector<int, 4> copy(v);
  EXPECT_EQ(copy.size(), 5u);
  EXPECT_EQ(copy[4], 4);
}

}  // namespace
