#pragma once

namespace engine {
class Engine;
}

namespace game {

// Registers the systems of the game's layers on `engine`, in one list (GameSystems.cpp): the
// owner of the game's statics and the two SDK stand-ins. Called once, after the engine's own
// (engine::RegisterEngineSystems) and before the game's resources or scene are built.
void RegisterGameSystems(engine::Engine& engine);

}  // namespace game
