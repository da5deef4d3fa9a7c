#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <type_traits>

#include "engine/core/Expiry.h"

namespace {

using engine::Expiry;
using engine::Lifetime;

// Copied into every delayed call, routine and tween: a few numbers, nothing to free.
static_assert(std::is_trivially_copyable_v<Expiry>);

// What happens to the owner and to the level between the making of a guard and its check.
enum class Owner { Alive, Ended, Destroyed };
enum class Level { None, Same, Advanced, Ended };

struct GuardCase {
  Owner owner;
  Level level;
  bool expired;
};

TEST(ExpiryTest, ExpiresOnceTheOwnerOrItsLevelHasEnded) {
  const GuardCase cases[] = {
      {Owner::Alive, Level::None, false},        {Owner::Ended, Level::None, true},
      {Owner::Destroyed, Level::None, true},     {Owner::Alive, Level::Same, false},
      {Owner::Alive, Level::Advanced, true},     {Owner::Alive, Level::Ended, true},
      {Owner::Ended, Level::Same, true},         {Owner::Destroyed, Level::Same, true},
      {Owner::Destroyed, Level::Advanced, true},
  };
  for (const GuardCase& c : cases) {
    auto owner = std::make_unique<Lifetime>();
    Lifetime level;
    const Expiry guard =
        c.level == Level::None ? owner->Guard() : owner->Guard().WithLevel(level.Guard());
    if (c.owner == Owner::Ended) owner->End();
    if (c.owner == Owner::Destroyed) owner.reset();
    if (c.level == Level::Advanced) level.Begin();
    if (c.level == Level::Ended) level.End();
    EXPECT_EQ(guard.expired(), c.expired)
        << "owner " << static_cast<int>(c.owner) << ", level " << static_cast<int>(c.level);
  }
}

TEST(ExpiryTest, AGuardOfAnEndedLifeNeverComesBack) {
  // Made while nothing lives: expired, and a later life is not its own.
  Lifetime level(false);
  const Expiry between = level.Guard();
  level.Begin();
  EXPECT_TRUE(between.expired());

  // The slot of a destroyed Lifetime goes to the next one made; old guards stay expired.
  std::optional<Lifetime> first(std::in_place);
  const Expiry old = first->Guard();
  first.reset();
  Lifetime reusing;
  EXPECT_TRUE(old.expired());
  EXPECT_FALSE(reusing.Guard().expired());

  // Ending twice, or ending a life that never began, changes nothing.
  level.End();
  level.End();
  EXPECT_FALSE(level.alive());
  EXPECT_TRUE(level.Guard().expired());
}

TEST(ExpiryTest, SerialCountsTheLivesBegun) {
  Lifetime born;
  Lifetime later(false);
  EXPECT_EQ(born.serial(), 1u);
  EXPECT_EQ(later.serial(), 0u);
  later.Begin();
  later.End();
  later.Begin();
  EXPECT_EQ(later.serial(), 2u);
  EXPECT_TRUE(later.alive());
}

TEST(ExpiryTest, DefaultNeverExpiresAndExpiredAlwaysIs) {
  EXPECT_FALSE(Expiry{}.expired());
  EXPECT_TRUE(Expiry::Expired().expired());
  Lifetime level;
  const Expiry levelOnly = Expiry{}.WithLevel(level.Guard());
  EXPECT_FALSE(levelOnly.expired());
  level.End();
  EXPECT_TRUE(levelOnly.expired());
  EXPECT_TRUE(Expiry::Expired().WithLevel(Lifetime().Guard()).expired());
}

}  // namespace
