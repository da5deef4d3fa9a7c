/*
 * Checks that one call, RegisterGameSystems, adds the statics owner and the two SDK systems to an
 * engine. Each is looked up before and after the call.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "game/core/GameStaticsReset.h"
#include "game/core/GameSystems.h"
#include "sdk/analytics/Tallis.h"
#include "sdk/mediation/MediationAgent.h"

namespace {

// The game's list registers its three systems, and nothing of it before it runs.
TEST(GameSystemsTest, TheListRegistersTheStaticsOwnerAndBothSdkStandIns) {
  // A plain engine without the test support wrapper, so none of the three systems is present
  // before the list runs.
  engine::Engine engine;
  EXPECT_EQ(engine::Engine::Find<game::GameStaticsReset>(), nullptr);
  EXPECT_EQ(engine::Engine::Find<sdk::Tallis>(), nullptr);
  EXPECT_EQ(engine::Engine::Find<sdk::MediationAgent>(), nullptr);
  game::RegisterGameSystems(engine);
  EXPECT_NE(engine::Engine::Find<game::GameStaticsReset>(), nullptr);
  EXPECT_NE(engine::Engine::Find<sdk::Tallis>(), nullptr);
  EXPECT_NE(engine::Engine::Find<sdk::MediationAgent>(), nullptr);
  // Get is used because the system must exist by now, whereas Find gives null for an absent one.
  EXPECT_FALSE(engine::Engine::Get<sdk::Tallis>().isInitialized()) << "registered, not started";
}

}  // namespace
