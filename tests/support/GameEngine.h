#pragma once

#include <utility>

#include "engine/app/Engine.h"
#include "engine/systems/EngineSystems.h"
#include "game/core/GameSystems.h"

namespace testing_support {

// An engine with the systems the game runs with, registered from the same two lists the app
// uses (engine::RegisterEngineSystems, then game::RegisterGameSystems). The scripted player is
// not among them: a test that wants it to play registers it, from the frame it should start.
class GameEngine : public engine::Engine {
 public:
  explicit GameEngine(engine::EngineOptions options = {}) : engine::Engine(std::move(options)) {
    engine::RegisterEngineSystems(*this);
    game::RegisterGameSystems(*this);
  }
};

}  // namespace testing_support
