#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "game/core/GameStaticsReset.h"
#include "support/GameEngine.h"

namespace {

int clearedA = 0;
int clearedB = 0;

void ClearA() { ++clearedA; }
void ClearB() { ++clearedB; }

// An Instance pointer of a higher layer hands over its clearing line when it is set; the line
// runs once when the engine goes, however often it was handed over, and is forgotten then.
TEST(GameStaticsResetTest, ClearingLinesRunOnceWhenTheEngineGoesAndAreForgotten) {
  clearedA = clearedB = 0;
  {
    testing_support::GameEngine engine;
    game::GameStaticsReset::Ensure();
    game::GameStaticsReset::ClearsAtReset(ClearA);
    game::GameStaticsReset::ClearsAtReset(ClearA);  // set again by a second Awake
    game::GameStaticsReset::ClearsAtReset(ClearB);
    EXPECT_EQ(clearedA, 0) << "nothing is cleared while the engine runs";
  }
  EXPECT_EQ(clearedA, 1);
  EXPECT_EQ(clearedB, 1);

  {
    testing_support::GameEngine engine;
    game::GameStaticsReset::Ensure();
    game::GameStaticsReset::ClearsAtReset(ClearB);
  }
  EXPECT_EQ(clearedA, 1) << "a line not handed over again belongs to the earlier engine";
  EXPECT_EQ(clearedB, 2);
}

}  // namespace
