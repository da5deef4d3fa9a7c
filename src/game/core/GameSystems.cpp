#include "game/core/GameSystems.h"

#include "engine/app/Engine.h"
#include "game/core/GameStaticsReset.h"
#include "sdk/analytics/Tallis.h"
#include "sdk/mediation/MediationAgent.h"

namespace game {

void RegisterGameSystems(engine::Engine& engine) {
  // The statics owner first, so that it goes away last of these (systems go in reverse) and
  // clears the game's statics once the SDK stand-ins are gone too.
  engine.Register<GameStaticsReset>();
  engine.Register<sdk::Tallis>();
  engine.Register<sdk::MediationAgent>();
}

}  // namespace game
