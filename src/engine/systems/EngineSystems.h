#pragma once

namespace engine {

class Engine;

// Registers every system of the engine's own modules on `engine`, in one list
// (EngineSystems.cpp). Called once, right after the engine is made and before anything is
// built on it; the systems of the higher layers follow (app::RegisterSystems). A module's own
// tests register only the systems of the modules they link.
void RegisterEngineSystems(Engine& engine);

}  // namespace engine
