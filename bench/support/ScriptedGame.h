#pragma once

#include <cstdint>

#include "content/ContentResources.h"
#include "content/Scene.h"
#include "engine/app/Engine.h"
#include "engine/systems/EngineSystems.h"
#include "game/core/GameSystems.h"
#include "game/core/ServiceLocator.h"
#include "game/services/RandomService.h"
#include "sdk/mediation/MediationAgent.h"

namespace bench {

// The game on a fresh `engine`, set up as `glosshop --seed N` sets it up, for the benchmarks
// that play it: the engine's and the game's systems registered, the adverts' stand-in seeded
// (`headless`: its adverts close by themselves), the resources and the scene built, the game's
// random generator seeded. The scripted player is the caller's to register, once the game is
// as the benchmark wants it.
inline void SetUpGame(engine::Engine& engine, std::uint32_t seed, bool headless) {
  engine::RegisterEngineSystems(engine);
  game::RegisterGameSystems(engine);
  sdk::MediationAgent::SetHeadless(headless);
  sdk::MediationAgent::SetAdsDisabled(false);
  sdk::MediationAgent::SetSeed(seed);
  content::RegisterResources();
  content::BuildScene();
  game::ServiceLocator::GetService<game::RandomService>().ChangeSeed(static_cast<int>(seed));
}

}  // namespace bench
